// The only file that talks to libnotify (and so to D-Bus); headless builds never link it.
#include "platform/notify/desktop_notifier.h"

#include <libnotify/notify.h>

#include <string>
#include <system_error>

#include "platform/notify/notifications.h"
#include "platform/notify/system_wall_clock.h"

namespace velorin {
namespace {

// Gives up the single GObject reference that the notifier holds; unique_ptr skips the call for
// null.
struct GObjectUnref {
    void operator()(NotifyNotification* object) const { g_object_unref(object); }
};

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

// Compares by rank, so Low (2) falls through both tests to low urgency and Default (3) stops at
// normal.
NotifyUrgency urgencyOf(Importance importance) {
    if (importance >= Importance::High) return NOTIFY_URGENCY_CRITICAL;
    if (importance >= Importance::Default) return NOTIFY_URGENCY_NORMAL;
    return NOTIFY_URGENCY_LOW;
}

// Exists only while libnotify is initialised: connectDesktopNotifier starts the library before
// making one, and the destructor shuts it down.
class DesktopNotifier final : public NotificationBackend {
public:
    explicit DesktopNotifier(std::filesystem::path iconFolder)
        : iconFolder_(std::move(iconFolder)) {}
    ~DesktopNotifier() override { notify_uninit(); }

    Status show(const NotificationChannel& channel, const Notification& notification) override {
        // A channel of no importance is one the player has muted.
        if (channel.importance == Importance::None) return {};
        // Kept in a local because the call below takes a pointer into it.
        const std::string icon = iconPath(notification.largeIcon);
        std::unique_ptr<NotifyNotification, GObjectUnref> shown(notify_notification_new(
            notification.title.c_str(), notification.text.c_str(),
            icon.empty() ? nullptr : icon.c_str()));
        notify_notification_set_urgency(shown.get(), urgencyOf(channel.importance));
        notify_notification_set_category(shown.get(), channel.id.c_str());
        // On failure libnotify allocates the error and leaves it to the caller, so it goes into a
        // unique_ptr and is freed once its message has been copied into the result.
        GError* raw = nullptr;
        if (notify_notification_show(shown.get(), &raw)) return {};
        std::unique_ptr<GError, GErrorFree> error(raw);
        return Error{"the desktop did not show \"" + notification.title +
                     "\": " + (error ? error->message : "no reason given")};
    }

private:
    std::string iconPath(const std::string& name) const {
        if (name.empty()) return {};
        // Selects the overload that does not throw, so a folder that cannot be read counts as a
        // missing icon and the notification is shown without one.
        std::error_code ignored;
        const std::filesystem::path file = iconFolder_ / (name + ".png");
        return std::filesystem::is_regular_file(file, ignored) ? file.string() : std::string();
    }

    std::filesystem::path iconFolder_;
};

}  // namespace

Result<std::unique_ptr<NotificationBackend>> connectDesktopNotifier(
    std::string_view appName, const std::filesystem::path& iconFolder) {
    const std::string name(appName);
    if (!notify_init(name.c_str())) return Error{"libnotify could not start"};
    char* server = nullptr;
    // Starting the library does not prove that a service is there, so this asks the service for
    // its details and takes an answer as proof.
    if (!notify_get_server_info(&server, nullptr, nullptr, nullptr)) {
        // No DesktopNotifier exists yet to do this in its destructor.
        notify_uninit();
        return Error{"no desktop notification service is running on the session bus"};
    }
    // The name belongs to the caller and is not used.
    g_free(server);
    return std::unique_ptr<NotificationBackend>(std::make_unique<DesktopNotifier>(iconFolder));
}

Status useDesktopNotifications(Notifications& notifications, std::string_view appName,
                               const std::filesystem::path& iconFolder) {
    // Set before connecting, so the system clock stays in use even when no desktop service answers
    // and the error is returned.
    notifications.setClock(std::make_unique<SystemWallClock>());
    Result<std::unique_ptr<NotificationBackend>> backend =
        connectDesktopNotifier(appName, iconFolder);
    if (!backend) return backend.error();
    notifications.setBackend(std::move(backend.value()));
    return {};
}

}  // namespace velorin
