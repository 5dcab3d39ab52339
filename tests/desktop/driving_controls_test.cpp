/*
 * Feeds hand-made SDL events to the driving controls and checks which driving keys they report as
 * held.
 */
#include "desktop/driving_controls.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

// Only the type and the scancode are set; the rest stays zero.
SDL_Event keyEvent(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    return event;
}

TEST(DrivingControls, ArrowsAndLettersAreHeldFromTheirPressToTheirRelease) {
    DrivingControls controls;
    controls.handle(keyEvent(SDL_SCANCODE_UP, true));
    controls.handle(keyEvent(SDL_SCANCODE_D, true));
    controls.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    controls.handle(keyEvent(SDL_SCANCODE_Q, true));
    EXPECT_TRUE(controls.keys().ahead);
    EXPECT_TRUE(controls.keys().right);
    EXPECT_TRUE(controls.keys().handBrake);
    EXPECT_FALSE(controls.keys().left || controls.keys().back) << "other keys drive nothing";

    controls.handle(keyEvent(SDL_SCANCODE_UP, false));
    // The up arrow and W both mean ahead, and each is followed by its own press and release.
    controls.handle(keyEvent(SDL_SCANCODE_W, true));
    controls.handle(keyEvent(SDL_SCANCODE_D, false));
    EXPECT_TRUE(controls.keys().ahead) << "W drives on after the up arrow is let go";
    EXPECT_FALSE(controls.keys().right);
}

TEST(DrivingControls, LosingTheWindowLetsGoOfEveryKey) {
    DrivingControls controls;
    controls.handle(keyEvent(SDL_SCANCODE_UP, true));
    controls.handle(keyEvent(SDL_SCANCODE_LEFT, true));
    // Once another window has the focus, the releases of keys still down go there and not to the
    // game. Without this event the car would drive on with nobody at the keys.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    controls.handle(lost);
    EXPECT_FALSE(controls.keys().ahead || controls.keys().left);
}

}  // namespace
}  // namespace velorin
