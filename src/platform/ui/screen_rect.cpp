/*
 * Registers the screen rectangle's scene fields and validates them. The anchor stays the text the
 * scene gave and is looked up in a table on each call of `anchor()`, so `check()` reuses that
 * lookup and passes its error message on. Layout numbers are only tested, never corrected.
 */
#include "platform/ui/screen_rect.h"

#include <array>
#include <cmath>
#include <utility>

namespace velorin {

namespace {

// Matching is exact and case-sensitive: "centre" is found, "Centre" is not. A name added here also
// belongs in the error text of `anchor()`, which spells the list out by hand.
constexpr std::array<std::pair<std::string_view, Anchor>, 9> kAnchors{{
    {"top-left", Anchor::TopLeft},
    {"top", Anchor::Top},
    {"top-right", Anchor::TopRight},
    {"left", Anchor::Left},
    {"centre", Anchor::Centre},
    {"right", Anchor::Right},
    {"bottom-left", Anchor::BottomLeft},
    {"bottom", Anchor::Bottom},
    {"bottom-right", Anchor::BottomRight},
}};

// Zero passes because it means "take the parent's"; infinity would pass the comparison alone,
// hence the finite test.
bool size(float length) { return std::isfinite(length) && length >= 0; }

}  // namespace

const ClassInfo& ScreenRect::describe() {
    static const ClassInfo info = ClassBuilder<ScreenRect>("screenrect")
                                      .field<&ScreenRect::anchor_>("anchor", FieldKind::String)
                                      .field<&ScreenRect::x_>("x", FieldKind::Float)
                                      .field<&ScreenRect::y_>("y", FieldKind::Float)
                                      .field<&ScreenRect::width_>("width", FieldKind::Float)
                                      .field<&ScreenRect::height_>("height", FieldKind::Float)
                                      .field<&ScreenRect::fontSize_>("fontSize", FieldKind::Float)
                                      .field<&ScreenRect::keepClear_>("keepClear", FieldKind::Bool)
                                      .check<&ScreenRect::check>()
                                      .build();
    return info;
}

Result<Anchor> ScreenRect::anchor() const {
    for (const auto& [name, anchor] : kAnchors)
        if (name == anchor_) return anchor;
    return Error{"anchor \"" + anchor_ +
                 "\" is none of top-left, top, top-right, left, centre, right, bottom-left, "
                 "bottom, bottom-right"};
}

CheckResult ScreenRect::check() const {
    if (const Result<Anchor> a = anchor(); !a) return CheckProblem{{}, a.error().message};
    // Offsets may be negative: x = -20 on a right anchor moves the rectangle inwards.
    if (!std::isfinite(x_) || !std::isfinite(y_)) return CheckProblem{{}, "x and y should be finite"};
    if (!size(width_) || !size(height_) || !size(fontSize_))
        return CheckProblem{{}, "width, height and fontSize should be finite and not negative"};
    return {};
}

}  // namespace velorin
