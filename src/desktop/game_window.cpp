#include "desktop/game_window.h"

#include "desktop/gl.h"

namespace velorin {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

Error sdlError(std::string_view what) {
    return Error{std::string(what) + ": " + SDL_GetError()};
}

void requestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

}  // namespace

Result<std::unique_ptr<GameWindow>> GameWindow::open(const WindowSettings& settings) {
    std::unique_ptr<GameWindow> window(new GameWindow());
    if (SDL_InitSubSystem(kSubsystems) != 0) return sdlError("cannot start the display");
    window->sdlStarted_ = true;
    requestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ = SDL_CreateWindow("Velorin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.size.width, settings.size.height, flags);
    if (!window->window_) return sdlError("cannot open the game window");
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return sdlError("cannot get an OpenGL 3.3 core context");
    // Adaptive sync where the driver has it, else plain vsync; neither is fatal.
    if (settings.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return window;
}

GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
}

WindowSize GameWindow::drawableSize() const {
    WindowSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void GameWindow::swap() const { SDL_GL_SwapWindow(window_); }

std::string GameWindow::rendererName() const {
    return glString(GL_RENDERER) + ", OpenGL " + glString(GL_VERSION);
}

}  // namespace velorin
