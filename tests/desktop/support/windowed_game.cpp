/*
 * Drives a real window and engine for tests by queueing SDL events and running frames that read
 * them. Input takes effect only when a frame runs: `setKey` and `closeWindow` merely queue, while
 * `clickAt`, `tap` and `type` also run the frames they need. Positions come from the current
 * layout, in the same window units as the pointer.
 */
#include "support/windowed_game.h"

#include <imgui.h>

#include <cmath>
#include <cstring>

#include "app/content_root.h"
#include "app/game_wiring.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin::test {

namespace {

void push(SDL_Event event) { SDL_PushEvent(&event); }

}  // namespace

Result<std::unique_ptr<WindowedGame>> WindowedGame::open(WindowSize size, Store store) {
    Result<std::unique_ptr<GameWindow>> window = GameWindow::open({size, false, false});
    if (!window) return window.error();
    // The constructor is private, which rules out `make_unique`. The game must be in its final
    // place before the session is created on its engine, window and problem stream.
    std::unique_ptr<WindowedGame> game(
        new WindowedGame(std::move(store), std::move(window.value())));
    Result<std::unique_ptr<DesktopSession>> session =
        DesktopSession::create(game->engine_, *game->window_, game->problems_);
    if (!session) return session.error();
    game->session_ = std::move(session.value());
    return game;
}

Result<std::unique_ptr<WindowedGame>> WindowedGame::openOnTheGamesContent(WindowSize size, Store store) {
    // The statics are shared by the whole process, so what an earlier test left in them is cleared
    // before the content is opened.
    gameStatics().reset();
    Result<Engine::SceneBuilder> content = openContent(contentRoot(std::nullopt));
    if (!content) return content.error();
    Result<std::unique_ptr<WindowedGame>> game = open(size, std::move(store));
    if (!game) return Error{"the test display did not start: " + game.error().message};
    game.value()->engine().setSceneBuilder(std::move(content.value()));
    return game;
}

WindowedGame::WindowedGame(Store store, std::unique_ptr<GameWindow> window)
    : engine_(std::move(store)), window_(std::move(window)) {}

// Members go in reverse order of declaration, so the session goes before the window, problem
// stream and engine it was created on.
WindowedGame::~WindowedGame() = default;

bool WindowedGame::frame() { return run(nullptr); }

Picture WindowedGame::framePicture() {
    Picture picture;
    run(&picture);
    return picture;
}

// Events come first so that the engine's frame sees this frame's input, and a closed window ends
// it there. The picture is taken after drawing and before showing.
bool WindowedGame::run(Picture* picture) {
    if (!session_->handleEvents()) return false;
    engine_.runFrame();
    session_->draw();
    if (picture) *picture = session_->capture();
    session_->show();
    session_->reportNewErrors();
    return true;
}

std::vector<UiItem> WindowedGame::layout() {
    const Scene* scene = engine_.scene();
    if (!scene) return {};
    int width = 0, height = 0;
    // The size is in window units, not pixels, so a rectangle found here can be clicked without
    // scaling.
    SDL_GetWindowSize(window_->handle(), &width, &height);
    return UiLayout::place(*scene, static_cast<float>(width), static_cast<float>(height),
                           session_->interfaceSize());
}

std::optional<PixelRect> WindowedGame::rectOf(std::string_view path) {
    for (const UiItem& item : layout())
        if (item.object->path() == path) return item.rect;
    return std::nullopt;
}

Uint32 WindowedGame::windowId() const { return SDL_GetWindowID(window_->handle()); }

// Asks the interface rather than SDL, since a click lands where the interface believes the pointer
// is.
bool WindowedGame::pointerAt(int x, int y) const {
    const ImVec2 at = ImGui::GetIO().MousePos;
    return std::abs(at.x - static_cast<float>(x)) < 1 && std::abs(at.y - static_cast<float>(y)) < 1;
}

::testing::AssertionResult WindowedGame::clickAt(int x, int y) {
    SDL_WarpMouseInWindow(window_->handle(), x, y);
    // The display reports the pointer's move in its own time.
    for (int i = 0; i < 100 && !pointerAt(x, y); ++i) {
        // Up to 100 rounds of 5 ms give the move half a second and more to arrive; each needs a
        // frame, because only a frame reads events.
        SDL_Delay(5);
        frame();
    }
    if (!pointerAt(x, y)) {
        const ImVec2 at = ImGui::GetIO().MousePos;
        const bool focused = SDL_GetWindowFlags(window_->handle()) & SDL_WINDOW_INPUT_FOCUS;
        const char* driver = SDL_GetCurrentVideoDriver();
        return ::testing::AssertionFailure()
               << "the pointer never reached " << x << ", " << y << "; the interface saw it at "
               << at.x << ", " << at.y << (focused ? "" : ", the window without the focus")
               << ", on SDL's " << (driver ? driver : "unknown") << " video driver";
    }
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    down.button.clicks = 1;
    down.button.x = x;
    down.button.y = y;
    down.button.windowID = windowId();
    push(down);
    // The press gets a frame of its own, so the interface sees the button held before it sees it
    // released.
    frame();
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.state = SDL_RELEASED;
    push(up);
    // The first frame reads the release; the others let what it set off show before the test
    // looks.
    for (int i = 0; i < 3; ++i) frame();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowedGame::click(std::string_view path) {
    const std::optional<PixelRect> rect = rectOf(path);
    if (!rect) return ::testing::AssertionFailure() << path << " is not on the window to click";
    return clickAt(static_cast<int>(rect->x + rect->width / 2),
                   static_cast<int>(rect->y + rect->height / 2));
}

// The scancode names the key's place and the keycode follows from the current keyboard layout, so
// both are filled in as for a real key.
void WindowedGame::setKey(SDL_Scancode code, bool held) {
    SDL_Event event{};
    event.type = held ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.state = held ? SDL_PRESSED : SDL_RELEASED;
    event.key.windowID = windowId();
    push(event);
}

void WindowedGame::tap(SDL_Scancode code) {
    setKey(code, true);
    for (int i = 0; i < 2; ++i) frame();
    setKey(code, false);
    for (int i = 0; i < 2; ++i) frame();
}

void WindowedGame::type(std::string_view text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId();
    // The event holds 32 bytes: at most 31 are copied, and the zeroed event supplies the ending
    // null.
    const std::size_t length = std::min(text.size(), sizeof event.text.text - 1);
    std::memcpy(event.text.text, text.data(), length);
    push(event);
    frame();
}

// The next `frame` reads this and returns false.
void WindowedGame::closeWindow() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

}  // namespace velorin::test
