#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace velorin {

/// The fingers on a touch screen, followed from SDL's finger events, so that on-screen
/// controls can be held by several at once (throttle and steering together), which the single
/// pointer that SDL makes of the first finger cannot do.
class TouchPoints {
public:
    /// A point in window pixels.
    struct Point {
        float x = 0, y = 0;
    };

    /// Follows fingers going down, moving and lifting; losing the window lifts them all.
    void handle(const SDL_Event& event);
    /// Sets the window size that finger places, given from 0 to 1, are measured on.
    void setWindowSize(float width, float height);
    /// The place of a finger within `radius` of `centre`, if one is there.
    std::optional<Point> within(Point centre, float radius) const;

private:
    struct Finger {
        SDL_FingerID id;
        float x, y;  // 0..1 across and down the window
    };
    void place(SDL_FingerID id, float x, float y);

    std::vector<Finger> fingers_;
    float width_ = 0, height_ = 0;
};

}  // namespace velorin
