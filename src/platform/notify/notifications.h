#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/notify/notification.h"
#include "platform/notify/notification_backend.h"
#include "platform/notify/wall_clock.h"

namespace velorin {

/// The local notification facility (`engine.service<Notifications>()`): channels, a schedule
/// kept apart from any scene, and delivery when a notification falls due on the wall clock.
///
/// Each frame, after the late-frame hooks, every notification whose fire time the clock has
/// reached is delivered, earliest first. By default the clock is a GameTimeClock from a fixed
/// start, so a notification sent at game time t with a fire time 2 s on is delivered on the
/// first frame whose game time reaches t + 2 s, the same in every run; the desktop sets the
/// system clock instead. Once the game has asked to quit, everything still pending is handed
/// over at once on that frame, and whatever is left when the engine ends goes out untraced.
/// Sends and deliveries are traced as `notify` events with the title and the fire time.
class Notifications final : public EngineSystem {
public:
    /// A facility on `engine` with the headless clock and no backend, in the frame loop.
    explicit Notifications(Engine& engine);
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;
    /// Leaves the frame loop and hands every pending notification to the backend.
    ~Notifications() override;

    /// Registers `channel`, replacing one with the same identifier.
    void registerChannel(const NotificationChannel& channel);
    /// Schedules `notification` on the channel `channelId` and returns its identifier (1, 2,
    /// ...); an unknown channel is reported once and gives 0, with nothing scheduled.
    int sendNotification(const Notification& notification, std::string_view channelId);

    /// The local date and time now, by the facility's clock.
    LocalTime now() const { return clock_->now(); }
    /// Replaces the clock; a null one is ignored.
    void setClock(std::unique_ptr<WallClock> clock);
    /// Sends due notifications to `backend` from now on; null keeps them in the trace only.
    void setBackend(std::unique_ptr<NotificationBackend> backend) { backend_ = std::move(backend); }

    /// The registered channels, in the order first registered.
    std::span<const NotificationChannel> channels() const { return channels_; }
    /// Number of notifications scheduled and not yet delivered.
    std::size_t pendingCount() const { return pending_.size(); }
    /// Number of deliveries so far.
    std::size_t deliveredCount() const { return delivered_; }

    /// Delivers every pending notification at once, earliest first.
    void handOverPending();

private:
    struct Scheduled {
        int id;
        std::string channel;
        Notification notification;
    };

    void lateFrame() override;
    void deliverDue(bool everything);
    void deliver(const Scheduled& scheduled, bool traced);
    const NotificationChannel* findChannel(std::string_view id) const;
    void emitNotify(std::string_view phase, const Notification& notification);

    Engine* engine_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<NotificationBackend> backend_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> pending_;
    int lastId_ = 0;
    std::size_t delivered_ = 0;
};

}  // namespace velorin
