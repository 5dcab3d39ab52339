#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>

#include "desktop/advert_painter.h"
#include "desktop/audio_output.h"
#include "desktop/driving_controls.h"
#include "desktop/game_window.h"
#include "desktop/imgui_layer.h"
#include "desktop/interface_painter.h"
#include "desktop/picture.h"
#include "desktop/replay_view.h"
#include "desktop/scene_renderer.h"
#include "game/progress/control_bindings.h"

struct ImVec2;

namespace velorin {

class Engine;

/// The game in a window: what draws the engine's scene and interface, plays its sound and
/// feeds it the player's input, for one engine and one window.
class DesktopSession {
public:
    /// A session on `engine` in `window` (both outliving it); problems are told on `err`. The
    /// error says what the graphics driver could not do.
    static Result<std::unique_ptr<DesktopSession>> create(Engine& engine, GameWindow& window,
                                                          std::ostream& err);
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession();

    /// Runs what the player did to the interface in the last frame, handles the window's
    /// events and feeds this frame's driving to the engine; false once the window was closed.
    bool handleEvents();
    /// Drops the window's pending events: a scripted run takes no player input.
    void drainEvents();
    /// Draws the scene and the interface as they are now and shows the frame.
    void present();
    /// Draws the frame without showing it yet, and passes the audio state on.
    void draw();
    /// The frame drawn last, before it is shown.
    Picture capture() const;
    /// Shows the frame drawn last.
    void show();
    /// The interface's painter, as it painted the last frame.
    const InterfacePainter& painter() const { return painter_; }
    /// How much larger than the window alone would make it the interface is drawn now.
    float interfaceSize();
    /// The house cards that the advert places show.
    void setHouseCards(HouseCards cards) { adverts_.setCards(std::move(cards)); }
    /// What the advert places show.
    const AdvertPainter& advertPainter() const { return adverts_; }
    /// Tells `err` of the authoring errors reported since the last call, one line each.
    void reportNewErrors();

    /// What plays the lesson being played again, or why it cannot.
    using ReplaySource = std::function<Result<std::unique_ptr<ReplayPlayer>>()>;
    /// Lets the game's Replay open a replay from `source`; without one it opens none.
    void setReplaySource(ReplaySource source) { replaySource_ = std::move(source); }
    /// The replay being watched instead of the game, or null.
    ReplayView* replay() { return replay_.get(); }

private:
    DesktopSession(Engine& engine, GameWindow& window, std::ostream& err,
                   std::unique_ptr<SceneRenderer> renderer, std::unique_ptr<ImGuiLayer> imgui);
    void drawInterface(std::span<const UiItem> items);
    bool rebinding(const SDL_Event& event);
    void giveCommand(const SDL_Event& event);
    void followDriverView();
    void paintDashboard(ImVec2 size);
    void openReplayWhenAsked();
    void drawReplay(float width, float height);

    Engine* engine_;
    GameWindow* window_;
    std::ostream* err_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<ImGuiLayer> imgui_;
    InterfacePainter painter_;
    AdvertPainter adverts_;
    DrivingControls controls_;
    ControlBindings bindings_;
    AudioOutput audio_;
    std::size_t errorsTold_ = 0;
    ReplaySource replaySource_;
    std::unique_ptr<ReplayView> replay_;
};

}  // namespace velorin
