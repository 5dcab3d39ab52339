#include "desktop/game_window.h"

#include <string_view>

#include "desktop/gl.h"

namespace velorin {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
constexpr int kDisplayAttempts = 20;
constexpr Uint32 kDisplayRetryMs = 50;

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

// Video drivers that draw where no one can see the window or reach it with a pointer.
bool unseen(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return name == "offscreen" || name == "dummy";
}

// A busy X server turns connections away for a moment, and SDL then falls back to a driver
// without a screen: the game would run in a window no one sees. The start is tried again,
// and refused if it stays so, unless such a driver was asked for by name.
Status startSdl() {
    const bool askedForUnseen = unseen(SDL_GetHint(SDL_HINT_VIDEODRIVER));
    for (int attempt = 1;; ++attempt) {
        if (SDL_InitSubSystem(kSubsystems) != 0) return sdlError("cannot start the display");
        const char* current = SDL_GetCurrentVideoDriver();
        const std::string driver = current ? current : "";
        if (askedForUnseen || !unseen(driver.c_str())) return {};
        SDL_QuitSubSystem(kSubsystems);
        if (attempt == kDisplayAttempts)
            return Error{"cannot start the display: there is no screen to open the window on "
                         "(only SDL's \"" + driver + "\" video driver would start)"};
        SDL_Delay(kDisplayRetryMs);
    }
}

std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

}  // namespace

Result<std::unique_ptr<GameWindow>> GameWindow::open(const WindowSettings& settings) {
    std::unique_ptr<GameWindow> window(new GameWindow());
    if (const Status started = startSdl(); !started) return started.error();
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
