#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop_session.h"
#include "desktop/game_window.h"
#include "desktop/picture.h"
#include "desktop/ui_layout.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"

namespace velorin::test {

/// An engine with its game window and session, run frame by frame at the engine's fixed frame
/// time as the desktop's game loop runs it. A test's hands reach the game only as window
/// events (pointer, keys, typed text), as a player's would.
class WindowedGame {
public:
    /// Opens a window of `size` on an engine over `store`; the error says what the display
    /// could not do.
    static Result<std::unique_ptr<WindowedGame>> open(WindowSize size,
                                                      Store store = Store::openInMemory());
    /// The same, on the game's own content, its shared statics as a new process has them.
    static Result<std::unique_ptr<WindowedGame>> openOnTheGamesContent(WindowSize size, Store store);
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;
    ~WindowedGame();

    Engine& engine() { return engine_; }
    GameWindow& window() { return *window_; }
    DesktopSession& session() { return *session_; }
    /// What the session told of problems (the display's, the content's).
    std::string problems() const { return problems_.str(); }

    /// One frame: the window's events, the engine, the frame drawn and shown; false, without
    /// running the engine, once the window was closed.
    bool frame();
    /// One frame, and the picture it showed (empty once the window was closed).
    Picture framePicture();
    /// The interface as the player sees it laid out on the window now.
    std::vector<UiItem> layout();
    /// Where the object at `path` is laid out now, or nothing when it is not on the window.
    std::optional<PixelRect> rectOf(std::string_view path);

    /// Moves the pointer to `x`, `y` of the window and clicks the left button there.
    ::testing::AssertionResult clickAt(int x, int y);
    /// Clicks the middle of the object at `path` where the layout shows it.
    ::testing::AssertionResult click(std::string_view path);
    /// Presses or lets go of a key; it stays as left until the next call for it.
    void setKey(SDL_Scancode code, bool held);
    /// Presses a key for two frames and lets it go for two.
    void tap(SDL_Scancode code);
    /// Types `text` (UTF-8, under 32 bytes) into whatever has the keyboard.
    void type(std::string_view text);
    /// Asks the window to close, as its close button or the desktop would.
    void closeWindow();

private:
    WindowedGame(Store store, std::unique_ptr<GameWindow> window);
    bool run(Picture* picture);
    Uint32 windowId() const;
    bool pointerAt(int x, int y) const;

    Engine engine_;
    std::ostringstream problems_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<DesktopSession> session_;
};

}  // namespace velorin::test
