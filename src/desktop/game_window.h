#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/desktop_options.h"
#include "platform/common/result.h"

namespace velorin {

/// How the game window opens.
struct WindowSettings {
    /// The size of a window that is not full screen.
    WindowSize size;
    /// Fill the desktop instead.
    bool fullscreen = false;
    /// Wait for the display between frames; off to measure how fast frames can be drawn.
    bool vsync = true;
};

/// The resizable SDL window with its OpenGL 3.3 core context, current on the calling thread.
/// SDL's video and game-controller parts live as long as it does.
class GameWindow {
public:
    /// Opens the window; the error says what the display or its driver lacks.
    static Result<std::unique_ptr<GameWindow>> open(const WindowSettings& settings);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    /// The SDL window.
    SDL_Window* handle() const { return window_; }
    /// The OpenGL context.
    SDL_GLContext context() const { return context_; }
    /// The size of the picture in pixels (larger than the window's size on dense screens).
    WindowSize drawableSize() const;
    /// Shows the frame just drawn.
    void swap() const;
    /// The OpenGL renderer and version, as the driver names them.
    std::string rendererName() const;

private:
    GameWindow() = default;

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace velorin
