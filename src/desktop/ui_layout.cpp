/*
 * Turns a scene's object tree into a flat list of widgets with pixel rectangles and text sizes.
 * UiLayout::place() runs one Placer over the roots, and visit() goes depth first, handing each
 * object the Area it sits in. An object with a usable ScreenRect is anchored in that area; other
 * widgets stack down it and advance its nextTop. Areas therefore travel by reference, and the
 * order of siblings decides where they land.
 */
#include "desktop/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace velorin {

namespace {

// In reference pixels, so it is multiplied by the scale wherever it is used.
constexpr float kFlowGap = 10;

// Where an anchor sits across a span: 0 at the start, 0.5 in the middle, 1 at the end.
struct AnchorPoint {
    float across, down;
};

AnchorPoint pointOf(Anchor anchor) {
    switch (anchor) {
    case Anchor::TopLeft: return {0, 0};
    case Anchor::Top: return {0.5f, 0};
    case Anchor::TopRight: return {1, 0};
    case Anchor::Left: return {0, 0.5f};
    case Anchor::Centre: return {0.5f, 0.5f};
    case Anchor::Right: return {1, 0.5f};
    case Anchor::BottomLeft: return {0, 1};
    case Anchor::Bottom: return {0.5f, 1};
    case Anchor::BottomRight: return {1, 1};
    }
    return {0, 0};
}

// Height, in reference pixels, of a widget that the scene does not place.
float flowHeight(const UiItem& item) {
    if (item.button) return 56;
    if (item.inputField) return 48;
    if (item.slider) return 36;
    if (item.image || item.controlPad) return 120;
    return 40;
}

bool isInterface(const UiItem& item) {
    return item.image || item.label || item.button || item.slider || item.inputField ||
           item.controlPad;
}

// A placed area that rectless children stack in.
struct Area {
    // The button is the closest one above, inherited by nested areas, or null outside any button.
    PixelRect rect;
    float fontSize;
    float nextTop;
    const Button* button;
};

class Placer {
public:
    Placer(float width, float height, float size)
        : scale_(std::min(width / ScreenRect::kReferenceWidth,
                          height / ScreenRect::kReferenceHeight) *
                 size),
          grow_(size > 1) {
        // Widgets stacked straight on the window start flush with its top, while those inside
        // another item start one gap down.
        screen_ = {{0, 0, width, height}, UiLayout::kDefaultFontSize * scale_, 0, nullptr};
    }

    void visit(Object& object, Area& area) {
        // An inactive object hides its whole subtree.
        if (!object.active()) return;
        UiItem item;
        item.object = &object;
        item.image = activeOn<Image>(object);
        item.label = activeOn<Label>(object);
        item.button = activeOn<Button>(object);
        item.slider = activeOn<Slider>(object);
        item.inputField = activeOn<InputField>(object);
        item.controlPad = activeOn<ControlPad>(object);
        const ScreenRect* rect = activeOn<ScreenRect>(object);
        // A copy, so that stacking inside this object does not move the parent's nextTop; text
        // size and button carry over from it.
        Area own = area;
        if (rect && rect->check()) {
            own.rect = placed(*rect, area.rect);
            own.fontSize = rect->fontSize() > 0 ? rect->fontSize() * scale_ : area.fontSize;
        } else if (isInterface(item)) {
            own.rect = flowed(item, area);
        }
        own.nextTop = own.rect.y + kFlowGap * scale_;
        if (item.button) own.button = item.button;
        item.rect = own.rect;
        item.fontSize = own.fontSize;
        // Added before its children are visited, which puts parents first in the list.
        if (isInterface(item)) items_.push_back(item);
        // A plain grouping object passes on its parent's area itself, not a copy, so its children
        // continue the same stack as its siblings.
        for (Object* child : object.children()) visit(*child, rect || isInterface(item) ? own : area);
    }

    Area& screen() { return screen_; }
    std::vector<UiItem> take() { return std::move(items_); }

private:
    template <class T>
    static T* activeOn(const Object& object) {
        T* component = object.get<T>();
        return component && component->active() ? component : nullptr;
    }

    PixelRect placed(const ScreenRect& rect, const PixelRect& parent) const {
        const AnchorPoint at = pointOf(rect.anchor().value());
        // A width or height of zero or less takes the parent's whole extent.
        const float width = rect.width() > 0 ? fit(rect.width() * scale_, parent.width) : parent.width;
        const float height = rect.height() > 0 ? fit(rect.height() * scale_, parent.height) : parent.height;
        // The anchor applies to both boxes: at scale 1, a 200 wide item at TopRight with x = -20
        // in a 1280 wide parent at 0 starts at 1080 - 20 = 1060.
        return {parent.x + at.across * (parent.width - width) + rect.x() * scale_,
                parent.y + at.down * (parent.height - height) + rect.y() * scale_, width,
                height};
    }

    PixelRect flowed(const UiItem& item, Area& area) const {
        // A button's caption fills the button.
        if (area.button && !item.button && !item.slider && !item.inputField) return area.rect;
        const float gap = kFlowGap * scale_;
        const PixelRect rect{area.rect.x + gap, area.nextTop, std::max(area.rect.width - 2 * gap, 0.0f),
                             flowHeight(item) * scale_};
        // At scale 1 in a panel at y = 100, a label takes 110 to 150 and the next widget starts at
        // 160. A button's caption returned earlier and uses no room.
        area.nextTop += rect.height + gap;
        return rect;
    }

    // A larger interface keeps each item within the one it sits in (a panel within the window).
    float fit(float wanted, float room) const { return grow_ ? std::min(wanted, room) : wanted; }

    float scale_;
    bool grow_;
    Area screen_;
    std::vector<UiItem> items_;
};

}  // namespace

std::vector<UiItem> UiLayout::place(const Scene& scene, float width, float height, float size) {
    // A size that is zero, negative or not finite counts as 1.
    Placer placer(width, height, std::isfinite(size) && size > 0 ? size : 1);
    // The roots share one screen area, so unplaced widgets of different roots stack below one
    // another instead of overlapping.
    for (Object* root : scene.roots()) placer.visit(*root, placer.screen());
    return placer.take();
}

}  // namespace velorin
