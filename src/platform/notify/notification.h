#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/notify/local_time.h"

namespace velorin {

/// How strongly a channel's notifications interrupt the player.
enum class Importance : int { None = 0, Low = 2, Default = 3, High = 4 };

/// How much of a channel's notifications shows on the lock screen.
enum class LockScreenVisibility : int { Secret = -1, Private = 0, Public = 1 };

/// A notification channel as the game registers it; every setting starts at its zero value.
struct NotificationChannel {
    /// The identifier notifications are sent on.
    std::string id;
    /// The name listed to the player.
    std::string name;
    /// The description listed to the player.
    std::string description;
    /// How strongly its notifications interrupt.
    Importance importance = Importance::None;
    /// Whether its notifications may pass do-not-disturb.
    bool bypassDoNotDisturb = false;
    /// Whether its notifications mark the game's icon with a badge.
    bool showBadge = false;
    /// Whether its notifications light the device's light.
    bool lights = false;
    /// Whether its notifications vibrate.
    bool vibration = false;
    /// Vibration on and off times in milliseconds; empty for none.
    std::vector<std::int64_t> vibrationPattern;
    /// How much shows on the lock screen.
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

/// A notification as the game builds it; every field starts at its zero value.
struct Notification {
    /// The first line, in bold.
    std::string title;
    /// The line below the title.
    std::string text;
    /// Name of the small icon resource.
    std::string smallIcon;
    /// Name of the large icon resource.
    std::string largeIcon;
    /// When it is to be delivered, in the player's local time.
    LocalTime fireTime{};
    /// Layout style; 0 for the plain one.
    int style = 0;
    /// The count shown beside it; 0 for none.
    int number = 0;
    /// Whether tapping it removes it.
    bool autoCancel = false;
    /// Whether it shows a running stopwatch.
    bool usesStopwatch = false;
    /// The group it belongs to; empty for none.
    std::string group;
    /// Whether it summarises its group.
    bool groupSummary = false;
    /// Where it sorts among its group; empty for none.
    std::string sortKey;
    /// Data handed back to the game when the player taps it.
    std::string intentData;
    /// Whether it shows its time.
    bool showTimestamp = false;
    /// Accent colour as 0xAARRGGBB; 0 for the system's.
    std::uint32_t colour = 0;
    /// Delivered again this long after each delivery; zero for once.
    std::chrono::milliseconds repeatInterval{0};
    /// Whether it stays silent while the game is in the foreground.
    bool silentInForeground = false;
};

}  // namespace velorin
