/*
 * Feeds made-up SDL finger events into TouchPoints and asks which places are held. Fingers are
 * told apart by id, so a move or a lift has to carry the id of the press it follows. Each test
 * starts from the fixture's fresh tracker with its window size already set.
 */
#include "desktop/touch_points.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class Touch : public ::testing::Test {
protected:
    // SDL gives finger places as fractions of the window, so the size must be known first: 0.9,
    // 0.9 becomes 900, 450 here.
    void SetUp() override { touch.setWindowSize(1000, 500); }
    bool heldAt(float x, float y) const { return touch.within({x, y}, 50).has_value(); }

    TouchPoints touch;
};

TEST_F(Touch, TwoFingersHoldTwoControlsAtOnce) {
    touch.handle(finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f));  // the throttle
    touch.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.9f));  // steering left
    EXPECT_TRUE(heldAt(900, 450));
    EXPECT_TRUE(heldAt(100, 450));
    EXPECT_FALSE(heldAt(500, 250)) << "nothing under the middle";
    // The answer is the finger's own place, not the point asked about: 110, 440 lies about 14
    // pixels from the finger at 100, 450.
    const auto at = touch.within({110, 440}, 50);
    ASSERT_TRUE(at.has_value());
    EXPECT_FLOAT_EQ(at->x, 100) << "places are in window pixels";
    EXPECT_FLOAT_EQ(at->y, 450);
}

TEST_F(Touch, AFingerSlidesOffAControlAndLiftsAway) {
    touch.handle(finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f));
    touch.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.9f));
    EXPECT_FALSE(heldAt(100, 450)) << "slid off";
    EXPECT_TRUE(heldAt(500, 450));
    touch.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.9f));
    EXPECT_FALSE(heldAt(500, 450)) << "lifted";
}

TEST_F(Touch, LosingTheWindowLiftsEveryFinger) {
    touch.handle(finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f));
    touch.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.9f));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    touch.handle(lost);
    EXPECT_FALSE(heldAt(900, 450) || heldAt(100, 450));
}

}  // namespace
}  // namespace velorin
