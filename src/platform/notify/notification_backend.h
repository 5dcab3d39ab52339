#pragma once

#include "platform/common/result.h"
#include "platform/notify/notification.h"

namespace velorin {

/// Where due notifications go for the player to see (the desktop's notification service).
class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    /// Shows `notification` of `channel` now; the error says why it could not be shown.
    virtual Status show(const NotificationChannel& channel, const Notification& notification) = 0;
};

}  // namespace velorin
