#include "game/progress/stars_text.h"

// With 2 stars, k = 0 and 1 give filled stars and k = 2 a hollow one.
std::string starsText(int stars) {
    if (stars <= 0) return {};
    std::string text;
    for (int k = 0; k < kMostStars; ++k) text += k < stars ? "\u2605" : "\u2606";
    return text;
}
