/*
 * Turns the mistakes gathered in a lesson into a star count and a text for the result panels,
 * working from the list it is handed and keeping no state of its own.
 */
#include "game/rules/lesson_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The panels have room for this many lines; the rest are counted.
constexpr std::size_t kListedMistakes = 4;

std::string clockText(double seconds) {
    // Rounds down, so 34.9 gives 0:34; a negative, infinite or NaN time gives 0:00. Minutes are
    // not folded into hours: 3700 seconds read 61:40.
    const long whole = std::isfinite(seconds) ? std::max(0L, std::lround(std::floor(seconds))) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", whole / 60, whole % 60);
    return buffer;
}

}  // namespace

int starsFor(std::span<const Mistake> mistakes, bool failed) {
    if (failed) return 0;
    if (mistakes.empty()) return kMostStars;
    return mistakes.size() == 1 ? 2 : 1;
}

std::string reportText(std::span<const Mistake> mistakes) {
    if (mistakes.empty()) return "No mistakes: every rule kept";
    std::string text;
    const std::size_t listed = std::min(mistakes.size(), kListedMistakes);
    for (std::size_t k = 0; k < listed; ++k) {
        if (k > 0) text += '\n';
        const Mistake& m = mistakes[k];
        text += clockText(m.t) + "  " + std::string(familyName(m.family)) + ": " + m.reason;
    }
    // Six mistakes print four lines, then "and 2 more".
    if (mistakes.size() > listed)
        text += "\nand " + std::to_string(mistakes.size() - listed) + " more";
    return text;
}
