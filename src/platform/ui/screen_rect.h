#pragma once

#include <string>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"

namespace velorin {

/// Where a screen rectangle hangs from its parent: a corner, an edge's middle or the centre.
enum class Anchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

/// The place of a piece of user interface on screen, in reference pixels of a 1280×720 canvas
/// that the window scales: an anchor on the parent's rectangle (the screen for a top-level one),
/// an offset from it (x to the right, y downwards), a size and the text size inside it.
class ScreenRect : public ComponentClass<ScreenRect> {
public:
    /// The canvas width that reference pixels are measured on.
    static constexpr float kReferenceWidth = 1280;
    /// The canvas height that reference pixels are measured on.
    static constexpr float kReferenceHeight = 720;

    /// The class "screenrect" with its fields `anchor`, `x`, `y`, `width`, `height`,
    /// `fontSize` and `keepClear`.
    static const ClassInfo& describe();

    /// The anchor, or an error naming the unknown anchor.
    Result<Anchor> anchor() const;
    /// The offset to the right of the anchor point.
    float x() const { return x_; }
    /// The offset below the anchor point.
    float y() const { return y_; }
    /// The width; 0 takes the parent's width.
    float width() const { return width_; }
    /// The height; 0 takes the parent's height.
    float height() const { return height_; }
    /// The text size; 0 inherits the parent's.
    float fontSize() const { return fontSize_; }
    /// True for a notice that must never cover a button or a control pad: where the interface
    /// size would make it reach one, it is drawn smaller, as little as it must be.
    bool keepClear() const { return keepClear_; }
    /// Whether the anchor is known and the numbers can be laid out; for the scene loader.
    CheckResult check() const;

private:
    std::string anchor_ = "top-left";
    float x_ = 0;
    float y_ = 0;
    float width_ = 0;
    float height_ = 0;
    float fontSize_ = 0;
    bool keepClear_ = false;
};

}  // namespace velorin
