#include "desktop/store_notice.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

#include "platform/store/store.h"
#include "platform/ui/screen_rect.h"

namespace velorin {

namespace {

constexpr ImU32 kBand = IM_COL32(150, 20, 20, 235);
constexpr ImU32 kWords = IM_COL32(255, 255, 255, 255);

}  // namespace

std::optional<std::string> StoreNotice::text(const Store& store) {
    if (!store.writeError()) return std::nullopt;
    return store.writeError()->message + ".";
}

void StoreNotice::paint(const Store& store, float width, ImFont* font) {
    const std::optional<std::string> words = text(store);
    if (!words) return;
    const float scale = width / ScreenRect::kReferenceWidth;
    const float size = std::max(12.0f, 20 * scale);
    const float margin = 8 * scale;
    const ImVec2 wrapped = font->CalcTextSizeA(size, FLT_MAX, width - 2 * margin, words->c_str());
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled({0, 0}, {width, wrapped.y + 2 * margin}, kBand);
    draw->AddText(font, size, {margin, margin}, kWords, words->c_str(), nullptr, width - 2 * margin);
}

}  // namespace velorin
