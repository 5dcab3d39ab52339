#pragma once

#include <imgui.h>

#include "platform/ui/sprite_look.h"

namespace velorin {

/// Draws a sprite's picture with ImGui's shapes, centred in the largest square of a rectangle.
class GlyphPainter {
public:
    /// Draws the picture of `look` inside `min`..`max` of `draw`.
    static void paint(ImDrawList& draw, const SpriteLook& look, ImVec2 min, ImVec2 max);
    /// Draws a price tag over the whole of `min`..`max`, its point to the left.
    static void paintTag(ImDrawList& draw, ImVec2 min, ImVec2 max);
};

}  // namespace velorin
