#pragma once

#include <array>
#include <string_view>
#include <vector>

/// The kinds of rule a lesson checks, as the driver learns them.
enum class RuleFamily {
    StopLine,
    PedestrianStop,
    Crossing,
    LeftTurn,
    RightTurn,
    UTurn,
    SpeedLimit,
    Signal,
    DoubleLine,
    Obstacle,
};

/// Every family, in the order above.
inline constexpr std::array kRuleFamilies = {
    RuleFamily::StopLine,  RuleFamily::PedestrianStop, RuleFamily::Crossing, RuleFamily::LeftTurn,
    RuleFamily::RightTurn, RuleFamily::UTurn,          RuleFamily::SpeedLimit, RuleFamily::Signal,
    RuleFamily::DoubleLine, RuleFamily::Obstacle};

/// The family's name as the lesson report lists it ("Stop line").
std::string_view familyName(RuleFamily family);
/// The family's word in store keys ("stopline"); it never changes once stored.
std::string_view familyWord(RuleFamily family);
/// Every family's word, in the families' order: the topics a house card may teach.
std::vector<std::string_view> familyWords();
