#include "desktop/advert_painter.h"

#include <algorithm>

#include <imgui.h>

#include "platform/adverts/adverts.h"
#include "platform/ui/screen_rect.h"

namespace velorin {

namespace {

constexpr ImU32 kSlot = IM_COL32(150, 150, 150, 255);
constexpr ImU32 kEdge = IM_COL32(110, 110, 110, 255);
constexpr ImU32 kCaption = IM_COL32(60, 60, 60, 255);
constexpr ImGuiWindowFlags kOverlay = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoBackground;

void placeholder(ImDrawList* draw, ImFont* font, float scale, ImVec2 min, ImVec2 max) {
    draw->AddRectFilled(min, max, kSlot);
    draw->AddRect(min, max, kEdge, 0, 0, std::max(1.0f, scale * 2));
    const float size = std::max(12.0f, 16 * scale);
    draw->AddText(font, size, {min.x + 4 * scale, min.y + 2 * scale}, kCaption, "advert");
}

float scaleOf(float width, float height) {
    return std::min(width / ScreenRect::kReferenceWidth, height / ScreenRect::kReferenceHeight);
}

}  // namespace

void AdvertPainter::paint(Adverts& adverts, float width, float height, ImFont* font) {
    const float scale = scaleOf(width, height);
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::Begin("##adverts", nullptr,
                 kOverlay | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float bannerW = kBannerWidth * scale, bannerH = kBannerHeight * scale;
    if (adverts.topLeftShown()) placeholder(draw, font, scale, {0, 0}, {bannerW, bannerH});
    if (adverts.topRightShown())
        placeholder(draw, font, scale, {width - bannerW, 0}, {width, bannerH});
    if (adverts.bottomLeftRectangleShown())
        placeholder(draw, font, scale, {0, height - kRectangleHeight * scale},
                    {kRectangleWidth * scale, height});
    ImGui::End();
    if (!adverts.interstitialShowing()) return;

    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::SetNextWindowFocus();
    ImGui::Begin("##interstitial", nullptr, kOverlay);
    placeholder(ImGui::GetWindowDrawList(), font, scale * 2, {0, 0}, {width, height});
    const PixelRect close = closeButton(width, height);
    ImGui::SetCursorScreenPos({close.x, close.y});
    ImGui::PushFont(font);
    ImGui::SetWindowFontScale(28 * scale / font->FontSize);
    if (ImGui::Button("Close", {close.width, close.height})) adverts.dismissInterstitial();
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
    ImGui::End();
}

PixelRect AdvertPainter::closeButton(float width, float height) {
    const float scale = scaleOf(width, height);
    const float w = 160 * scale, h = 64 * scale;
    return {width - w - 24 * scale, 24 * scale, w, h};
}

}  // namespace velorin
