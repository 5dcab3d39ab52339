/*
 * Runs a scripted game's frames through the session and takes the requested pictures on the way.
 * The constructor queues the requests and joins the engine, and each late frame then draws,
 * captures what has fallen due and shows the result. Asked after the run, finish() reports the
 * first save that failed, or else a picture whose time never came.
 */
#include "desktop/scripted_frames.h"

#include "desktop/desktop_session.h"
#include "platform/adverts/adverts.h"

namespace velorin {

ScriptedFrames::ScriptedFrames(Engine& engine, DesktopSession& session,
                               std::span<const ScreenshotRequest> screenshots, Observer observer)
    : engine_(&engine), session_(&session), observer_(std::move(observer)) {
    for (const ScreenshotRequest& request : screenshots) pending_.push_back({request});
    engine.addSystem(*this, SystemOrder::Tracing);
}

ScriptedFrames::~ScriptedFrames() { engine_->removeSystem(*this); }

void ScriptedFrames::lateFrame() {
    // A script cannot be closed by the window; its events only keep the window responsive.
    session_->drainEvents();
    closeInterstitialInTime();
    session_->draw();
    for (Pending& shot : pending_) {
        // A picture is taken on the first frame whose clock reaches its time, so several can fall
        // due on one frame.
        if (shot.taken || engine_->clock().seconds() < shot.request.seconds) continue;
        shot.taken = true;
        const Picture picture = session_->capture();
        if (observer_) observer_(shot.request, picture);
        if (shot.request.path.empty()) continue;
        const Status saved = picture.savePng(shot.request.path);
        // A Status tests true while nothing has failed, so only the first failure is kept.
        if (!saved && failure_) failure_ = saved;
    }
    session_->show();
}

// A script has no hand for the advert's close button, and the lesson it plays must be seen.
void ScriptedFrames::closeInterstitialInTime() {
    Adverts& adverts = engine_->service<Adverts>();
    const double now = engine_->clock().seconds();
    // Seen first at 4.0 s, an advert is closed on the first frame from 5.0 s on.
    if (!adverts.interstitialShowing())
        interstitialSince_.reset();
    else if (!interstitialSince_)
        interstitialSince_ = now;
    else if (now - *interstitialSince_ >= kInterstitialSeconds)
        adverts.dismissInterstitial();
}

Status ScriptedFrames::finish() const {
    if (!failure_) return failure_;
    for (const Pending& shot : pending_)
        if (!shot.taken)
            return Error{"the script ended before " + std::to_string(shot.request.seconds) +
                         " s, so " + shot.request.path + " was not taken"};
    return {};
}

}  // namespace velorin
