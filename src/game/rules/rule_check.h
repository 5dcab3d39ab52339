#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/progress/rule_family.h"


/// What a rule check saw of the driver at the moment it decided.
struct RuleCheck {
    RuleFamily family = RuleFamily::StopLine;
    /// The car's speed at the check, km/h (the slowest it went, for a stop line rolled over).
    float kmh = 0;
    /// The limit of a speed rule, km/h.
    int limitKmh = 0;
    /// Stop line: how long the car stood before it moved off; none when it never stood.
    std::optional<double> stoodFor = std::nullopt;
    /// Seconds from the rule's arming to the check.
    double armedFor = 0;
    /// Obstacles: hits left after this one.
    int hitsLeft = 0;
};

/// The reason line of a failed check: what was checked and what the driver did
/// ("62 km/h in a 40 zone").
std::string failReason(const RuleCheck& check);
/// The short line of a passed check ("Stopped at the line").
std::string passReason(const RuleCheck& check);
