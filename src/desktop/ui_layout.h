#pragma once

#include <vector>

namespace velorin {

class Button;
class ControlPad;
class Image;
class InputField;
class Label;
class Object;
class Scene;
class Slider;

/// A rectangle in window pixels, from its top-left corner.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// One active piece of the interface, placed on the window: its widgets (null when it has no
/// such component) and its text size in pixels.
struct UiItem {
    Object* object = nullptr;
    PixelRect rect;
    float fontSize = 0;
    Image* image = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    InputField* inputField = nullptr;
    ControlPad* controlPad = nullptr;
};

/// Places the interface of a scene on a window. An object with a screen rectangle sits where
/// it says, relative to its nearest placed ancestor (else the window), in reference pixels of
/// a 1280×720 canvas scaled by the smaller of the window's two ratios. A widget without one
/// stacks below its placed siblings inside that ancestor; a label on or under a button
/// without one fills the button.
class UiLayout {
public:
    /// Text size, in reference pixels, of items that set none.
    static constexpr float kDefaultFontSize = 26;

    /// The active items of `scene` on a window of `width`×`height`, parents before children,
    /// made `size` times as large as the window alone would make them (the player's interface
    /// size); an item larger than the one it sits in is cut down to fit, and a notice that keeps
    /// clear is made smaller, with all it holds, until it covers no button or pad.
    static std::vector<UiItem> place(const Scene& scene, float width, float height,
                                     float size = 1);
};

}  // namespace velorin
