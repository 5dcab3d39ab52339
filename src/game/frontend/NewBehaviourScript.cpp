/*
 * Posts one local notification when the scene starts. The channel is registered first, because the
 * notification is then sent to it by its id. The time to fire is counted from the notification
 * service's own clock.
 */
#include "game/frontend/NewBehaviourScript.h"

#include <chrono>

#include "platform/engine/engine.h"
#include "platform/notify/notifications.h"

namespace {

// Shared by the channel and the send call; the two ids must be equal for the reminder to go out on
// the channel described below.
constexpr const char* kChannelId = "channel_id";

velorin::NotificationChannel reminderChannel() {
    velorin::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notification";
    channel.importance = velorin::Importance::Default;
    channel.bypassDoNotDisturb = false;
    channel.showBadge = false;
    channel.lights = false;
    channel.vibration = false;
    channel.lockScreenVisibility = velorin::LockScreenVisibility::Private;
    return channel;
}

velorin::Notification reminder(velorin::LocalTime now) {
    velorin::Notification notification;
    notification.title = "Hey! Come back!";
    notification.text = "play Velorin game";
    notification.smallIcon = "icon";
    notification.largeIcon = "logo";
    // Two seconds after the `now` passed in: a start at 12:00:00 gives 12:00:02.
    notification.fireTime = now + std::chrono::seconds(2);
    return notification;
}

}  // namespace

const velorin::ClassInfo& NewBehaviourScript::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<NewBehaviourScript>("NewBehaviourScript").build();
    return info;
}

void NewBehaviourScript::onStart() {
    velorin::Notifications& notifications = engine().service<velorin::Notifications>();
    notifications.registerChannel(reminderChannel());
    // The facility's identifier is not needed: the game never cancels its reminder.
    (void)notifications.sendNotification(reminder(notifications.now()), kChannelId);
}
