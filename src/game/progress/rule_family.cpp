/*
 * Gives each rule family two fixed texts: a title for people to read and a word that goes into
 * store keys. The switches have no default branch, so a compiler that checks enum switches can
 * point at a family added without its texts.
 */
#include "game/progress/rule_family.h"

std::string_view familyName(RuleFamily family) {
    switch (family) {
        case RuleFamily::StopLine: return "Stop line";
        case RuleFamily::PedestrianStop: return "Pedestrian stop";
        case RuleFamily::Crossing: return "Pedestrian crossing";
        case RuleFamily::LeftTurn: return "Left turn";
        case RuleFamily::RightTurn: return "Right turn";
        case RuleFamily::UTurn: return "U-turn";
        case RuleFamily::SpeedLimit: return "Speed limit";
        case RuleFamily::Signal: return "Traffic signal";
        case RuleFamily::DoubleLine: return "Double line";
        case RuleFamily::Obstacle: return "Obstacle";
    }
    // Reached only by a value outside the enumerators, such as one cast from a stray integer.
    return "Rule";
}

std::vector<std::string_view> familyWords() {
    std::vector<std::string_view> words;
    for (const RuleFamily family : kRuleFamilies) words.push_back(familyWord(family));
    return words;
}

// Store keys are built from these words, so a changed word would read as 0 mistakes under its new
// key while the old count stays behind.
std::string_view familyWord(RuleFamily family) {
    switch (family) {
        case RuleFamily::StopLine: return "stopline";
        case RuleFamily::PedestrianStop: return "pedestrianstop";
        case RuleFamily::Crossing: return "crossing";
        case RuleFamily::LeftTurn: return "leftturn";
        case RuleFamily::RightTurn: return "rightturn";
        case RuleFamily::UTurn: return "uturn";
        case RuleFamily::SpeedLimit: return "speedlimit";
        case RuleFamily::Signal: return "signal";
        case RuleFamily::DoubleLine: return "doubleline";
        case RuleFamily::Obstacle: return "obstacle";
    }
    return "rule";
}
