// Runs under a real X display (Xvfb in CI): opens the game window, draws fixture scenes and
// checks the captured frames where a player would look.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "desktop/desktop_session.h"
#include "desktop/game_window.h"
#include "desktop/picture.h"
#include "fixtures/fixture_scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {
namespace {

struct Rgb {
    int r, g, b;
};

// The mean colour of a region given in fractions of the picture.
Rgb meanOf(const Picture& picture, float left, float top, float right, float bottom) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(top * picture.height); y < bottom * picture.height; ++y)
        for (int x = static_cast<int>(left * picture.width); x < right * picture.width; ++x) {
            const Colour c = picture.at(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    if (n == 0) return {0, 0, 0};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool reddish(Rgb c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool bluish(Rgb c) { return c.b > 80 && c.b > 2 * c.r && c.b > 2 * c.g; }

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        Result<std::unique_ptr<GameWindow>> opened = GameWindow::open({{1280, 720}, false, false});
        ASSERT_TRUE(opened.ok()) << "the test display did not start: " << opened.error().message;
        window_ = std::move(opened.value());
        engine_.setSceneBuilder(&fixtures::buildScene);
        Result<std::unique_ptr<DesktopSession>> session =
            DesktopSession::create(engine_, *window_, errors_);
        ASSERT_TRUE(session.ok()) << session.error().message;
        session_ = std::move(session.value());
    }

    Picture frame() {
        engine_.runFrame();
        session_->draw();
        Picture picture = session_->capture();
        session_->show();
        return picture;
    }

    Engine engine_;
    std::ostringstream errors_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<DesktopSession> session_;
};

TEST_F(Window, TheStreetIsSeenThroughItsCameraUnderTheSky) {
    ASSERT_TRUE(engine_.loadSceneNow("street").ok());
    const Picture picture = frame();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    const Rgb sky = meanOf(picture, 0.0f, 0.0f, 1.0f, 0.08f);
    EXPECT_TRUE(near(sky, {148, 191, 237}, 25)) << "sky " << sky;
    const Rgb ahead = meanOf(picture, 0.47f, 0.4f, 0.53f, 0.5f);
    EXPECT_TRUE(reddish(ahead)) << "the red box ahead " << ahead;
    const Rgb road = meanOf(picture, 0.45f, 0.9f, 0.55f, 1.0f);
    EXPECT_TRUE(near(road, {58, 58, 62}, 40)) << "road " << road;
    const Rgb verge = meanOf(picture, 0.0f, 0.5f, 0.1f, 0.6f);
    EXPECT_GT(verge.g, verge.r + 20) << "grass " << verge;
    EXPECT_EQ(errors_.str(), "");
}

TEST_F(Window, ShowingAHigherCameraTurnsTheViewToWhatItSees) {
    ASSERT_TRUE(engine_.loadSceneNow("street").ok());
    engine_.scene()->find("Cameras/behind")->show();
    const Rgb centre = meanOf(frame(), 0.47f, 0.4f, 0.53f, 0.5f);
    EXPECT_TRUE(bluish(centre)) << "the blue box behind " << centre;
    engine_.scene()->find("Cameras/behind")->hide();
    const Rgb back = meanOf(frame(), 0.47f, 0.4f, 0.53f, 0.5f);
    EXPECT_TRUE(reddish(back)) << "the red box again " << back;
}

TEST_F(Window, TheRedBoxCastsAShadowOnTheRoad) {
    ASSERT_TRUE(engine_.loadSceneNow("street").ok());
    const Picture lit = frame();
    engine_.scene()->find("World/redbox")->hide();
    const Picture bare = frame();
    // The sun stands behind the camera's left; the shadow falls beyond the box, to its right.
    int darker = 0;
    for (int y = 290; y < 400; y += 4)
        for (int x = 500; x < 800; x += 4)
            if (lit.at(x, y).g + 15 < bare.at(x, y).g) ++darker;
    EXPECT_GT(darker, 20) << "pixels shaded by the box";
}

}  // namespace
}  // namespace velorin
