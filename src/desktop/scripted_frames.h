#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "desktop/desktop_options.h"
#include "platform/common/result.h"
#include "platform/engine/engine.h"

namespace velorin {

class DesktopSession;
struct Picture;

/// Shows every frame of a scripted run in the window and saves the frames that were asked
/// for, while the scenario runner drives the engine at its fixed frame time.
class ScriptedFrames final : public EngineSystem {
public:
    /// Hears of each frame taken, while its scene is still as it was drawn.
    using Observer = std::function<void(const ScreenshotRequest&, const Picture&)>;

    /// Joins `engine`'s frame loop until destroyed; both arguments outlive it. A request with
    /// an empty path is only shown to `observer`.
    ScriptedFrames(Engine& engine, DesktopSession& session,
                   std::span<const ScreenshotRequest> screenshots, Observer observer = {});
    ScriptedFrames(const ScriptedFrames&) = delete;
    ScriptedFrames& operator=(const ScriptedFrames&) = delete;
    ~ScriptedFrames() override;

    /// Game seconds a full-screen advert stays before the script closes it, as a player would.
    static constexpr double kInterstitialSeconds = 1.0;

    /// Draws the frame and saves it when a screenshot has fallen due.
    void lateFrame() override;
    /// The first failure: a picture that could not be saved or a time the run never reached.
    Status finish() const;

private:
    void closeInterstitialInTime();

    struct Pending {
        ScreenshotRequest request;
        bool taken = false;
    };

    Engine* engine_;
    DesktopSession* session_;
    Observer observer_;
    std::vector<Pending> pending_;
    Status failure_;
    std::optional<double> interstitialSince_;
};

}  // namespace velorin
