#pragma once

#include <memory>
#include <ostream>

#include <SDL.h>

#include "platform/common/result.h"

struct ImFont;

namespace velorin {

class GameWindow;

/// Dear ImGui on the game window: its context, its SDL2 and OpenGL3 backends and the game's
/// font. One per window.
class ImGuiLayer {
public:
    /// The font the interface is drawn in, loaded at run time.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// The size the font is rasterised at; text is drawn scaled from it.
    static constexpr float kFontPixels = 40;

    /// Starts ImGui on `window`; without the font file it says so once on `err` and uses
    /// ImGui's own.
    static Result<std::unique_ptr<ImGuiLayer>> create(const GameWindow& window, std::ostream& err);
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    /// Passes one window event to ImGui.
    void handle(const SDL_Event& event);
    /// Starts an interface frame.
    void beginFrame();
    /// Draws the interface frame over the scene.
    void endFrame();
    /// The interface font.
    ImFont* font() const { return font_; }
    /// True while the pointer is over (or dragging) a piece of the interface.
    bool wantsPointer() const;
    /// True while a text field takes the keys.
    bool wantsText() const;
    /// Lets keys and gamepad move the focus between controls (off while they drive the car).
    void setNavigation(bool on);

private:
    ImGuiLayer() = default;

    bool sdlBackend_ = false;
    bool glBackend_ = false;
    ImFont* font_ = nullptr;
};

}  // namespace velorin
