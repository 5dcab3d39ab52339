#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/replay_player.h"
#include "app/run_recorder.h"
#include "app/run_recording.h"
#include "platform/common/result.h"
#include "platform/engine/engine.h"

namespace velorin {

class Object;

/// Records every lesson played on an engine, as `sim --record` records a script's run: from
/// the lesson scene's load up to the next load, with the statics the menu handed it, each
/// frame's duration, every control pressed and the driving controls, whether set between
/// frames (a player's hands) or inside the physics steps (an autopilot's). Each lesson left is
/// kept in a folder that holds the last ten.
class LessonRecorder : private EngineSystem {
public:
    /// Records on `engine`, for content of version `contentVersion`, into `folder`; a lesson
    /// that cannot be kept is told to `told`.
    LessonRecorder(Engine& engine, std::string contentVersion, std::filesystem::path folder,
                   std::function<void(const Error&)> told);
    ~LessonRecorder() override;
    LessonRecorder(const LessonRecorder&) = delete;
    LessonRecorder& operator=(const LessonRecorder&) = delete;

    /// The lesson being played, up to now; none outside a lesson.
    std::optional<Recording> lesson() const;
    /// A player of the lesson being played, up to now, on the content under `contentRoot`;
    /// the error says why there is none (no lesson, content that does not open).
    Result<std::unique_ptr<ReplayPlayer>> replay(const std::filesystem::path& contentRoot) const;
    /// Keeps the lesson being played, as far as it went (the game ends).
    Status finish();

private:
    void sceneLoading(std::string_view name) override;
    void frameStarting() override;
    void pressed(const Object& button);

    Engine* engine_;
    std::string contentVersion_;
    std::filesystem::path folder_;
    std::function<void(const Error&)> told_;
    std::optional<RunRecorder> run_;
};

}  // namespace velorin
