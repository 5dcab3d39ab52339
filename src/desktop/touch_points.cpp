/*
 * Tracks fingers by SDL id in window shares from 0 to 1. within() scales them by the latest size,
 * so a resize leaves the list valid; until setWindowSize() is called they all sit at 0, 0.
 */
#include "desktop/touch_points.h"

#include <algorithm>

namespace velorin {

void TouchPoints::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    // Motion from an id not yet listed adds that finger, as place() inserts or updates.
    case SDL_FINGERMOTION: place(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y); break;
    case SDL_FINGERUP:
        std::erase_if(fingers_, [&](const Finger& f) { return f.id == event.tfinger.fingerId; });
        break;
    case SDL_WINDOWEVENT:
        // A lift may go unreported without focus, which would leave a control held.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) fingers_.clear();
        break;
    default: break;
    }
}

void TouchPoints::setWindowSize(float width, float height) {
    width_ = width;
    height_ = height;
}

std::optional<TouchPoints::Point> TouchPoints::within(Point centre, float radius) const {
    // The earliest listed finger in reach wins, not the nearest.
    for (const Finger& f : fingers_) {
        const Point at{f.x * width_, f.y * height_};
        const float dx = at.x - centre.x, dy = at.y - centre.y;
        if (dx * dx + dy * dy <= radius * radius) return at;
    }
    return std::nullopt;
}

void TouchPoints::place(SDL_FingerID id, float x, float y) {
    const auto found =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    if (found == fingers_.end())
        fingers_.push_back({id, x, y});
    else
        *found = {id, x, y};
}

}  // namespace velorin
