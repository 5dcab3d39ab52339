/*
 * Draws a dashboard over the bottom of ImGui's current window. paint takes its sizes from the
 * window's height and the board's left and right edges from its width, then draws the board, the
 * speedometer and the lamps in that order, later shapes covering earlier ones. Nothing is stored
 * between frames: the lamp states are read from the car's child objects on each call.
 */
#include "desktop/dashboard.h"

#include <algorithm>

#include <imgui.h>

#include "desktop/driving_controls.h"
#include "platform/engine/object.h"

namespace velorin {

namespace {

constexpr ImU32 kBoard = IM_COL32(20, 22, 26, 235);
constexpr ImU32 kRim = IM_COL32(70, 74, 82, 255);
constexpr ImU32 kSignalOn = IM_COL32(90, 230, 110, 255);
constexpr ImU32 kBeamOn = IM_COL32(110, 170, 255, 255);
constexpr ImU32 kOff = IM_COL32(120, 124, 132, 255);

bool lit(const Object& car, const char* lamp) {
    const Object* glass = car.find(lamp);
    return glass && glass->active();
}

// An arrow pointing the way the indicator signals (direction −1 left, 1 right).
void arrowLamp(ImDrawList* draw, ImVec2 centre, float size, float direction, bool on) {
    // With size 10 and direction 1 the tip is 10 right of the centre, the head's base 1 left of
    // it, and the tail runs on to 10 left.
    const ImVec2 tip{centre.x + direction * size, centre.y};
    const ImVec2 back{centre.x - direction * size * 0.1f, centre.y};
    const ImVec2 head[] = {tip, {back.x, centre.y - size * 0.7f}, {back.x, centre.y + size * 0.7f}};
    const ImVec2 tail0{back.x, centre.y - size * 0.3f};
    const ImVec2 tail1{centre.x - direction * size, centre.y + size * 0.3f};
    const ImU32 colour = on ? kSignalOn : kOff;
    if (on) {
        draw->AddTriangleFilled(head[0], head[1], head[2], colour);
        // For a left arrow tail0 lies left of tail1, for a right arrow the other way round; min
        // and max put the corners in the order the rectangle calls expect.
        draw->AddRectFilled({std::min(tail0.x, tail1.x), tail0.y}, {std::max(tail0.x, tail1.x), tail1.y},
                            colour);
    } else {
        const float line = std::max(1.5f, size / 10);
        draw->AddTriangle(head[0], head[1], head[2], colour, line);
        draw->AddRect({std::min(tail0.x, tail1.x), tail0.y}, {std::max(tail0.x, tail1.x), tail1.y},
                      colour, 0, 0, line);
    }
}

// The headlight lamp: a half disc with three beams in front of it.
void beamLamp(ImDrawList* draw, ImVec2 centre, float size, bool on) {
    const ImU32 colour = on ? kBeamOn : kOff;
    const float line = std::max(1.5f, size / 9);
    const ImVec2 dome{centre.x - size * 0.2f, centre.y};
    // From π/2 to 3π/2 with y pointing down, the arc goes from the bottom over the left to the
    // top, so the flat side faces the beams.
    draw->PathArcTo(dome, size * 0.55f, 1.5708f, 4.7124f, 16);
    if (on)
        draw->PathFillConvex(colour);
    else
        draw->PathStroke(colour, ImDrawFlags_Closed, line);
    for (int beam = -1; beam <= 1; ++beam) {
        const float y = centre.y + static_cast<float>(beam) * size * 0.38f;
        draw->AddLine({centre.x + size * 0.05f, y}, {centre.x + size * 0.75f, y}, colour, line);
    }
}

}  // namespace

void Dashboard::paint(const Object& car, float kmh, float width, float height, ImFont* font) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float board = height * 0.22f;
    const float top = height - board;
    // Between the on-screen steering and pedals, which sit in the bottom corners.
    const float left = width * 0.3f, right = width * 0.7f, round = board * 0.25f;
    // The board reaches `round` past the window's foot, which hides its lower rounded corners: in
    // a window 1000 high it runs from 780 to 1055.
    draw->AddRectFilled({left, top}, {right, height + round}, kBoard, round);
    draw->AddRect({left, top}, {right, height + round}, kRim, round, 0, std::max(2.0f, board / 40));
    const float dial = board * 0.9f;
    UiItem speedometer;
    speedometer.rect = {width / 2 - dial / 2, top + (board - dial) / 2, dial, dial};
    speedometer.fontSize = board * 0.2f;
    DrivingControls::paintSpeedometer(speedometer, kmh, font);
    const float lamp = board * 0.22f;
    // In a 1600 by 1000 window the dial is 198 wide, the arrows sit 188 either side of 800, and
    // the beams end near 1117, inside the board's edge at 1120.
    const float middle = top + board / 2;
    arrowLamp(draw, {width / 2 - dial * 0.95f, middle}, lamp, -1, lit(car, "model/indicatorL/front"));
    arrowLamp(draw, {width / 2 + dial * 0.95f, middle}, lamp, 1, lit(car, "model/indicatorR/front"));
    beamLamp(draw, {width / 2 + dial * 1.42f, middle}, lamp, lit(car, "model/headlamps/lampL"));
}

}  // namespace velorin
