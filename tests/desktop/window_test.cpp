// Runs under a real X display (Xvfb in CI): opens the game window, draws fixture scenes and
// checks the captured frames where a player would look.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/advert_painter.h"
#include "platform/adverts/house_cards.h"
#include "desktop/picture.h"
#include "fixtures/fixture_scenes.h"
#include "platform/adverts/adverts.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"
#include "support/picture_checks.h"
#include "support/windowed_game.h"

namespace velorin {
namespace {

// Plain ints rather than the picture's own channel type, so that differences can go negative and
// doubled channels have room.
struct Rgb {
    int r, g, b;
};

// The mean colour of a region given in fractions of the picture.
Rgb meanOf(const Picture& picture, float left, float top, float right, float bottom) {
    long r = 0, g = 0, b = 0, n = 0;
    // The first row and column are rounded down and the far edges are left out: 0 to 0.08 of 720
    // rows reads rows 0 to 57. Fractions must stay within 0 to 1 to keep the reads inside the
    // picture.
    for (int y = static_cast<int>(top * picture.height); y < bottom * picture.height; ++y)
        for (int x = static_cast<int>(left * picture.width); x < right * picture.width; ++x) {
            const Colour c = picture.at(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    // A region too thin to hold a pixel gives black instead of a division by zero.
    if (n == 0) return {0, 0, 0};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The tolerance applies to each channel separately and is inclusive, so one channel that is off by
// more is enough to fail.
bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The ratios ask for a strong hue at varying brightness: 130, 60, 60 passes, while any grey fails
// because no channel is twice another.
bool reddish(Rgb c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool bluish(Rgb c) { return c.b > 80 && c.b > 2 * c.r && c.b > 2 * c.g; }
// Anywhere from the pale haze at the horizon to the deeper blue overhead.
bool skyBlue(Rgb c) { return c.b > 200 && c.b > c.r + 40 && c.g > c.r && c.b > c.g; }

class Window : public ::testing::Test {
protected:
    // Opens a new game for each test but loads no scene; tests do that themselves. A failed
    // assertion here makes GoogleTest skip the test body, so game_ is not used while null.
    void SetUp() override {
        Result<std::unique_ptr<test::WindowedGame>> opened = test::WindowedGame::open({1280, 720});
        ASSERT_TRUE(opened.ok()) << "the test display did not start: " << opened.error().message;
        game_ = std::move(opened.value());
        engine().setSceneBuilder(&fixtures::buildScene);
    }

    Engine& engine() { return game_->engine(); }
    Picture frame() { return game_->framePicture(); }

    std::unique_ptr<test::WindowedGame> game_;
};

// A panel of `sprite` in the middle of the screen, `width`×`height` reference pixels.
ScreenRect& centredPanel(Scene& scene, const char* name, float width, float height,
                         const char* sprite) {
    Object& panel = scene.create(name);
    auto& rect = panel.add<ScreenRect>();
    fixtures::setField(rect, "anchor", std::string("centre"));
    fixtures::setField(rect, "width", width);
    fixtures::setField(rect, "height", height);
    fixtures::setField(panel.add<Image>(), "sprite", std::string(sprite));
    // Callers use the returned rect to resize the panel later, or to reach its object and hide it.
    return rect;
}

TEST_F(Window, TheStreetIsSeenThroughItsCameraUnderTheSky) {
    ASSERT_TRUE(engine().loadSceneNow("street").ok());
    const Picture picture = frame();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    const Rgb sky = meanOf(picture, 0.0f, 0.0f, 1.0f, 0.08f);
    EXPECT_TRUE(skyBlue(sky)) << "sky " << sky;
    const Rgb ahead = meanOf(picture, 0.47f, 0.4f, 0.53f, 0.5f);
    EXPECT_TRUE(reddish(ahead)) << "the red box ahead " << ahead;
    const Rgb road = meanOf(picture, 0.45f, 0.9f, 0.55f, 1.0f);
    EXPECT_TRUE(near(road, {58, 58, 62}, 40)) << "road " << road;
    const Rgb verge = meanOf(picture, 0.0f, 0.5f, 0.1f, 0.6f);
    EXPECT_GT(verge.g, verge.r + 20) << "grass " << verge;
    EXPECT_EQ(game_->problems(), "");
}

TEST_F(Window, ShowingAHigherCameraTurnsTheViewToWhatItSees) {
    ASSERT_TRUE(engine().loadSceneNow("street").ok());
    // Both cameras are now shown and the higher one wins; hiding it again must hand the view back
    // to the first.
    engine().scene()->find("Cameras/behind")->show();
    const Rgb centre = meanOf(frame(), 0.47f, 0.4f, 0.53f, 0.5f);
    EXPECT_TRUE(bluish(centre)) << "the blue box behind " << centre;
    engine().scene()->find("Cameras/behind")->hide();
    const Rgb back = meanOf(frame(), 0.47f, 0.4f, 0.53f, 0.5f);
    EXPECT_TRUE(reddish(back)) << "the red box again " << back;
}

TEST_F(Window, TheRedBoxCastsAShadowOnTheRoad) {
    ASSERT_TRUE(engine().loadSceneNow("street").ok());
    // This frame has to be taken before the box is hidden, since both pictures come from the same
    // scene and are compared point by point.
    const Picture lit = frame();
    engine().scene()->find("World/redbox")->hide();
    const Picture bare = frame();
    // The sun stands behind the camera's left; the shadow falls beyond the box, to its right.
    int darker = 0;
    // Every fourth pixel in each direction is sampled, 28 rows of 75, or 2100 points. Green must
    // drop by more than 15 levels to count, which leaves small differences between the frames out.
    for (int y = 290; y < 400; y += 4)
        for (int x = 500; x < 800; x += 4)
            if (lit.at(x, y).g + 15 < bare.at(x, y).g) ++darker;
    EXPECT_GT(darker, 20) << "pixels shaded by the box";
}

TEST_F(Window, APanelOverTheWholeWindowLeavesNothingOfTheSceneToSee) {
    ASSERT_TRUE(engine().loadSceneNow("street").ok());
    ScreenRect& rect = centredPanel(*engine().scene(), "panel", 1280, 720, "menu");
    const Picture covered = frame();
    for (const auto& [left, top] : {std::pair{0.47f, 0.4f}, std::pair{0.0f, 0.0f}, std::pair{0.45f, 0.9f}})
        EXPECT_TRUE(near(meanOf(covered, left, top, left + 0.06f, top + 0.1f), {42, 55, 74}, 6))
            << "the panel's ground at " << left << ", " << top;
    // At 640 wide the centred panel spans x 320 to 960, so the region read next, which ends at x
    // 256, is clear of it.
    fixtures::setField(rect, "width", 640.0f);
    const Picture half = frame();
    const Rgb beside = meanOf(half, 0.0f, 0.0f, 0.2f, 0.08f);
    EXPECT_TRUE(skyBlue(beside)) << "the sky beside a panel that leaves room " << beside;
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// Edges are given as positions in the 1280 by 720 picture, not as the fractions meanOf takes, and
// are turned into a width and height for share. A single white pixel is enough.
bool whiteIn(const Picture& picture, float left, float top, float right, float bottom) {
    return test::share(picture, {left, top, right - left, bottom - top}, test::white) > 0;
}

class Interface : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the next line would go through a null game_.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(engine().loadSceneNow("menu").ok());
    }

    // Looked up on each call, so it belongs to the scene loaded at that moment.
    fixtures::Presses& presses() { return *engine().scene()->find("Menu")->get<fixtures::Presses>(); }
};

TEST_F(Interface, WidgetsAreDrawnWhereTheSceneAnchorsThem) {
    const Picture picture = frame();
    const Rgb panel = meanOf(picture, 360 / 1280.0f, 250 / 720.0f, 480 / 1280.0f, 290 / 720.0f);
    EXPECT_TRUE(near(panel, {29, 38, 52}, 14)) << "the panel's background " << panel;
    // Only the left end of the button is averaged, up to x 560 where the caption check begins, so
    // that white letters do not shift the mean.
    const Rgb button = meanOf(picture, 515 / 1280.0f, 300 / 720.0f, 560 / 1280.0f, 360 / 720.0f);
    EXPECT_TRUE(near(button, {34, 112, 204}, 25)) << "the play button " << button;
    EXPECT_TRUE(whiteIn(picture, 380, 180, 900, 240)) << "the title's text";
    EXPECT_TRUE(whiteIn(picture, 560, 300, 720, 360)) << "the button's caption";
    EXPECT_FALSE(whiteIn(picture, 360, 250, 480, 290)) << "no text on the bare panel";
    EXPECT_TRUE(whiteIn(picture, 560, 10, 720, 50)) << "the unplaced status label, at the top";
    const Rgb sky = meanOf(picture, 0.0f, 0.3f, 0.2f, 0.7f);
    EXPECT_TRUE(skyBlue(sky)) << "beside the panel " << sky;
}

TEST_F(Interface, TheLayoutScalesWithTheWindow) {
    SDL_SetWindowSize(game_->window().handle(), 640, 360);
    // The first frame after the resize is thrown away; the one measured is the next, whose width
    // is then checked.
    frame();
    const Picture half = frame();
    ASSERT_EQ(half.width, 640);
    // These are the full-size button's places halved: x 260 to 280 here matches 520 to 560 in a
    // window 1280 wide.
    const Rgb button = meanOf(half, 260 / 640.0f, 152 / 360.0f, 280 / 640.0f, 180 / 360.0f);
    EXPECT_TRUE(near(button, {34, 112, 204}, 25)) << "the play button at half size " << button;
    const Rgb outside = meanOf(half, 10 / 640.0f, 100 / 360.0f, 150 / 640.0f, 250 / 360.0f);
    EXPECT_TRUE(skyBlue(outside)) << "left of the half-size panel " << outside;
}

TEST_F(Interface, ClickingTheButtonCallsItsOperationOnce) {
    frame();
    ASSERT_TRUE(game_->clickAt(640, 330));
    // Comparing the whole list catches a missed press as well as a repeated one, which would read
    // 7, 7.
    EXPECT_EQ(presses().calls, std::vector<int>{7});
    ASSERT_TRUE(game_->clickAt(100, 600));
    EXPECT_EQ(presses().calls, std::vector<int>{7}) << "a click beside the button";
}

TEST_F(Interface, AnOpenPanelHidesAndShieldsTheButtonsUnderIt) {
    // Centred at 400 by 200, the dialog covers x 440 to 840 and y 260 to 460, which takes in both
    // the caption and the point clicked.
    Object& dialog = centredPanel(*engine().scene(), "dialog", 400, 200, "dialog").object();
    const Picture covered = frame();
    EXPECT_FALSE(whiteIn(covered, 560, 300, 720, 360)) << "the play button's caption is hidden";
    ASSERT_TRUE(game_->clickAt(640, 330));
    EXPECT_TRUE(presses().calls.empty()) << "a click on the panel does not reach the button";
    dialog.hide();
    ASSERT_TRUE(game_->clickAt(640, 330));
    EXPECT_EQ(presses().calls, std::vector<int>{7}) << "the button is back once the panel closes";
}

TEST_F(Interface, TheKeyboardReachesTheButton) {
    frame();
    game_->tap(SDL_SCANCODE_DOWN);
    // The button's place in the focus order is not assumed: each round presses space and, if
    // nothing was called, moves up one. The loop ends at the first call, so exactly one is
    // expected, and six rounds without any fail the test.
    for (int i = 0; i < 6 && presses().calls.empty(); ++i) {
        game_->tap(SDL_SCANCODE_SPACE);
        if (presses().calls.empty()) game_->tap(SDL_SCANCODE_UP);
    }
    EXPECT_EQ(presses().calls, std::vector<int>{7});
}

// The advert places show the game's own cards in their corners, never a grey box; the
// full-screen card closes with its button or by itself after three seconds.
TEST_F(Interface, AdvertPlacesShowHouseCardsThatGoAway) {
    Result<HouseCards> cards = HouseCards::parse(
        R"({"cards": [{"sign": "stop", "title": "Stop means stop", "text": "Wheels still."}]})",
        "cards.json");
    ASSERT_TRUE(cards.ok()) << cards.error().message;
    game_->session().setHouseCards(std::move(cards.value()));
    Adverts& adverts = engine().service<Adverts>();
    adverts.showTopLeftBanner();
    adverts.showBottomLeftRectangle();
    const Picture picture = frame();
    const Rgb card{250, 246, 236}, grey{150, 150, 150};
    for (const auto& [what, left, top, right, bottom] :
         {std::tuple{"top left", 0.15f, 0.02f, 0.24f, 0.06f},
          std::tuple{"bottom left", 0.02f, 0.9f, 0.2f, 0.97f}}) {
        const Rgb seen = meanOf(picture, left, top, right, bottom);
        // The tolerance of 30 leaves room for whatever the card draws over its ground within the
        // region.
        EXPECT_TRUE(near(seen, card, 30)) << what << " " << seen;
        EXPECT_FALSE(near(seen, grey, 20)) << what << " " << seen;
    }
    EXPECT_FALSE(near(meanOf(picture, 0.85f, 0.01f, 0.95f, 0.06f), card, 30)) << "top right";

    adverts.showInterstitial();
    const Picture full = frame();
    EXPECT_TRUE(near(meanOf(full, 0.5f, 0.55f, 0.6f, 0.6f), card, 30)) << "the card in the middle";
    // Near black within 120 means that no channel exceeds 120, which a clear sky, with blue above
    // 200, would fail.
    EXPECT_TRUE(near(meanOf(full, 0.0f, 0.3f, 0.05f, 0.7f), {0, 0, 0}, 120)) << "the menu dimmed";
    // This is the point where the play button is pressed in the other tests, so an empty list
    // shows that the card took the click.
    ASSERT_TRUE(game_->clickAt(640, 330));
    EXPECT_TRUE(presses().calls.empty()) << "the card covers the menu";
    const PixelRect close = AdvertPainter::closeButton(1280, 720);
    ASSERT_TRUE(game_->clickAt(static_cast<int>(close.x + close.width / 2),
                               static_cast<int>(close.y + close.height / 2)));
    EXPECT_FALSE(adverts.interstitialShowing());

    adverts.showInterstitial();
    // The second showing is timed by the engine's clock, which the loop moves on by drawing
    // frames. The extra half second bounds the wait, so a card that stays up fails the check after
    // the loop.
    const double shown = engine().clock().seconds();
    while (adverts.interstitialShowing() &&
           engine().clock().seconds() < shown + AdvertPainter::kInterstitialSeconds + 0.5)
        frame();
    EXPECT_FALSE(adverts.interstitialShowing()) << "left to itself";
    // The card must not leave early either; 0.05 seconds are allowed for the start being read just
    // after the card was shown.
    EXPECT_GE(engine().clock().seconds(), shown + AdvertPainter::kInterstitialSeconds - 0.05);
}

}  // namespace
}  // namespace velorin
