/*
 * Draws small icons as vector shapes into an ImGui draw list, so they scale to whatever rectangle
 * they are given. For each glyph, paint() builds a Frame that maps unit coordinates onto the
 * largest centred square of the rectangle, then hands it to the free function for that glyph.
 * Those functions keep no state between calls and layer their shapes from back to front, so the
 * order of the calls within them is part of the picture. The price tag goes its own way through
 * paintTag(), because it stretches with its rectangle instead of staying square.
 */
#include "desktop/glyph_painter.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string_view>

#include "desktop/theme.h"

namespace velorin {

namespace {

using theme::Tone;

constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kInk = IM_COL32(26, 28, 34, 255);
constexpr ImU32 kSignRed = IM_COL32(206, 32, 40, 255);
constexpr ImU32 kSignBlue = IM_COL32(24, 92, 186, 255);
constexpr float kPi = std::numbers::pi_v<float>;

// A square drawing frame: unit coordinates from -0.5 to 0.5 across, +y down.
class Frame {
public:
    // The shorter side sets the scale, so a glyph is never stretched. For a rectangle from (0, 0)
    // to (200, 100) the size is 100 and the centre (100, 50), which puts at(-0.5, -0.5) at (50, 0)
    // and leaves 50 pixels free on either side.
    Frame(ImDrawList& draw, ImVec2 min, ImVec2 max)
        : draw_(draw),
          size_(std::min(max.x - min.x, max.y - min.y)),
          centre_{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f} {}

    ImVec2 at(float x, float y) const { return {centre_.x + x * size_, centre_.y + y * size_}; }
    // Radii, stroke widths and corner roundings must go through here as well as positions through
    // at(), or they would stay the same number of pixels while the glyph grows.
    float len(float unit) const { return unit * size_; }
    ImDrawList& draw() const { return draw_; }

    void disc(float x, float y, float r, ImU32 colour) const {
        draw_.AddCircleFilled(at(x, y), len(r), colour, 40);
    }
    void ring(float x, float y, float r, ImU32 colour, float width) const {
        draw_.AddCircle(at(x, y), len(r), colour, 40, len(width));
    }
    void box(float x0, float y0, float x1, float y1, ImU32 colour, float round = 0) const {
        draw_.AddRectFilled(at(x0, y0), at(x1, y1), colour, len(round));
    }
    void line(float x0, float y0, float x1, float y1, ImU32 colour, float width) const {
        draw_.AddLine(at(x0, y0), at(x1, y1), colour, len(width));
    }
    void triangle(float x0, float y0, float x1, float y1, float x2, float y2, ImU32 colour) const {
        draw_.AddTriangleFilled(at(x0, y0), at(x1, y1), at(x2, y2), colour);
    }
    // `text` centred on (x, y), `height` high, in the interface's font.
    void text(float x, float y, float height, ImU32 colour, std::string_view text) const {
        // The font is ImGui's current one, so an ImGui context must be active when a glyph with
        // text is painted.
        ImFont* font = ImGui::GetFont();
        const float size = len(height);
        // FLT_MAX and 0 mean no width limit and no wrapping, so the text is measured as a single
        // line. The end pointer is passed because a string_view need not end in a null character.
        const ImVec2 extent =
            font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
        const ImVec2 centre = at(x, y);
        draw_.AddText(font, size, {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f}, colour,
                      text.data(), text.data() + text.size());
    }
    // An arc of radius `r` from angle `a0` to `a1` (radians, 0 to the right, growing down).
    void arc(float x, float y, float r, float a0, float a1, ImU32 colour, float width) const {
        // PathArcTo adds points to the draw list's shared path, and PathStroke draws and clears
        // it. The two belong together: points left on the path would be joined to the next arc.
        // The 0 keeps the stroke open at its ends.
        draw_.PathArcTo(at(x, y), len(r), a0, a1, 24);
        draw_.PathStroke(colour, 0, len(width));
    }

private:
    // Borrowed, so a Frame must not outlive the draw list; paint() keeps one on the stack for a
    // single glyph.
    ImDrawList& draw_;
    float size_;
    ImVec2 centre_;
};

void lock(const Frame& f) {
    f.disc(0, 0, 0.5f, theme::kBadge);
    // With y growing down, the angles from pi to 2 pi run over the top, which makes the bow of the
    // shackle. The two lines carry it down to y = 0, and the body, painted afterwards from y =
    // -0.02, covers their ends.
    f.arc(0, -0.08f, 0.17f, kPi, 2 * kPi, IM_COL32(220, 224, 232, 255), 0.08f);
    f.line(-0.17f, -0.08f, -0.17f, 0.0f, IM_COL32(220, 224, 232, 255), 0.08f);
    f.line(0.17f, -0.08f, 0.17f, 0.0f, IM_COL32(220, 224, 232, 255), 0.08f);
    f.box(-0.27f, -0.02f, 0.27f, 0.32f, theme::kGold, 0.06f);
    f.disc(0, 0.11f, 0.06f, kInk);
    f.box(-0.025f, 0.11f, 0.025f, 0.23f, kInk);
}

void coin(const Frame& f) {
    f.disc(0, 0, 0.48f, theme::kGoldDeep);
    // The face sits 0.02 above the rim's centre, so the darker rim shows 0.02 wide at the top and
    // 0.06 at the bottom, which gives the coin its thickness.
    f.disc(0, -0.02f, 0.44f, theme::kGold);
    f.ring(0, -0.02f, 0.32f, theme::kGoldDeep, 0.05f);
    f.disc(0, -0.02f, 0.14f, theme::kGoldDeep);
    f.disc(0, -0.02f, 0.08f, theme::kGold);
    f.arc(-0.12f, -0.22f, 0.2f, kPi * 1.1f, kPi * 1.4f, IM_COL32(255, 240, 170, 220), 0.05f);
}

// Six drivers: ground, skin, hair and hair style each differ.
struct Driver {
    ImU32 ground, skin, hair, shirt;
    int style;  // 0 short, 1 long, 2 bun, 3 cap, 4 curls, 5 bald with beard
};
constexpr std::array<Driver, 6> kDrivers{{
    {IM_COL32(70, 130, 200, 255), IM_COL32(241, 200, 166, 255), IM_COL32(70, 45, 30, 255), IM_COL32(230, 80, 60, 255), 0},
    {IM_COL32(220, 120, 90, 255), IM_COL32(198, 140, 100, 255), IM_COL32(30, 24, 20, 255), IM_COL32(40, 120, 90, 255), 1},
    {IM_COL32(96, 170, 110, 255), IM_COL32(120, 80, 56, 255), IM_COL32(20, 16, 14, 255), IM_COL32(240, 190, 40, 255), 2},
    {IM_COL32(150, 100, 190, 255), IM_COL32(236, 188, 150, 255), IM_COL32(200, 150, 60, 255), IM_COL32(40, 80, 160, 255), 3},
    {IM_COL32(230, 180, 60, 255), IM_COL32(160, 110, 76, 255), IM_COL32(60, 36, 24, 255), IM_COL32(170, 50, 90, 255), 4},
    {IM_COL32(80, 160, 170, 255), IM_COL32(250, 214, 180, 255), IM_COL32(150, 150, 150, 255), IM_COL32(90, 90, 100, 255), 5},
}};

// Any variant picks a driver, since the remainder wraps it into the table: 7 gives entry 1. A
// negative value turns into a large unsigned one first, so it also stays within the table.
void portrait(const Frame& f, int variant) {
    const Driver& d = kDrivers[static_cast<std::size_t>(variant) % kDrivers.size()];
    ImDrawList& draw = f.draw();
    // A rounded frame, so that the shoulders meet its foot.
    f.box(-0.5f, -0.5f, 0.5f, 0.5f, d.ground, 0.16f);
    // The shirt is a disc reaching down to y = 1.06, and the clip cuts it off at the frame's foot.
    // Passing true intersects with the clip already in force, so a portrait inside a scrolled or
    // cropped area stays within that area.
    draw.PushClipRect(f.at(-0.5f, -0.5f), f.at(0.5f, 0.5f), true);
    // Long hair goes down before the shirt, neck and face so that it hangs behind them; its fringe
    // is added over the face in the switch below.
    if (d.style == 1) f.box(-0.26f, -0.16f, 0.26f, 0.3f, d.hair, 0.1f);
    f.disc(0, 0.66f, 0.4f, d.shirt);
    f.box(-0.08f, 0.12f, 0.08f, 0.26f, d.skin);
    f.disc(0, -0.04f, 0.22f, d.skin);
    switch (d.style) {
    case 0: f.arc(0, -0.06f, 0.22f, kPi * 1.05f, kPi * 1.95f, d.hair, 0.12f); break;
    case 1: f.arc(0, -0.05f, 0.22f, kPi * 0.95f, kPi * 2.05f, d.hair, 0.13f); break;
    case 2:
        f.disc(0, -0.3f, 0.1f, d.hair);
        f.arc(0, -0.05f, 0.22f, kPi * 1.05f, kPi * 1.95f, d.hair, 0.1f);
        break;
    case 3:
        f.box(-0.24f, -0.26f, 0.24f, -0.13f, IM_COL32(200, 40, 40, 255), 0.06f);
        f.box(0.0f, -0.17f, 0.32f, -0.12f, IM_COL32(170, 30, 30, 255), 0.02f);
        break;
    case 4:
        for (int k = 0; k < 7; ++k) {
            // Seven curls are spread evenly over the upper half of the head, from pi to 2 pi. The
            // middle one, k = 3, has the angle 1.5 pi and lands at (0, -0.28), the crown.
            const float a = kPi * (1.0f + static_cast<float>(k) / 6.0f);
            f.disc(0.22f * std::cos(a), -0.06f + 0.22f * std::sin(a), 0.07f, d.hair);
        }
        break;
    // Style 5 ends up here. Its arc runs through the lower half of the circle, so the hair colour
    // becomes a beard, and the mouth is painted over it later.
    default: f.arc(0, 0.0f, 0.2f, kPi * 0.15f, kPi * 0.85f, d.hair, 0.09f); break;
    }
    // Pairs with the PushClipRect above; without it, everything drawn later into this list would
    // be cut to the portrait.
    draw.PopClipRect();
    f.disc(-0.075f, -0.05f, 0.025f, kInk);
    f.disc(0.075f, -0.05f, 0.025f, kInk);
    f.arc(0, 0.0f, 0.09f, kPi * 0.2f, kPi * 0.8f, IM_COL32(150, 60, 50, 255), 0.025f);
    // The border waits until the clip is gone, because its stroke straddles the frame's edge and
    // the outer part would be cut away.
    draw.AddRect(f.at(-0.5f, -0.5f), f.at(0.5f, 0.5f), IM_COL32(255, 255, 255, 200), f.len(0.16f), 0,
                 f.len(0.025f));
}

void pause(const Frame& f) {
    f.box(-0.22f, -0.26f, -0.06f, 0.26f, kWhite, 0.03f);
    f.box(0.06f, -0.26f, 0.22f, 0.26f, kWhite, 0.03f);
}

// An arrow pointing left (`dir` -1) or right (+1).
void arrow(const Frame& f, float dir, ImU32 colour) {
    // The shaft lies on the side away from the tip, and min and max keep its left edge first for
    // both directions: x runs from -0.28 to -0.05 for +1 and from 0.05 to 0.28 for -1.
    f.box(std::min(-0.05f * dir, 0.28f * -dir), -0.1f, std::max(-0.05f * dir, 0.28f * -dir), 0.1f,
          colour);
    f.triangle(0.32f * dir, 0, -0.05f * dir, -0.26f, -0.05f * dir, 0.26f, colour);
}

// Counts `lit` from the top: 0 is red, 1 amber and 2 green. Any other value leaves all three lamps
// dark.
void trafficLight(const Frame& f, int lit) {
    f.box(-0.17f, -0.46f, 0.17f, 0.46f, kInk, 0.08f);
    constexpr std::array<ImU32, 3> kOn{IM_COL32(255, 50, 40, 255), IM_COL32(255, 190, 30, 255),
                                       IM_COL32(40, 230, 90, 255)};
    constexpr std::array<ImU32, 3> kOff{IM_COL32(80, 30, 30, 255), IM_COL32(80, 64, 24, 255),
                                        IM_COL32(24, 70, 40, 255)};
    // The lamp that is lit also wears a white ring, so which one it is shows by its place and
    // its ring as well as by its colour.
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const float y = -0.29f + 0.29f * static_cast<float>(k);
        f.disc(0, y, 0.11f, k == lit ? kOn[i] : kOff[i]);
        // The ring's stroke covers radii 0.11 to 0.14, so it starts where the lamp ends and stops
        // short of the next lamp, whose edge is 0.18 away.
        if (k == lit) f.ring(0, y, 0.125f, kWhite, 0.03f);
    }
}

void roundSign(const Frame& f) {
    f.disc(0, 0, 0.46f, kSignRed);
    f.disc(0, 0, 0.36f, kWhite);
}

void speedSign(const Frame& f) {
    roundSign(f);
    f.arc(0, 0.06f, 0.22f, kPi * 1.0f, kPi * 2.0f, kInk, 0.05f);
    f.line(0, 0.06f, 0.13f, -0.1f, kSignRed, 0.05f);
    f.disc(0, 0.06f, 0.04f, kInk);
}

// The red border is what the smaller white triangle leaves uncovered, so symbols placed on top
// must fit inside the white one.
void warningTriangle(const Frame& f) {
    f.triangle(0, -0.44f, 0.48f, 0.38f, -0.48f, 0.38f, kSignRed);
    f.triangle(0, -0.28f, 0.34f, 0.3f, -0.34f, 0.3f, kWhite);
}

void slowSign(const Frame& f) {
    warningTriangle(f);
    f.box(-0.035f, -0.12f, 0.035f, 0.12f, kInk, 0.02f);
    f.disc(0, 0.2f, 0.04f, kInk);
}

void pedestrians(const Frame& f) {
    warningTriangle(f);
    f.disc(0.02f, -0.12f, 0.045f, kInk);
    f.line(0.01f, -0.06f, -0.02f, 0.1f, kInk, 0.05f);
    f.line(-0.02f, 0.1f, -0.1f, 0.22f, kInk, 0.045f);
    f.line(-0.02f, 0.1f, 0.08f, 0.22f, kInk, 0.045f);
    f.line(0.0f, -0.02f, -0.1f, 0.06f, kInk, 0.04f);
    f.line(0.0f, -0.02f, 0.1f, 0.04f, kInk, 0.04f);
}

void noOvertaking(const Frame& f) {
    roundSign(f);
    f.box(-0.22f, -0.1f, -0.04f, 0.18f, kSignRed, 0.04f);
    f.box(0.04f, -0.1f, 0.22f, 0.18f, kInk, 0.04f);
}

// The path comes up on the right, bends over the top and goes down on the left into the arrowhead.
// The left leg ends at 0.14, just inside the head that starts at 0.12, so no gap shows between
// them.
void uTurn(const Frame& f) {
    f.box(-0.44f, -0.44f, 0.44f, 0.44f, kSignBlue, 0.1f);
    f.arc(0, -0.04f, 0.16f, kPi, 2 * kPi, kWhite, 0.08f);
    f.line(0.16f, -0.04f, 0.16f, 0.28f, kWhite, 0.08f);
    f.line(-0.16f, -0.04f, -0.16f, 0.14f, kWhite, 0.08f);
    f.triangle(-0.3f, 0.12f, -0.02f, 0.12f, -0.16f, 0.32f, kWhite);
}

void turn(const Frame& f, float dir) {
    f.disc(0, 0, 0.46f, kSignBlue);
    f.line(-0.06f * dir, 0.3f, -0.06f * dir, -0.02f, kWhite, 0.1f);
    // The arc must start where the stem ends. For a right turn it starts at angle pi, at x = 0.1 -
    // 0.16 = -0.06; for a left turn at angle 0, at x = -0.1 + 0.16 = 0.06. Both then sweep a
    // quarter circle to the top, where the arrowhead takes over.
    f.arc(0.1f * dir, -0.02f, 0.16f, dir > 0 ? kPi : 0.0f, dir > 0 ? kPi * 1.5f : -kPi * 0.5f,
          kWhite, 0.1f);
    f.triangle(0.1f * dir, -0.34f, 0.1f * dir, 0.02f, 0.32f * dir, -0.16f, kWhite);
}

void tick(const Frame& f) {
    f.disc(0, 0, 0.44f, kWhite);
    f.line(-0.2f, 0.0f, -0.05f, 0.16f, IM_COL32(30, 142, 74, 255), 0.09f);
    f.line(-0.05f, 0.16f, 0.22f, -0.16f, IM_COL32(30, 142, 74, 255), 0.09f);
}

void cross(const Frame& f) {
    f.disc(0, 0, 0.44f, kWhite);
    f.line(-0.18f, -0.18f, 0.18f, 0.18f, kSignRed, 0.09f);
    f.line(0.18f, -0.18f, -0.18f, 0.18f, kSignRed, 0.09f);
}

void seatBelt(const Frame& f, bool fastened) {
    // A seat, the strap across it, and a tick or a cross.
    f.box(-0.26f, -0.36f, 0.06f, 0.2f, IM_COL32(235, 235, 240, 255), 0.1f);
    f.box(-0.3f, 0.14f, 0.2f, 0.32f, IM_COL32(235, 235, 240, 255), 0.06f);
    f.line(-0.02f, -0.34f, -0.22f, 0.2f, kInk, 0.07f);
    if (fastened) {
        f.disc(0.26f, -0.2f, 0.17f, kWhite);
        f.line(0.18f, -0.2f, 0.24f, -0.13f, IM_COL32(30, 142, 74, 255), 0.05f);
        f.line(0.24f, -0.13f, 0.35f, -0.28f, IM_COL32(30, 142, 74, 255), 0.05f);
    } else {
        f.disc(0.26f, -0.2f, 0.17f, kWhite);
        f.line(0.18f, -0.28f, 0.34f, -0.12f, kSignRed, 0.05f);
        f.line(0.34f, -0.28f, 0.18f, -0.12f, kSignRed, 0.05f);
    }
}

void stopSign(const Frame& f) {
    // Eight segments make the octagon. The white outline has a smaller radius, which leaves a red
    // rim outside it.
    f.draw().AddNgonFilled(f.at(0, 0), f.len(0.48f), kSignRed, 8);
    f.draw().AddNgon(f.at(0, 0), f.len(0.42f), kWhite, 8, f.len(0.03f));
    // The word, not a bar: a red plate with a white bar is the no-entry sign.
    f.text(0, 0, 0.27f, kWhite, "STOP");
}

}  // namespace

// The meaning of `variant` depends on the glyph: the driver of a portrait, the lit lamp of a
// traffic light, or 1 for a fastened seat belt, with any other value showing it unfastened.
void GlyphPainter::paint(ImDrawList& draw, const SpriteLook& look, ImVec2 min, ImVec2 max) {
    const Frame f(draw, min, max);
    switch (look.glyph) {
    case Glyph::Lock: lock(f); break;
    case Glyph::Coin: coin(f); break;
    case Glyph::Portrait: portrait(f, look.variant); break;
    case Glyph::Pause: pause(f); break;
    case Glyph::SignalLeft: arrow(f, -1, kWhite); break;
    case Glyph::SignalRight: arrow(f, 1, kWhite); break;
    case Glyph::TrafficLight: trafficLight(f, look.variant); break;
    case Glyph::SpeedSign: speedSign(f); break;
    case Glyph::SlowSign: slowSign(f); break;
    case Glyph::NoOvertaking: noOvertaking(f); break;
    case Glyph::Pedestrians: pedestrians(f); break;
    case Glyph::UTurn: uTurn(f); break;
    case Glyph::TurnLeft: turn(f, -1); break;
    case Glyph::TurnRight: turn(f, 1); break;
    case Glyph::Tick: tick(f); break;
    case Glyph::Cross: cross(f); break;
    case Glyph::SeatBelt: seatBelt(f, look.variant == 1); break;
    case Glyph::StopSign: stopSign(f); break;
    // These draw nothing here. Naming them instead of using a default lets a compiler that checks
    // enum switches point out a newly added glyph.
    case Glyph::None:
    case Glyph::PriceTag:
    case Glyph::Backdrop:
    case Glyph::Dim:
    case Glyph::Highlight: break;
    }
}

// The tag's point takes 0.45 of its height from the left end. At 40 pixels high the notch is 18,
// the hole sits 13.5 from the tip with radius 3.6, and the outline is 1.6 wide. The rectangle must
// be wider than the notch, or the outline would fold over itself and no longer be the convex shape
// that the fill call needs.
void GlyphPainter::paintTag(ImDrawList& draw, ImVec2 min, ImVec2 max) {
    const float h = max.y - min.y;
    const float notch = h * 0.45f;
    const ImVec2 points[] = {{min.x + notch, min.y}, {max.x, min.y}, {max.x, max.y},
                             {min.x + notch, max.y}, {min.x, (min.y + max.y) * 0.5f}};
    draw.AddConvexPolyFilled(points, 5, theme::kGold);
    // The lower limit of one pixel keeps the outline visible on tags under 25 pixels high.
    draw.AddPolyline(points, 5, theme::kGoldDeep, ImDrawFlags_Closed, std::max(1.0f, h * 0.04f));
    draw.AddCircleFilled({min.x + notch * 0.75f, (min.y + max.y) * 0.5f}, h * 0.09f, kInk, 16);
}

}  // namespace velorin
