#pragma once

#include <cstddef>
#include <memory>
#include <ostream>

#include "desktop/game_window.h"
#include "desktop/picture.h"
#include "desktop/scene_renderer.h"

namespace velorin {

class Engine;

/// The game in a window: what draws the engine's scene, hears it and feeds it the player's
/// input, for one engine and one window.
class DesktopSession {
public:
    /// A session on `engine` in `window` (both outliving it); problems are told on `err`. The
    /// error says what the graphics driver could not do.
    static Result<std::unique_ptr<DesktopSession>> create(Engine& engine, GameWindow& window,
                                                          std::ostream& err);
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession();

    /// Handles the window's pending events; false once the player has closed the window.
    bool handleEvents();
    /// Draws the scene and the interface as they are now and shows the frame.
    void present();
    /// Draws the frame without showing it yet.
    void draw();
    /// The frame drawn last, before it is shown.
    Picture capture() const;
    /// Shows the frame drawn last.
    void show();
    /// Tells `err` of the authoring errors reported since the last call, one line each.
    void reportNewErrors();

private:
    DesktopSession(Engine& engine, GameWindow& window, std::ostream& err,
                   std::unique_ptr<SceneRenderer> renderer);

    Engine* engine_;
    GameWindow* window_;
    std::ostream* err_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::size_t errorsTold_ = 0;
};

}  // namespace velorin
