#pragma once

// The colours of the game's interface, shared by everything the window paints over the scene,
// so that panels, buttons, notices and the house cards read as one design.

#include <imgui.h>

#include "platform/ui/sprite_look.h"

namespace velorin::theme {

constexpr ImU32 kText = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kTextShadow = IM_COL32(0, 0, 0, 160);
constexpr ImU32 kDarkText = IM_COL32(28, 32, 40, 255);
// Nearly opaque: the road moving behind a panel's words makes them hard to read.
constexpr ImU32 kPanel = IM_COL32(22, 30, 44, 244);
constexpr ImU32 kPanelEdge = IM_COL32(255, 255, 255, 38);
constexpr ImU32 kButton = IM_COL32(34, 112, 204, 240);
constexpr ImU32 kButtonHovered = IM_COL32(64, 140, 230, 245);
constexpr ImU32 kButtonHeld = IM_COL32(24, 84, 160, 250);
constexpr ImU32 kButtonOff = IM_COL32(96, 100, 108, 220);
constexpr ImU32 kFocus = IM_COL32(255, 214, 64, 255);
constexpr ImU32 kDim = IM_COL32(0, 0, 0, 140);
constexpr ImU32 kGold = IM_COL32(245, 190, 30, 255);
constexpr ImU32 kGoldDeep = IM_COL32(196, 140, 10, 255);
constexpr ImU32 kBadge = IM_COL32(16, 20, 30, 225);
constexpr ImU32 kCard = IM_COL32(250, 246, 236, 255);

using velorin::Tone;

/// The ground of a notice or a sign of `tone`.
constexpr ImU32 toneColour(Tone tone) {
    switch (tone) {
    case Tone::Stop: return IM_COL32(190, 40, 40, 238);
    case Tone::Caution: return IM_COL32(214, 140, 16, 238);
    case Tone::Go: return IM_COL32(30, 142, 74, 238);
    case Tone::Info: return IM_COL32(30, 96, 170, 238);
    case Tone::Neutral: break;
    }
    return kPanel;
}

}  // namespace velorin::theme
