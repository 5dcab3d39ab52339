#include "desktop/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <span>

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

// A placed area that rectless children stack in, and the scale its pieces are drawn at.
struct Area {
    PixelRect rect;
    float fontSize;
    float nextTop;
    const Button* button;
    float scale;
};

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

bool touchable(const UiItem& item) { return item.button || item.controlPad; }

// True when the object or one above it is a notice that keeps clear of the controls.
bool insideKeptClear(const Object& object) {
    for (const Object* at = &object; at; at = at->parent())
        if (const ScreenRect* rect = at->get<ScreenRect>(); rect && rect->keepClear()) return true;
    return false;
}

class Placer {
public:
    // `controls` are the buttons and pads that notices keep clear of; none for the first pass.
    Placer(float width, float height, float size, std::span<const PixelRect> controls)
        : grow_(size > 1), controls_(controls) {
        const float scale = std::min(width / ScreenRect::kReferenceWidth,
                                     height / ScreenRect::kReferenceHeight);
        smallest_ = scale * kSmallestNotice;
        const float sized = scale * size;
        screen_ = {{0, 0, width, height}, UiLayout::kDefaultFontSize * sized, 0, nullptr, sized};
    }

    void visit(Object& object, Area& area) {
        if (!object.active()) return;
        const ScreenRect* rect = activeOn<ScreenRect>(object);
        if (rect && rect->check() && rect->keepClear() && !controls_.empty()) {
            placeClear(object, area);
            return;
        }
        UiItem item;
        item.object = &object;
        item.image = activeOn<Image>(object);
        item.label = activeOn<Label>(object);
        item.button = activeOn<Button>(object);
        item.slider = activeOn<Slider>(object);
        item.inputField = activeOn<InputField>(object);
        item.controlPad = activeOn<ControlPad>(object);
        Area own = area;
        if (rect && rect->check()) {
            own.rect = placed(*rect, area);
            own.fontSize = rect->fontSize() > 0 ? rect->fontSize() * own.scale : area.fontSize;
        } else if (isInterface(item)) {
            own.rect = flowed(item, area);
        }
        own.nextTop = own.rect.y + kFlowGap * own.scale;
        if (item.button) own.button = item.button;
        item.rect = own.rect;
        item.fontSize = own.fontSize;
        if (isInterface(item)) items_.push_back(item);
        for (Object* child : object.children()) visit(*child, rect || isInterface(item) ? own : area);
    }

    Area& screen() { return screen_; }
    std::vector<UiItem> take() { return std::move(items_); }

private:
    // A notice is not drawn below this share of the size the window alone gives it.
    static constexpr float kSmallestNotice = 0.5f;
    static constexpr float kShrinkStep = 0.95f;

    template <class T>
    static T* activeOn(const Object& object) {
        T* component = object.get<T>();
        return component && component->active() ? component : nullptr;
    }

    // A notice and what lies under it, at the largest scale up to the area's at which none of
    // their pieces covers a control.
    void placeClear(Object& object, const Area& area) {
        const std::size_t first = items_.size();
        const float floor = std::min(smallest_, area.scale);
        for (float scale = area.scale;; scale = std::max(scale * kShrinkStep, floor)) {
            items_.resize(first);
            Area at = area;
            at.scale = scale;
            const std::span<const PixelRect> controls = controls_;
            controls_ = {};
            visit(object, at);
            controls_ = controls;
            if (scale <= floor || clear(first)) return;
        }
    }

    bool clear(std::size_t first) const {
        for (std::size_t i = first; i < items_.size(); ++i)
            for (const PixelRect& control : controls_)
                if (overlaps(items_[i].rect, control)) return false;
        return true;
    }

    PixelRect placed(const ScreenRect& rect, const Area& parent) const {
        const AnchorPoint at = pointOf(rect.anchor().value());
        const PixelRect& room = parent.rect;
        const float width = rect.width() > 0 ? fit(rect.width() * parent.scale, room.width) : room.width;
        const float height = rect.height() > 0 ? fit(rect.height() * parent.scale, room.height) : room.height;
        return {room.x + at.across * (room.width - width) + rect.x() * parent.scale,
                room.y + at.down * (room.height - height) + rect.y() * parent.scale, width, height};
    }

    PixelRect flowed(const UiItem& item, Area& area) const {
        // A button's caption fills the button.
        if (area.button && !item.button && !item.slider && !item.inputField) return area.rect;
        const float gap = kFlowGap * area.scale;
        const PixelRect rect{area.rect.x + gap, area.nextTop, std::max(area.rect.width - 2 * gap, 0.0f),
                             flowHeight(item) * area.scale};
        area.nextTop += rect.height + gap;
        return rect;
    }

    // A larger interface keeps each item within the one it sits in (a panel within the window).
    float fit(float wanted, float room) const { return grow_ ? std::min(wanted, room) : wanted; }

    bool grow_;
    float smallest_ = 0;
    std::span<const PixelRect> controls_;
    Area screen_;
    std::vector<UiItem> items_;
};

std::vector<UiItem> placeScene(const Scene& scene, float width, float height, float size,
                               std::span<const PixelRect> controls) {
    Placer placer(width, height, size, controls);
    for (Object* root : scene.roots()) placer.visit(*root, placer.screen());
    return placer.take();
}

}  // namespace

std::vector<UiItem> UiLayout::place(const Scene& scene, float width, float height, float size) {
    const float sized = std::isfinite(size) && size > 0 ? size : 1;
    // The buttons and pads first, where every piece is as large as the size asks; then the
    // notices that keep clear of them.
    std::vector<PixelRect> controls;
    for (const UiItem& item : placeScene(scene, width, height, sized, {}))
        if (touchable(item) && !insideKeptClear(*item.object)) controls.push_back(item.rect);
    return placeScene(scene, width, height, sized, controls);
}

}  // namespace velorin
