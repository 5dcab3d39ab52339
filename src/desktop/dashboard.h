#pragma once

struct ImFont;

namespace velorin {

class Object;

/// The car's dashboard, drawn at the bottom middle of the window while the lesson is seen from the
/// driver's seat: the speedometer in the middle, an indicator arrow on each side and the
/// headlight lamp. A lamp that is on is filled and one that is off only outlined, so what it
/// says does not rest on its colour.
class Dashboard {
public:
    /// Draws the dashboard of `car` (the driven car's object) going at `kmh`, on a window of
    /// `width`×`height` pixels, into ImGui's current window.
    static void paint(const Object& car, float kmh, float width, float height, ImFont* font);
};

}  // namespace velorin
