/*
 * Keeps at most one RunRecorder, which exists only while a lesson is being played. Each scene load
 * first closes and shelves the current one, then opens another if the lesson scene is loading. In
 * between, frame starts and button presses feed it; with no recorder they are ignored.
 */
#include "app/lesson_recorder.h"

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
    engine.addSystem(*this, SystemOrder::Recording);
    engine.service<ButtonPresses>().listen([this](const Object& button) { pressed(button); });
}

LessonRecorder::~LessonRecorder() {
    // The listener captures this object, so it is replaced before the object goes. A lesson still
    // running is dropped here, not shelved: finish() must come first to keep it.
    engine_->service<ButtonPresses>().listen({});
    run_.reset();
    engine_->removeSystem(*this);
}

void LessonRecorder::pressed(const Object& button) {
    if (!run_) return;
    if (engine_->inPhysicsStep())
        run_->pressedInStep(button);
    else
        run_->acted(scenario::Press{button.path()});
}

std::optional<Recording> LessonRecorder::lesson() const {
    if (!run_) return std::nullopt;
    return run_->recording();
}

Result<std::unique_ptr<ReplayPlayer>> LessonRecorder::replay(const std::filesystem::path& contentRoot) const {
    std::optional<Recording> played = lesson();
    if (!played) return Error{"no lesson is being played"};
    Result<Engine::SceneBuilder> scenes = openContent(contentRoot);
    if (!scenes) return scenes.error();
    return ReplayPlayer::open(std::move(*played), std::move(scenes.value()));
}

void LessonRecorder::frameStarting() {
    if (run_) run_->controlsBeforeFrame();
}

Status LessonRecorder::finish() {
    if (!run_) return {};
    const Recording made = run_->recording();
    // The recorder goes before the write, so a failed write still ends the lesson and a second
    // call succeeds with nothing to do.
    run_.reset();
    return shelveRecording(folder_, writeRecording(made));
}

void LessonRecorder::sceneLoading(std::string_view name) {
    // A failed write is only reported; the next lesson is still recorded.
    if (const Status kept = finish(); !kept && told_) told_(kept.error());
    if (name != kLessonScene) return;
    run_.emplace(*engine_, contentVersion_, 0.0);
    // The lesson begins from what the menu handed it, and its load.
    for (const SharedStatics::Entry& entry : gameStatics().entries())
        run_->acted(scenario::SetStatic{std::string(entry.name), entry.get()});
    run_->acted(scenario::Load{std::string(name)});
}

}  // namespace velorin
