#include "app/lesson_recorder.h"

#include <algorithm>

#include "app/game_wiring.h"
#include "game/progress/scene_names.h"
#include "platform/engine/object.h"
#include "platform/ui/button_presses.h"

namespace velorin {

LessonRecorder::LessonRecorder(Engine& engine, std::string contentVersion,
                               std::filesystem::path folder,
                               std::function<void(const Error&)> told)
    : engine_(&engine), contentVersion_(std::move(contentVersion)), folder_(std::move(folder)),
      told_(std::move(told)) {
    engine.addSystem(*this);
    engine.service<ButtonPresses>().listen([this](const Object& button) { pressed(button); });
}

LessonRecorder::~LessonRecorder() {
    engine_->service<ButtonPresses>().listen({});
    run_.reset();
    engine_->removeSystem(*this);
}

void LessonRecorder::pressed(const Object& button) {
    if (run_) run_->acted(scenario::Press{button.path()});
}

// The controls a recording plays back after a step are those of the next one; a player's were
// set before the frame and held through its steps, so each step's own go one place back, and
// the first step's are set with the load.
std::optional<Recording> LessonRecorder::lesson() const {
    if (!run_) return std::nullopt;
    Recording made = run_->recording();
    std::vector<DriveCommand>& controls = made.controls;
    if (controls.empty()) return made;
    const DriveCommand first = controls.front();
    controls.erase(controls.begin());
    controls.push_back(controls.empty() ? first : controls.back());
    auto& commands = made.actions.commands;
    const auto load = std::find_if(commands.begin(), commands.end(), [](const auto& command) {
        return std::holds_alternative<scenario::Load>(command.action);
    });
    if (load != commands.end())
        commands.insert(load + 1, {0, load->at, scenario::Drive{first.throttle, first.steer,
                                                                first.brake, first.handBrake > 0}});
    return made;
}

Status LessonRecorder::finish() {
    if (!run_) return {};
    const Recording made = *lesson();
    run_.reset();
    return shelveRecording(folder_, writeRecording(made));
}

void LessonRecorder::sceneLoading(std::string_view name) {
    if (const Status kept = finish(); !kept && told_) told_(kept.error());
    if (name != kLessonScene) return;
    run_.emplace(*engine_, contentVersion_, 0.0);
    // The lesson begins from what the menu handed it, and its load.
    for (const SharedStatics::Entry& entry : gameStatics().entries())
        run_->acted(scenario::SetStatic{std::string(entry.name), entry.get()});
    run_->acted(scenario::Load{std::string(name)});
}

}  // namespace velorin
