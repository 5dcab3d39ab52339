/*
 * Queues notifications until their fire time and passes them to the backend, if one is set.
 * Sending checks the channel and adds to pending_; lateFrame then takes out what is due by the
 * current clock, delivers it in time order and queues repeats again. A quit request,
 * handOverPending or destruction delivers everything left, whatever its fire time.
 */
#include "platform/notify/notifications.h"

#include <algorithm>

#include "platform/notify/game_time_clock.h"
#include "platform/services/system_services.h"

namespace velorin {

Notifications::Notifications(Engine& engine)
    : engine_(&engine),
      clock_(std::make_unique<GameTimeClock>(engine.clock(), GameTimeClock::defaultStart())) {
    engine.addSystem(*this, SystemOrder::Delivery);
}

Notifications::~Notifications() {
    engine_->removeSystem(*this);
    // The engine is ending: the player still gets what was promised, without a trace.
    for (const Scheduled& scheduled : pending_) deliver(scheduled, false);
}

void Notifications::registerChannel(const NotificationChannel& channel) {
    // Registering an id again replaces its settings, which then also apply to notifications
    // already waiting, since deliver looks the channel up afresh.
    for (NotificationChannel& known : channels_)
        if (known.id == channel.id) {
            known = channel;
            return;
        }
    channels_.push_back(channel);
}

int Notifications::sendNotification(const Notification& notification,
                                    std::string_view channelId) {
    // Refused before an id is used up, and 0 tells the caller that nothing was queued.
    if (!findChannel(channelId)) {
        engine_->reportAuthoringError("notifications", "no channel \"" + std::string(channelId) +
                                                           "\" is registered to send on");
        return 0;
    }
    pending_.push_back(Scheduled{++lastId_, std::string(channelId), notification});
    emitNotify("send", notification);
    return lastId_;
}

void Notifications::setClock(std::unique_ptr<WallClock> clock) {
    if (clock) clock_ = std::move(clock);
}

void Notifications::handOverPending() { deliverDue(true); }

void Notifications::lateFrame() {
    deliverDue(engine_->service<SystemServices>().quitRequested());
}

void Notifications::deliverDue(bool everything) {
    if (pending_.empty()) return;
    const LocalTime now = clock_->now();
    // The due ones leave pending_ before any is delivered, so a repeat queued below waits for a
    // later call.
    std::vector<Scheduled> due;
    std::vector<Scheduled> later;
    for (Scheduled& scheduled : pending_)
        (everything || scheduled.notification.fireTime <= now ? due : later)
            .push_back(std::move(scheduled));
    pending_ = std::move(later);
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        if (a.notification.fireTime != b.notification.fireTime)
            return a.notification.fireTime < b.notification.fireTime;
        // Equal fire times go out in the order they were sent, because ids only rise.
        return a.id < b.id;
    });
    for (Scheduled& scheduled : due) {
        deliver(scheduled, true);
        // A repeating notification comes round again, unless the game is handing over.
        const auto interval = scheduled.notification.repeatInterval;
        if (everything || interval <= interval.zero()) continue;
        // Repeats missed during a long gap collapse into one. With a fire time of 1000 ms, an
        // interval of 1000 and now at 5300, the next is 5301, not 2000; with now at 1016 it is
        // simply 2000.
        scheduled.notification.fireTime = std::max(scheduled.notification.fireTime + interval,
                                                   now + std::chrono::milliseconds(1));
        pending_.push_back(std::move(scheduled));
    }
}

// Counts and traces a delivery even when there is no backend to show it. With traced false, a
// backend failure is not reported either.
void Notifications::deliver(const Scheduled& scheduled, bool traced) {
    ++delivered_;
    if (traced) emitNotify("deliver", scheduled.notification);
    const NotificationChannel* channel = findChannel(scheduled.channel);
    if (!backend_ || !channel) return;
    const Status shown = backend_->show(*channel, scheduled.notification);
    if (!shown && traced) engine_->reportAuthoringError("notifications", shown.error().message);
}

const NotificationChannel* Notifications::findChannel(std::string_view id) const {
    for (const NotificationChannel& channel : channels_)
        if (channel.id == id) return &channel;
    return nullptr;
}

void Notifications::emitNotify(std::string_view phase, const Notification& notification) {
    // Tested first so that no time is formatted when nobody is tracing.
    if (!engine_->tracing()) return;
    const std::string fire = formatLocalTime(notification.fireTime);
    engine_->emit("notify", {{"phase", phase}, {"title", notification.title}, {"fire", fire}});
}

}  // namespace velorin
