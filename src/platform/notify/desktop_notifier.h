#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/common/result.h"
#include "platform/notify/notification_backend.h"

namespace velorin {

class Notifications;

/// A backend on the desktop's notification service, or an error saying why there is none
/// (no service running on the session bus). Icons are looked up as `iconFolder/NAME.png`.
Result<std::unique_ptr<NotificationBackend>> connectDesktopNotifier(
    std::string_view appName, const std::filesystem::path& iconFolder);

/// Switches `notifications` to the real world: the system clock, and the desktop's service
/// when one is running; the error says why notifications stay in the trace only.
Status useDesktopNotifications(Notifications& notifications, std::string_view appName,
                               const std::filesystem::path& iconFolder);

}  // namespace velorin
