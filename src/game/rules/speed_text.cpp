#include "game/rules/speed_text.h"

#include <cmath>
#include <cstdio>

std::string wholeNumberText(float value) {
    if (std::isnan(value)) return "NaN";
    // Rounded in double so that 59.5f and friends are not nudged by float arithmetic; adding
    // 0.0 turns a rounded -0 into 0, which the label should never show with a sign.
    const double rounded = std::round(static_cast<double>(value)) + 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}
