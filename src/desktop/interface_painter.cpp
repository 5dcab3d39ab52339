#include "desktop/interface_painter.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <imgui.h>

#include "desktop/glyph_painter.h"
#include "desktop/theme.h"
#include "platform/engine/object.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/sprite_look.h"
#include "platform/ui/ui.h"

namespace velorin {

namespace {

ImVec2 topLeft(const PixelRect& r) { return {r.x, r.y}; }
ImVec2 bottomRight(const PixelRect& r) { return {r.x + r.width, r.y + r.height}; }
float rounding(const UiItem& item) { return std::min(item.rect.height * 0.25f, item.fontSize * 0.4f); }

bool backdrop(const UiItem& item) {
    return item.image && spriteLook(item.image->sprite()).backdrop();
}

bool hasText(const UiItem& item) { return item.label && !item.label->text().empty(); }

// Where a picture and its caption go when one item carries both: side by side on a wide item,
// the picture above the words on a square one; without words the picture fills the item.
struct Areas {
    PixelRect glyph, text;
};

Areas areasOf(const UiItem& item, bool withText) {
    const PixelRect& r = item.rect;
    const float pad = std::min(r.width, r.height) * 0.12f;
    if (!withText) return {{r.x + pad, r.y + pad, r.width - 2 * pad, r.height - 2 * pad}, r};
    if (r.width >= 1.6f * r.height) {
        const float side = r.height - 2 * pad;
        return {{r.x + pad, r.y + pad, side, side},
                {r.x + side + 2 * pad, r.y, r.width - side - 3 * pad, r.height}};
    }
    const float glyph = r.height * 0.58f;
    return {{r.x + pad, r.y + pad, r.width - 2 * pad, glyph - pad},
            {r.x + pad * 0.5f, r.y + glyph, r.width - pad, r.height - glyph}};
}

// The lines `text` breaks into at `wrap` pixels wide, each without the spaces it broke at.
std::vector<std::string_view> wrappedLines(ImFont* font, float size, float wrap, std::string_view text) {
    std::vector<std::string_view> lines;
    const float scale = size / font->FontSize;
    const char* end = text.data() + text.size();
    for (const char* at = text.data(); at < end;) {
        const char* stop = font->CalcWordWrapPositionA(scale, at, end, wrap);
        if (stop <= at) stop = at + 1;
        std::string_view line(at, static_cast<std::size_t>(stop - at));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.remove_suffix(1);
        lines.push_back(line);
        at = stop;
        while (at < end && (*at == ' ' || *at == '\n')) ++at;
    }
    return lines;
}

// How words are drawn: white with a soft shadow for reading them over the scene, or dark ink
// without one on a light ground.
enum class Ink { OverScene, OnLight };

// Text centred in a rectangle, wrapped to its width line by line; the box it took.
PixelRect centredText(ImFont* font, float size, const PixelRect& rect, std::string_view text,
                      Ink ink = Ink::OverScene) {
    if (text.empty()) return {};
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const std::vector<std::string_view> lines =
        wrappedLines(font, size, std::max(rect.width, size), text);
    const float lineHeight = font->CalcTextSizeA(size, FLT_MAX, 0, "A").y;
    const float height = lineHeight * static_cast<float>(lines.size());
    const float shadow = std::max(1.0f, size / 18);
    float top = rect.y + (rect.height - height) * 0.5f;
    float left = rect.x + rect.width, right = rect.x;
    for (const std::string_view line : lines) {
        const char* begin = line.data();
        const char* end = begin + line.size();
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0, begin, end).x;
        const float x = rect.x + (rect.width - width) * 0.5f;
        if (ink == Ink::OnLight) {
            draw->AddText(font, size, {x, top}, theme::kDarkText, begin, end);
        } else {
            draw->AddText(font, size, {x + shadow, top + shadow}, theme::kTextShadow, begin, end);
            draw->AddText(font, size, {x, top}, theme::kText, begin, end);
        }
        left = std::min(left, x);
        right = std::max(right, x + width);
        top += lineHeight;
    }
    return {left, rect.y + (rect.height - height) * 0.5f, std::max(right - left, 0.0f), height};
}

// A label written on a light picture of its own or of its parent's (a price tag) takes dark ink.
Ink inkOf(const UiItem& item) {
    const auto light = [](const Object* object) {
        const Image* image = object ? object->get<Image>() : nullptr;
        return image && spriteLook(image->sprite()).lightGround();
    };
    return light(item.object) || light(item.object->parent()) ? Ink::OnLight : Ink::OverScene;
}

bool within(const Object& object, const Object& ancestor) {
    for (const Object* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A panel's ground drawn later over an item's middle hides it from sight, pointer and focus:
// what lies under an open panel is not there for the player. A panel's own children and the
// item's own pieces stay.
std::vector<bool> buriedItems(std::span<const UiItem> items) {
    std::vector<bool> buried(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PixelRect& r = items[i].rect;
        const float x = r.x + r.width * 0.5f, y = r.y + r.height * 0.5f;
        for (std::size_t j = i + 1; j < items.size() && !buried[i]; ++j) {
            const UiItem& cover = items[j];
            if (!backdrop(cover)) continue;
            if (within(*cover.object, *items[i].object) || within(*items[i].object, *cover.object))
                continue;
            const PixelRect& c = cover.rect;
            buried[i] = x >= c.x && x <= c.x + c.width && y >= c.y && y <= c.y + c.height;
        }
    }
    return buried;
}

bool fills(const PixelRect& r, float width, float height) {
    constexpr float kSlack = 0.5f;
    return r.x <= kSlack && r.y <= kSlack && r.x + r.width >= width - kSlack &&
           r.y + r.height >= height - kSlack;
}

// The last panel's ground that fills the window: what comes before it is not seen.
std::optional<std::size_t> windowFill(std::span<const UiItem> items, float width, float height) {
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (backdrop(items[i]) && fills(items[i].rect, width, height))
            last = i;
    return last;
}

bool navigationShown() { return ImGui::GetIO().NavVisible; }

int resizeBuffer(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* buffer = static_cast<std::vector<char>*>(data->UserData);
        buffer->resize(static_cast<std::size_t>(data->BufSize));
        data->Buf = buffer->data();
    }
    return 0;
}

// Makes widgets of ImGui's own drawing fill the item's height at its text size.
class WidgetSizing {
public:
    WidgetSizing(const UiItem& item, ImFont* font) {
        ImGui::PushFont(font);
        ImGui::SetWindowFontScale(item.fontSize / font->FontSize);
        const float padding = std::max((item.rect.height - item.fontSize) * 0.5f, 2.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {item.fontSize * 0.4f, padding});
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, rounding(item));
        ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, item.rect.height * 0.6f);
        ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, rounding(item));
        ImGui::SetCursorScreenPos(topLeft(item.rect));
        ImGui::SetNextItemWidth(item.rect.width);
    }
    WidgetSizing(const WidgetSizing&) = delete;
    WidgetSizing& operator=(const WidgetSizing&) = delete;
    ~WidgetSizing() {
        ImGui::PopStyleVar(4);
        ImGui::SetWindowFontScale(1);
        ImGui::PopFont();
    }
};

}  // namespace

void InterfacePainter::paint(std::span<const UiItem> items, ImFont* font) {
    actions_.clear();
    texts_.clear();
    const std::vector<bool> buried = buriedItems(items);
    // A ground filling the window is the window's own fill, cleared before the interface;
    // nothing before it would be seen.
    const ImVec2 window = ImGui::GetIO().DisplaySize;
    const std::optional<std::size_t> fill = windowFill(items, window.x, window.y);
    for (std::size_t i = fill.value_or(0); i < items.size(); ++i) {
        if (buried[i]) continue;
        const UiItem& item = items[i];
        ImGui::PushID(item.object->path().c_str());
        // A button draws its own picture, in the state it is in.
        if (item.image && !item.button && i != fill) paintImage(item);
        if (item.button) paintButton(item, font);
        else if (item.label) paintLabel(item, font);
        if (item.slider) paintSlider(item, font);
        if (item.inputField) paintInputField(item, font);
        ImGui::PopID();
    }
    pointerOnControl_ = ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive();
}

bool InterfacePainter::coversWindow(std::span<const UiItem> items, float width, float height) {
    return windowFill(items, width, height).has_value();
}

int InterfacePainter::apply() {
    // An action may load a scene or destroy objects; the list is ours alone by now.
    std::vector<std::function<void()>> actions = std::move(actions_);
    actions_.clear();
    for (const auto& action : actions) action();
    return std::exchange(presses_, 0);
}

void InterfacePainter::paintImage(const UiItem& item) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const SpriteLook look = spriteLook(item.image->sprite());
    const ImVec2 min = topLeft(item.rect), max = bottomRight(item.rect);
    switch (look.glyph) {
    case Glyph::Backdrop:
        draw->AddRectFilled(min, max, theme::kPanel, rounding(item));
        draw->AddRect(min, max, theme::kPanelEdge, rounding(item), 0, std::max(1.0f, item.fontSize / 14));
        return;
    case Glyph::Dim: draw->AddRectFilled(min, max, theme::kDim); return;
    case Glyph::Highlight:
        draw->AddRect(min, max, theme::kFocus, rounding(item) * 2, 0, std::max(2.0f, item.fontSize / 6));
        return;
    case Glyph::Portrait:
    case Glyph::Lock:
    case Glyph::Coin: GlyphPainter::paint(*draw, look, min, max); return;
    case Glyph::PriceTag: GlyphPainter::paintTag(*draw, min, max); return;
    default: break;
    }
    // A notice: a card in the colour of what it says, its sign beside or above the words.
    const bool words = hasText(item);
    if (words || look.glyph == Glyph::None) {
        draw->AddRectFilled(min, max, theme::toneColour(look.tone), rounding(item));
        draw->AddRect(min, max, theme::kPanelEdge, rounding(item), 0, std::max(1.0f, item.fontSize / 14));
    }
    const Areas areas = areasOf(item, words);
    GlyphPainter::paint(*draw, look, topLeft(areas.glyph), bottomRight(areas.glyph));
}

PixelRect InterfacePainter::textArea(const UiItem& item) {
    if (!item.image || !spriteLook(item.image->sprite()).symbol()) return item.rect;
    return areasOf(item, true).text;
}

void InterfacePainter::paintLabel(const UiItem& item, ImFont* font) {
    const std::string& text = item.label->text();
    const PixelRect box = centredText(font, item.fontSize, textArea(item), text, inkOf(item));
    if (!text.empty()) texts_.push_back({item.object, text, box});
}

void InterfacePainter::paintButton(const UiItem& item, ImFont* font) {
    const bool usable = item.button->interactable();
    ImGui::SetCursorScreenPos(topLeft(item.rect));
    const ImVec2 size{std::max(item.rect.width, 1.0f), std::max(item.rect.height, 1.0f)};
    if (!usable) ImGui::BeginDisabled();
    const bool pressed = ImGui::InvisibleButton("button", size);
    if (!usable) ImGui::EndDisabled();
    const ImU32 fill = !usable                   ? theme::kButtonOff
                       : ImGui::IsItemActive()  ? theme::kButtonHeld
                       : ImGui::IsItemHovered() ? theme::kButtonHovered
                                                : theme::kButton;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const SpriteLook look = item.image ? spriteLook(item.image->sprite()) : SpriteLook{};
    // A button that is a picture (a portrait) shows the picture; the colour only marks its
    // state. A symbol sits on the button's own colour.
    if (look.glyph == Glyph::Portrait) {
        GlyphPainter::paint(*draw, look, topLeft(item.rect), bottomRight(item.rect));
        if (ImGui::IsItemHovered() || ImGui::IsItemActive())
            draw->AddRectFilled(topLeft(item.rect), bottomRight(item.rect),
                                IM_COL32(255, 255, 255, 40), rounding(item));
    } else {
        draw->AddRectFilled(topLeft(item.rect), bottomRight(item.rect), fill, rounding(item));
        if (look.symbol()) {
            const Areas areas = areasOf(item, hasText(item));
            GlyphPainter::paint(*draw, look, topLeft(areas.glyph), bottomRight(areas.glyph));
        }
    }
    if (ImGui::IsItemFocused() && navigationShown())
        draw->AddRect(topLeft(item.rect), bottomRight(item.rect), theme::kFocus, rounding(item), 0,
                      std::max(2.0f, item.fontSize / 8));
    if (item.label) paintLabel(item, font);
    if (pressed && usable) {
        ++presses_;
        actions_.push_back([control = ObjectRef(item.object)] {
            if (Object* o = control.get()) Button::pressAll(*o);
        });
    }
}

void InterfacePainter::paintSlider(const UiItem& item, ImFont* font) {
    const WidgetSizing sizing(item, font);
    float value = item.slider->value();
    const bool changed = ImGui::SliderFloat("##slider", &value, 0, 1, "");
    const ComponentRef<Slider> slider(item.slider);
    // The click that takes hold may move the slider too; whoever follows it hears first.
    if (ImGui::IsItemActivated())
        actions_.push_back([slider] {
            if (Slider* s = slider.get()) s->grab();
        });
    if (changed)
        actions_.push_back([slider, value] {
            if (Slider* s = slider.get()) s->setValue(value);
        });
}

void InterfacePainter::paintInputField(const UiItem& item, ImFont* font) {
    const WidgetSizing sizing(item, font);
    const std::string& current = item.inputField->text();
    std::vector<char> buffer(current.begin(), current.end());
    buffer.push_back('\0');
    const bool changed = ImGui::InputText("##text", buffer.data(), buffer.size(),
                                          ImGuiInputTextFlags_CallbackResize, &resizeBuffer,
                                          &buffer);
    const ComponentRef<InputField> field(item.inputField);
    if (changed)
        actions_.push_back([field, text = std::string(buffer.data())] {
            if (InputField* f = field.get()) f->type(text);
        });
    // Enter, a click elsewhere or moving the focus away all end the edit.
    if (ImGui::IsItemDeactivated())
        actions_.push_back([field] {
            if (InputField* f = field.get()) f->finishEditing();
        });
}

}  // namespace velorin
