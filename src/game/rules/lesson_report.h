#pragma once

#include <span>
#include <string>

#include "game/progress/stars_text.h"
#include "game/rules/rule_check.h"

/// A rule broken during a lesson: when (seconds from the lesson's start), which rule and why.
struct Mistake {
    double t = 0;
    RuleFamily family = RuleFamily::StopLine;
    std::string reason;
};

/// The lesson's result in stars: 3 without a mistake, 2 with one, 1 with more, 0 when failed.
int starsFor(std::span<const Mistake> mistakes, bool failed);
/// The mistakes one a line, each with its time ("0:34  Stop line: ..."), or a word of praise.
std::string reportText(std::span<const Mistake> mistakes);
