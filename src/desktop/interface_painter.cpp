#include "desktop/interface_painter.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/engine/object.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/ui.h"

namespace velorin {

namespace {

constexpr ImU32 kText = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kTextShadow = IM_COL32(0, 0, 0, 160);
constexpr ImU32 kPanel = IM_COL32(22, 30, 44, 215);
constexpr ImU32 kButton = IM_COL32(34, 112, 204, 240);
constexpr ImU32 kButtonHovered = IM_COL32(64, 140, 230, 245);
constexpr ImU32 kButtonHeld = IM_COL32(24, 84, 160, 250);
constexpr ImU32 kButtonOff = IM_COL32(96, 100, 108, 220);
constexpr ImU32 kFocus = IM_COL32(255, 214, 64, 255);

ImVec2 topLeft(const PixelRect& r) { return {r.x, r.y}; }
ImVec2 bottomRight(const PixelRect& r) { return {r.x + r.width, r.y + r.height}; }
float rounding(const UiItem& item) { return std::min(item.rect.height * 0.25f, item.fontSize * 0.4f); }

// Sprites that only give a panel its ground.
constexpr std::string_view kBackdrops[] = {"panel",    "dialog",  "menu",     "modes",
                                           "levels",   "settings", "profile", "controls",
                                           "loading"};

bool backdrop(std::string_view sprite) {
    return sprite.empty() || std::find(std::begin(kBackdrops), std::end(kBackdrops), sprite) !=
                                 std::end(kBackdrops);
}

// A named sprite has no picture file; it shows as a panel with a tint of its own name.
ImU32 spriteColour(std::string_view sprite) {
    if (backdrop(sprite)) return kPanel;
    if (sprite == "overlay_dim") return IM_COL32(0, 0, 0, 140);
    if (sprite == "highlight") return IM_COL32(255, 255, 255, 60);
    const std::size_t hash = std::hash<std::string_view>{}(sprite);
    const ImVec4 tint = ImColor::HSV(static_cast<float>(hash % 360) / 360.0f, 0.45f, 0.75f);
    return ImGui::GetColorU32(ImVec4(tint.x, tint.y, tint.z, 0.92f));
}

// Text centred in a rectangle, wrapped to its width, with a soft shadow for reading it over
// the scene.
void centredText(ImFont* font, float size, const PixelRect& rect, std::string_view text) {
    if (text.empty()) return;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float wrap = std::max(rect.width, size);
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    const ImVec2 at{rect.x + (rect.width - extent.x) * 0.5f,
                    rect.y + (rect.height - extent.y) * 0.5f};
    const float shadow = std::max(1.0f, size / 18);
    draw->AddText(font, size, {at.x + shadow, at.y + shadow}, kTextShadow, begin, end, wrap);
    draw->AddText(font, size, at, kText, begin, end, wrap);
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
            if (!cover.image || !backdrop(cover.image->sprite())) continue;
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
        if (items[i].image && backdrop(items[i].image->sprite()) &&
            fills(items[i].rect, width, height))
            last = i;
    return last;
}

bool navigationShown() { return !GImGui->NavDisableHighlight; }

// A button without a caption of its own shows its object's name, so that it says what it does.
bool captionedByChild(const Object& button) {
    return std::any_of(button.children().begin(), button.children().end(), [](const Object* c) {
        const Label* label = c->get<Label>();
        return label && label->active();
    });
}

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
    const std::vector<bool> buried = buriedItems(items);
    // A ground filling the window is the window's own fill, cleared before the interface;
    // nothing before it would be seen.
    const ImVec2 window = ImGui::GetIO().DisplaySize;
    const std::optional<std::size_t> fill = windowFill(items, window.x, window.y);
    for (std::size_t i = fill.value_or(0); i < items.size(); ++i) {
        if (buried[i]) continue;
        const UiItem& item = items[i];
        ImGui::PushID(item.object->path().c_str());
        if (item.image && i != fill) paintImage(item, font);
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

void InterfacePainter::apply() {
    // An action may load a scene or destroy objects; the list is ours alone by now.
    std::vector<std::function<void()>> actions = std::move(actions_);
    actions_.clear();
    for (const auto& action : actions) action();
}

void InterfacePainter::paintImage(const UiItem& item, ImFont* font) {
    const std::string& sprite = item.image->sprite();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(topLeft(item.rect), bottomRight(item.rect), spriteColour(sprite),
                        rounding(item));
    // What the picture would show, named small in its corner, unless a caption says it.
    if (item.label || backdrop(sprite) || sprite == "overlay_dim" || sprite == "highlight") return;
    const std::string_view name = std::string_view(sprite).substr(0, sprite.find('.'));
    const float size = std::max(10.0f, item.fontSize * 0.5f);
    draw->AddText(font, size, {item.rect.x + size * 0.4f, item.rect.y + size * 0.2f},
                  IM_COL32(255, 255, 255, 200), name.data(), name.data() + name.size());
}

void InterfacePainter::paintLabel(const UiItem& item, ImFont* font) {
    centredText(font, item.fontSize, item.rect, item.label->text());
}

void InterfacePainter::paintButton(const UiItem& item, ImFont* font) {
    const bool usable = item.button->interactable();
    ImGui::SetCursorScreenPos(topLeft(item.rect));
    const ImVec2 size{std::max(item.rect.width, 1.0f), std::max(item.rect.height, 1.0f)};
    if (!usable) ImGui::BeginDisabled();
    const bool pressed = ImGui::InvisibleButton("button", size);
    if (!usable) ImGui::EndDisabled();
    const ImU32 fill = !usable                   ? kButtonOff
                       : ImGui::IsItemActive()  ? kButtonHeld
                       : ImGui::IsItemHovered() ? kButtonHovered
                                                : kButton;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // A button with a picture of its own shows the picture; the colour only marks its state.
    if (!item.image)
        draw->AddRectFilled(topLeft(item.rect), bottomRight(item.rect), fill, rounding(item));
    else if (ImGui::IsItemHovered() || ImGui::IsItemActive())
        draw->AddRectFilled(topLeft(item.rect), bottomRight(item.rect),
                            IM_COL32(255, 255, 255, 40), rounding(item));
    if (ImGui::IsItemFocused() && navigationShown())
        draw->AddRect(topLeft(item.rect), bottomRight(item.rect), kFocus, rounding(item), 0,
                      std::max(2.0f, item.fontSize / 8));
    if (item.label)
        centredText(font, item.fontSize, item.rect, item.label->text());
    else if (!captionedByChild(*item.object))
        centredText(font, item.fontSize * 0.7f, item.rect, item.object->name());
    if (pressed && usable)
        actions_.push_back([control = ObjectRef(item.object)] {
            if (Object* o = control.get()) Button::pressAll(*o);
        });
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
