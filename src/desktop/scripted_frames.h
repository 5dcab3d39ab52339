#pragma once

#include <span>
#include <vector>

#include "desktop/desktop_options.h"
#include "platform/common/result.h"
#include "platform/engine/engine.h"

namespace velorin {

class DesktopSession;

/// Shows every frame of a scripted run in the window and saves the frames that were asked
/// for, while the scenario runner drives the engine at its fixed frame time.
class ScriptedFrames final : public EngineSystem {
public:
    /// Joins `engine`'s frame loop until destroyed; both arguments outlive it.
    ScriptedFrames(Engine& engine, DesktopSession& session,
                   std::span<const ScreenshotRequest> screenshots);
    ScriptedFrames(const ScriptedFrames&) = delete;
    ScriptedFrames& operator=(const ScriptedFrames&) = delete;
    ~ScriptedFrames() override;

    /// Draws the frame and saves it when a screenshot has fallen due.
    void lateFrame() override;
    /// The first failure: a picture that could not be saved or a time the run never reached.
    Status finish() const;

private:
    struct Pending {
        ScreenshotRequest request;
        bool taken = false;
    };

    Engine* engine_;
    DesktopSession* session_;
    std::vector<Pending> pending_;
    Status failure_;
};

}  // namespace velorin
