#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "desktop/ui_layout.h"

struct ImFont;

namespace velorin {
class Object;
}

namespace velorin {

/// Words put on the window: whose they are, what they say and the box they fill.
struct DrawnText {
    const Object* object = nullptr;
    std::string text;
    PixelRect box;
};

/// Draws the interface of a scene with ImGui where the layout places it, and turns what the
/// player does to it (clicks, drags, typing, focus and activation from keys or a gamepad) into
/// the widgets' own operations, run after the interface frame so that the scene never
/// changes while it is being drawn.
class InterfacePainter {
public:
    /// Draws `items` in `font` inside the current ImGui frame, noting the player's actions.
    void paint(std::span<const UiItem> items, ImFont* font);
    /// Runs the actions noted by the last paint: presses, slider moves, typing, ends of edits;
    /// returns how many buttons were pressed.
    int apply();
    /// The colour, red, green and blue from 0 to 1, of a panel's ground that fills the window.
    static constexpr std::array<float, 3> kWindowPanel{42 / 255.0f, 55 / 255.0f, 74 / 255.0f};

    /// True when a panel's ground fills the whole `width`×`height` window: nothing of the scene
    /// would show, so the window is filled with kWindowPanel instead and the panel itself is
    /// not painted again.
    static bool coversWindow(std::span<const UiItem> items, float width, float height);
    /// The words the last paint wrote, in drawing order: what a player reads, and where.
    const std::vector<DrawnText>& texts() const { return texts_; }
    /// True when the pointer was over a control or dragging one in the last paint.
    bool pointerOnControl() const { return pointerOnControl_; }

private:
    void paintImage(const UiItem& item);
    /// Where an item's words go: beside or under its picture when it has one.
    static PixelRect textArea(const UiItem& item);
    void paintLabel(const UiItem& item, ImFont* font);
    void paintButton(const UiItem& item, ImFont* font);
    void paintSlider(const UiItem& item, ImFont* font);
    void paintInputField(const UiItem& item, ImFont* font);

    std::vector<std::function<void()>> actions_;
    int presses_ = 0;
    std::vector<DrawnText> texts_;
    bool pointerOnControl_ = false;
};

}  // namespace velorin
