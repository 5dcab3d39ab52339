#pragma once

#include <memory>
#include <string>

#include <SDL.h>
#include <imgui.h>

#include "app/replay_player.h"
#include "desktop/game_window.h"
#include "desktop/viewpoint.h"

namespace velorin {

class SceneRenderer;

/// A lesson watched again in the window: the chase view with a translucent ghost driving the
/// lesson as the route autopilot does when it keeps every rule, a top-down view beside it,
/// and the controls below: play and pause, 5 s back and on, the speed, and a timeline with a
/// mark at each mistake that jumps to it. Keys: space plays and pauses, the arrows go 5 s
/// back and on, 1 to 4 choose the speed, G hides and shows the ghost, Esc closes it.
class ReplayView {
public:
    /// The speeds offered, times real time.
    static constexpr float kSpeeds[] = {0.5f, 1.0f, 2.0f, 4.0f};
    /// How long before a mistake a jump to its mark lands, so that it is seen coming.
    static constexpr double kLeadIn = 2.0;
    /// How long a mistake's reason stays over the chase view, as its line did in the lesson.
    static constexpr double kReasonSeconds = 4.0;

    /// Shows `player`'s lesson from its start, playing at 1x.
    explicit ReplayView(std::unique_ptr<ReplayPlayer> player);

    /// Plays on by `seconds` of real time at the chosen speed.
    void advance(double seconds);
    /// Goes to `seconds` from the lesson's start.
    void seek(double seconds);
    /// Takes the keys that work the replay; true when the event was one of them, which is then
    /// the replay's alone.
    bool handle(const SDL_Event& event);
    /// Draws both views of the scene into the window's picture of `size`, laid out on a window
    /// of `width` by `height` points.
    void drawViews(SceneRenderer& renderer, WindowSize size, float width, float height);
    /// Paints the controls and the ghost inside the present interface frame; false once the
    /// player closed the replay.
    bool paint(ImFont* font, float width, float height);

    /// A part of the window, in points from its top left.
    struct Area {
        float x, y, width, height;
    };
    /// Where the views and controls lie on a window of `width` by `height` points.
    struct Layout {
        Area chase, above, timeline, buttons;
    };
    static Layout layout(float width, float height);

    bool playing() const { return playing_; }
    bool ghostShown() const { return ghostShown_; }
    float speed() const { return kSpeeds[speed_]; }
    const ReplayPlayer& player() const { return *player_; }
    /// Milliseconds the last jump took (a jump back plays the lesson again from its start).
    double lastSeekMilliseconds() const { return lastSeekMs_; }

private:
    Viewpoint topDown() const;
    void paintGhost(ImDrawList& draw, const Area& area, const Viewpoint& view) const;
    void paintReason(ImDrawList& draw, ImFont* font, const Area& area) const;
    void paintTimeline(ImDrawList& draw, ImFont* font, const Area& area);
    void paintButtons(ImDrawList& draw, ImFont* font, const Area& area);
    bool button(ImDrawList& draw, ImFont* font, const char* id, ImVec2 at, ImVec2 size,
                const std::string& text, bool chosen);

    std::unique_ptr<ReplayPlayer> player_;
    bool playing_ = true;
    bool ghostShown_ = true;
    bool open_ = true;
    std::size_t speed_ = 1;
    double lastSeekMs_ = 0;
    // The view of the scene's own camera, as last drawn, for the ghost's outline.
    Viewpoint chaseView_;
};

}  // namespace velorin
