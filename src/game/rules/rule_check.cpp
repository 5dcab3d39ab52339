/*
 * Turns the outcome of a rule check into the sentence shown to the driver. Failures and passes
 * each have one function that switches on the check's family and reads just the fields that family
 * needs, so the rest may stay at their defaults. The failure wordings that depend on how the
 * driver behaved are built by small helpers. Nothing here keeps state between calls.
 */
#include "game/rules/rule_check.h"

#include <cmath>
#include <cstdio>

namespace {

// A NaN or infinite speed is shown as 0, because lround has no meaningful result for it. Exact
// halves round away from zero, so 62.5 gives "63 km/h".
std::string kmhText(float kmh) {
    return std::to_string(std::lround(std::isfinite(kmh) ? kmh : 0.0f)) + " km/h";
}

// Keeps one decimal, so 1.26 gives "1.3 s". A number too long for the buffer is cut short by
// snprintf, not written past its end.
std::string secondsText(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f s", std::isfinite(seconds) ? seconds : 0.0);
    return buffer;
}

std::string stopLineReason(const RuleCheck& check) {
    // Tests whether a stand was recorded, not its length: a stand of 0.0 seconds still takes this
    // branch.
    if (check.stoodFor)
        return "You moved off " + secondsText(*check.stoodFor) +
               " after stopping: stand still at the line for 3 s";
    return "You rolled over the stop line at " + kmhText(check.kmh) +
           ": stop at the line for 3 s";
}

std::string hitReason(const RuleCheck& check) {
    // One hit left has its own wording below, and zero or less falls through to the lost lesson.
    if (check.hitsLeft > 1)
        return "You touched an obstacle: " + std::to_string(check.hitsLeft) + " hits left";
    if (check.hitsLeft == 1) return "You touched an obstacle: one more ends the lesson";
    return "You touched an obstacle: no hits left, the lesson is lost";
}

}  // namespace

std::string failReason(const RuleCheck& check) {
    switch (check.family) {
        case RuleFamily::StopLine: return stopLineReason(check);
        case RuleFamily::PedestrianStop:
            return "You drove on " + secondsText(check.armedFor) +
                   " after stopping: wait until the people are over the crossing";
        case RuleFamily::Crossing:
            return "You drove on " + secondsText(check.armedFor) +
                   " after reaching the crossing: wait while people cross";
        case RuleFamily::LeftTurn: return "Signal left before turning";
        case RuleFamily::RightTurn: return "Signal right before turning";
        case RuleFamily::UTurn: return "Turn round in the bay before you drive on";
        case RuleFamily::SpeedLimit:
            return kmhText(check.kmh) + " in a " + std::to_string(check.limitKmh) + " zone";
        case RuleFamily::Signal: return "Red light: you crossed the stop line on red";
        case RuleFamily::DoubleLine: return "You crossed the double line: stay in your lane";
        case RuleFamily::Obstacle: return hitReason(check);
    }
    // Reached only by a value without a case above. With no default label, compilers can warn when
    // a new family is not handled.
    return "Rule broken";
}

std::string passReason(const RuleCheck& check) {
    switch (check.family) {
        case RuleFamily::StopLine: return "Stopped at the line";
        case RuleFamily::PedestrianStop: return "You waited for the people to cross";
        case RuleFamily::Crossing: return "You let the people cross";
        case RuleFamily::LeftTurn: return "Signalled left for the turn";
        case RuleFamily::RightTurn: return "Signalled right for the turn";
        case RuleFamily::UTurn: return "U-turn made";
        case RuleFamily::SpeedLimit:
            return "Kept within " + std::to_string(check.limitKmh) + " km/h";
        case RuleFamily::Signal: return "Waited for the light to change";
        case RuleFamily::DoubleLine: return "Kept behind the double line";
        case RuleFamily::Obstacle: return "Clear of every obstacle";
    }
    return "Rule kept";
}
