/*
 * Shows the store's write error as a band across the window's top, keeping no state: text() reads
 * the error afresh, and paint() draws nothing when there is none.
 */
#include "desktop/store_notice.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

#include "desktop/theme.h"
#include "platform/store/store.h"
#include "platform/ui/screen_rect.h"

namespace velorin {

namespace {

// The stop colour, opaque: the words must read over whatever is drawn below.
constexpr ImU32 kBand = theme::toneColour(theme::Tone::Stop) | IM_COL32_A_MASK;

}  // namespace

std::optional<std::string> StoreNotice::text(const Store& store) {
    if (!store.writeError()) return std::nullopt;
    return store.writeError()->message + ".";
}

void StoreNotice::paint(const Store& store, float width, ImFont* font) {
    const std::optional<std::string> words = text(store);
    if (!words) return;
    const float scale = width / ScreenRect::kReferenceWidth;
    // The text stops shrinking once the window is under 0.6 of the reference width.
    const float size = std::max(12.0f, 20 * scale);
    const float margin = 8 * scale;
    // Measured with the same wrap width as AddText below, so the band is as tall as the words.
    const ImVec2 wrapped = font->CalcTextSizeA(size, FLT_MAX, width - 2 * margin, words->c_str());
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled({0, 0}, {width, wrapped.y + 2 * margin}, kBand);
    draw->AddText(font, size, {margin, margin}, theme::kText, words->c_str(), nullptr, width - 2 * margin);
}

}  // namespace velorin
