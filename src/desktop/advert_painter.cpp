/*
 * Draws the advert places as cards in two full-window ImGui layers: one for the corner places,
 * which takes no input, and a focused one for the interstitial. Each paint clears the record of
 * shown cards, then picks and draws a card for each place that is showing. The count of
 * interstitials requested serves twice, choosing the cards and telling a new interstitial from one
 * already timed. The interstitial ends through the same dismissal whether its time runs out or its
 * button is pressed. Sizes are in reference pixels, multiplied by one scale for the window.
 */
#include "desktop/advert_painter.h"

#include <algorithm>
#include <cfloat>
#include <string_view>

#include <imgui.h>

#include "desktop/glyph_painter.h"
#include "desktop/theme.h"
#include "platform/adverts/adverts.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/sprite_look.h"

namespace velorin {

namespace {

constexpr ImGuiWindowFlags kOverlay = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoBackground;
constexpr float kCardWidth = 720, kCardHeight = 400;

// The smaller ratio wins, so a layout that fits the reference screen fits both ways: a window 2
// times as wide but 1.5 times as high gives 1.5.
float scaleOf(float width, float height) {
    return std::min(width / ScreenRect::kReferenceWidth, height / ScreenRect::kReferenceHeight);
}

// A card's words, at the sizes its place allows.
struct Type {
    float title, text;
};

void words(ImDrawList& draw, ImFont* font, float size, ImVec2 at, float wrap, ImU32 colour,
           std::string_view text) {
    // Passing the end pointer matters because a string_view need not end in a null character.
    draw.AddText(font, size, at, colour, text.data(), text.data() + text.size(), wrap);
}

// The size and wrap must be those later given to words(), or the measured height won't match the
// drawn lines.
float heightOf(ImFont* font, float size, float wrap, std::string_view text) {
    return font->CalcTextSizeA(size, FLT_MAX, wrap, text.data(), text.data() + text.size()).y;
}

// One house card in `min`..`max`: the sign's colour down its left edge, the sign, the title
// and, where there is room, the tip itself.
void houseCard(ImDrawList& draw, ImFont* font, const HouseCard* card, ImVec2 min, ImVec2 max,
               Type type) {
    // A null card gives the stop sign alone.
    const float h = max.y - min.y, w = max.x - min.x;
    const float round = std::min(h, w) * 0.08f;
    const SpriteLook look = spriteLook(card ? std::string_view(card->sign) : "stop");
    // This fills the whole card; the next fill covers all but a strip at the left, which stays
    // visible as the coloured edge.
    draw.AddRectFilled(min, max,
                       theme::toneColour(look.tone == theme::Tone::Neutral ? theme::Tone::Info
                                                                           : look.tone),
                       round);
    draw.AddRectFilled({min.x + std::max(4.0f, w * 0.015f), min.y}, max, theme::kCard, round);
    draw.AddRect(min, max, IM_COL32(0, 0, 0, 60), round, 0, std::max(1.0f, h * 0.01f));
    const float pad = std::min(h, w) * 0.1f;
    // A banner is a strip: the sign at its left end. A larger card has room under the title.
    const bool strip = w > 3 * h;
    // At scale 1 a top banner is 316 by 46, so pad is 4.6 and the sign 36.8 square; the
    // interstitial is 720 by 400, so the sign is min(168, 216) = 168.
    const float sign = strip ? h - 2 * pad : std::min(h * 0.42f, w * 0.3f);
    const ImVec2 signAt{min.x + pad * 1.4f, min.y + pad};
    const ImVec2 signEnd{signAt.x + sign, signAt.y + sign};
    // A symbol drawn in white needs its own ground on the light card.
    if (look.glyph == Glyph::SignalLeft || look.glyph == Glyph::SignalRight ||
        look.glyph == Glyph::SeatBelt || look.glyph == Glyph::Pause)
        draw.AddRectFilled(signAt, signEnd, theme::toneColour(look.tone), sign * 0.2f);
    GlyphPainter::paint(draw, look, signAt, signEnd);
    // Leaves before the clip rectangle is pushed, so pushes and pops stay paired.
    if (!card) return;
    draw.PushClipRect(min, max, true);
    const float left = signAt.x + sign + pad;
    const float wrap = max.x - pad - left;
    const float titleHeight = heightOf(font, type.title, wrap, card->title);
    // Beside a larger sign the title is centred on it, but never starts above it: with a sign of
    // 168, a title 68 high starts 50 down and one 200 high starts level with its top.
    const float titleTop = strip ? min.y + (h - titleHeight) * 0.5f
                                 : signAt.y + std::max(0.0f, (sign - titleHeight) * 0.5f);
    words(draw, font, type.title, {left, titleTop}, wrap, theme::kDarkText, card->title);
    if (!strip) {
        // The tip starts below the title or the sign, whichever reaches lower.
        const float textTop = std::max(titleTop + titleHeight + pad * 0.5f, signAt.y + sign + pad * 0.5f);
        const bool under = textTop >= signAt.y + sign;
        const float textLeft = under ? min.x + pad * 1.4f : left;
        words(draw, font, type.text, {textLeft, textTop}, max.x - pad - textLeft,
              IM_COL32(60, 64, 72, 255), card->text);
    }
    draw.PopClipRect();
}

}  // namespace

// Adding the place's index makes places ask for different cards: at turn 2, TopLeft asks for 2 and
// Interstitial for 5. The index also selects the slot in shown_, so a new Place needs a larger
// array.
const HouseCard* AdvertPainter::card(Place place, std::size_t turn, std::span<const std::string> topics) {
    const auto n = static_cast<std::size_t>(place);
    shown_[n] = cards_ && !cards_->cards().empty() ? &cards_->about(topics, turn + n) : nullptr;
    return shown_[n];
}

void AdvertPainter::paint(Adverts& adverts, double now, float width, float height, ImFont* font,
                          std::span<const std::string> topics) {
    const float scale = scaleOf(width, height);
    // Without this, a place no longer showing would still report its earlier card.
    shown_ = {};
    // Each load asks for an interstitial; the cards move on with them so that a player sees a
    // new tip at each.
    const auto turn = static_cast<std::size_t>(adverts.interstitialsRequested());
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::Begin("##adverts", nullptr,
                 kOverlay | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const float bannerW = kBannerWidth * scale, bannerH = kBannerHeight * scale;
    const float inset = 4 * scale;
    // The tip's size can be 0 because a banner is more than three times as wide as high at any
    // scale, and a strip draws only its title.
    const Type banner{17 * scale, 0};
    if (adverts.topLeftShown())
        houseCard(draw, font, card(Place::TopLeft, turn, topics), {inset, inset}, {bannerW, bannerH}, banner);
    if (adverts.topRightShown())
        houseCard(draw, font, card(Place::TopRight, turn, topics), {width - bannerW, inset},
                  {width - inset, bannerH}, banner);
    if (adverts.bottomLeftRectangleShown())
        houseCard(draw, font, card(Place::BottomLeft, turn, topics), {inset, height - kRectangleHeight * scale},
                  {kRectangleWidth * scale, height - inset}, {19 * scale, 15 * scale});
    ImGui::End();

    if (!adverts.interstitialShowing()) return;
    // The time starts at the first paint that sees the new count, not at the request.
    if (adverts.interstitialsRequested() != interstitialsSeen_) {
        interstitialsSeen_ = adverts.interstitialsRequested();
        interstitialSince_ = now;
    }
    // First seen at 12.0 and painted at 13.5, it has 1.5 seconds left, so the bar below is drawn
    // at half its length.
    const double left = kInterstitialSeconds - (now - interstitialSince_);
    if (left <= 0) {
        adverts.dismissInterstitial();
        return;
    }
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    // Asked for on each paint, so the layer stays in front of the interface and keys or a gamepad
    // reach its button.
    ImGui::SetNextWindowFocus();
    ImGui::Begin("##interstitial", nullptr, kOverlay);
    ImDrawList& over = *ImGui::GetWindowDrawList();
    over.AddRectFilled({0, 0}, {width, height}, theme::kDim);
    const PixelRect c = interstitialCard(width, height);
    const ImVec2 min{c.x, c.y}, max{c.x + c.width, c.y + c.height};
    houseCard(over, font, card(Place::Interstitial, turn, topics), min, max, {34 * scale, 24 * scale});
    // The time it has left, as a bar that runs out along the card's foot.
    const float bar = 8 * scale;
    const auto share = static_cast<float>(left / kInterstitialSeconds);
    over.AddRectFilled({min.x + 24 * scale, max.y - 2 * bar},
                       {min.x + 24 * scale + (c.width - 48 * scale) * share, max.y - bar},
                       theme::kButton, bar * 0.5f);
    const PixelRect close = closeButton(width, height);
    ImGui::SetCursorScreenPos({close.x, close.y});
    ImGui::PushFont(font);
    // Dividing by the font's own size makes the label 24 reference pixels high whatever size the
    // font was loaded at.
    ImGui::SetWindowFontScale(24 * scale / font->FontSize);
    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::ColorConvertU32ToFloat4(theme::kButton));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImGui::ColorConvertU32ToFloat4(theme::kButtonHovered));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImGui::ColorConvertU32ToFloat4(theme::kButtonHeld));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 10 * scale);
    if (ImGui::Button("Close", {close.width, close.height})) adverts.dismissInterstitial();
    ImGui::PopStyleVar();
    // The count must match the three colours pushed above.
    ImGui::PopStyleColor(3);
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
    ImGui::End();
}

// Centres the card; at a scale of 1.5 it is 1080 by 600. Painting uses this same rectangle, so the
// two can't disagree.
PixelRect AdvertPainter::interstitialCard(float width, float height) {
    const float scale = scaleOf(width, height);
    const float w = kCardWidth * scale, h = kCardHeight * scale;
    return {(width - w) * 0.5f, (height - h) * 0.5f, w, h};
}

PixelRect AdvertPainter::closeButton(float width, float height) {
    const float scale = scaleOf(width, height);
    const PixelRect card = interstitialCard(width, height);
    const float w = 140 * scale, h = 52 * scale;
    // At scale 1 the button starts 560 right of and 314 below the card's corner and ends at 366,
    // clear of the time bar, which starts at 384.
    return {card.x + card.width - w - 20 * scale, card.y + card.height - h - 34 * scale, w, h};
}

}  // namespace velorin
