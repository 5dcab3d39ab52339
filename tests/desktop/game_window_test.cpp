// The game's own scenes played in a real window (Xvfb in CI) on fixed scripts, the frames
// checked where the scene's layout puts what a player must see.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/content_root.h"
#include "app/game_wiring.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "desktop/desktop_session.h"
#include "desktop/game_window.h"
#include "desktop/picture.h"
#include "desktop/scripted_frames.h"
#include "desktop/ui_layout.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {
namespace {

constexpr Colour kButtonBlue{34, 112, 204};

struct Shot {
    Picture picture;
    std::map<std::string, PixelRect> rects;
};

std::string readScript(const std::string& name) {
    std::ifstream in("tests/desktop/scripts/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plays `script` from tests/desktop/scripts in a 1280x720 window on the game's content and
// takes the frames at `times`, with the rectangles the layout gives the interface then.
std::map<double, Shot> play(const std::string& script, const std::vector<double>& times) {
    std::map<double, Shot> shots;
    registerGameClasses();
    Result<Engine::SceneBuilder> builder = openContent(contentRoot(std::nullopt));
    EXPECT_TRUE(builder.ok()) << builder.error().message;
    if (!builder) return shots;
    Engine engine;
    engine.setSceneBuilder(std::move(builder.value()));
    Result<std::unique_ptr<GameWindow>> window = GameWindow::open({{1280, 720}, false, false});
    EXPECT_TRUE(window.ok()) << "the test display did not start: " << window.error().message;
    if (!window) return shots;
    std::ostringstream problems;
    Result<std::unique_ptr<DesktopSession>> session =
        DesktopSession::create(engine, *window.value(), problems);
    EXPECT_TRUE(session.ok()) << session.error().message;
    if (!session) return shots;
    std::vector<ScreenshotRequest> requests;
    for (const double t : times) requests.push_back({t, ""});
    ScriptedFrames frames(
        engine, *session.value(), requests,
        [&](const ScreenshotRequest& request, const Picture& picture) {
            Shot& shot = shots[request.seconds];
            shot.picture = picture;
            for (const UiItem& item : UiLayout::place(*engine.scene(), 1280, 720))
                shot.rects[item.object->path()] = item.rect;
        });
    const Result<Script> parsed = parseScript(readScript(script), script, gameStatics());
    EXPECT_TRUE(parsed.ok()) << parsed.error().message;
    if (!parsed) return shots;
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, nullptr);
    const Status ran = runner.run(parsed.value());
    EXPECT_TRUE(ran.ok()) << ran.error().message;
    EXPECT_TRUE(frames.finish().ok());
    EXPECT_EQ(engine.authoringErrors().size(), 0u);
    return shots;
}

bool close(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The share of the rectangle's pixels that pass `test`, from 0 to 1.
template <class Test>
double share(const Picture& picture, const PixelRect& rect, Test test) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(rect.y); y < rect.y + rect.height; ++y)
        for (int x = static_cast<int>(rect.x); x < rect.x + rect.width; ++x, ++all)
            if (test(picture.at(x, y))) ++hits;
    return all == 0 ? 0 : static_cast<double>(hits) / all;
}

bool white(Colour c) { return c.r > 225 && c.g > 225 && c.b > 225; }

// The share of pixels of the rectangle that differ clearly between two frames.
double changed(const Picture& a, const Picture& b, const PixelRect& rect) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(rect.y); y < rect.y + rect.height; ++y)
        for (int x = static_cast<int>(rect.x); x < rect.x + rect.width; ++x, ++all)
            if (!close(a.at(x, y), b.at(x, y), 24)) ++hits;
    return all == 0 ? 0 : static_cast<double>(hits) / all;
}

const PixelRect* rectOf(const Shot& shot, const std::string& path) {
    const auto found = shot.rects.find(path);
    return found == shot.rects.end() ? nullptr : &found->second;
}

TEST(GameWindow, TheFirstLaunchShowsTheConsentPanelWithItsAcceptButton) {
    const std::map<double, Shot> shots = play("first_run.scn", {0.5, 4.5});
    ASSERT_EQ(shots.size(), 2u);
    const Shot& consent = shots.at(0.5);
    const PixelRect* accept = rectOf(consent, "Start/privscypnl/accept");
    ASSERT_NE(accept, nullptr) << "the accept button is laid out";
    EXPECT_GT(accept->width, 100);
    EXPECT_GT(share(consent.picture, *accept, [](Colour c) { return close(c, kButtonBlue, 30); }),
              0.6)
        << "the accept button is drawn as a button";
    EXPECT_GT(share(consent.picture, *accept, white), 0.003) << "with its caption";
    const Shot& menu = shots.at(4.5);
    EXPECT_EQ(rectOf(menu, "Start/privscypnl/accept"), nullptr);
    EXPECT_GT(changed(consent.picture, menu.picture, *accept), 0.3) << "the menu replaced it";
}

TEST(GameWindow, ALessonShowsItsInstructionsTheFailNoticeAndTheCompletionPanel) {
    const std::map<double, Shot> shots = play("lesson.scn", {9.9, 10.5, 12.4, 12.9, 25.5, 26.5});
    ASSERT_EQ(shots.size(), 6u);

    const PixelRect* title = rectOf(shots.at(10.5), "HUD/objectpanl/levltext1");
    ASSERT_NE(title, nullptr) << "the lesson's title label is laid out";
    const double textBefore = share(shots.at(9.9).picture, *title, white);
    const double textAfter = share(shots.at(10.5).picture, *title, white);
    EXPECT_GT(textAfter, 0.015) << "the title's text is written in its place";
    EXPECT_GT(textAfter, textBefore + 0.01) << "and only once its panel shows";

    const PixelRect* fail = rectOf(shots.at(12.9), "Rules/failimage");
    ASSERT_NE(fail, nullptr) << "the fail notice is laid out";
    EXPECT_EQ(rectOf(shots.at(12.4), "Rules/failimage"), nullptr);
    EXPECT_GT(share(shots.at(12.9).picture, *fail, white),
              share(shots.at(12.4).picture, *fail, white) + 0.01)
        << "the fail notice's text appears where it is placed";

    const PixelRect* pedals = rectOf(shots.at(10.5), "Rules/gameplybtn/pedals");
    ASSERT_NE(pedals, nullptr) << "the pedals are placed while the lesson is driven";
    EXPECT_GT(share(shots.at(10.5).picture, *pedals, white), 0.003) << "with their captions";
    const PixelRect* dial = rectOf(shots.at(10.5), "HUD/carmeter");
    ASSERT_NE(dial, nullptr) << "the speedometer is placed";
    EXPECT_GT(share(shots.at(10.5).picture, *dial,
                    [](Colour c) { return c.r > 200 && c.g < 140 && c.b < 120; }),
              0.002)
        << "with its needle";
    EXPECT_EQ(rectOf(shots.at(26.5), "Rules/gameplybtn/steer"), nullptr)
        << "the driving controls go when the lesson ends";

    const PixelRect* panel = rectOf(shots.at(26.5), "Rules/completapnl");
    ASSERT_NE(panel, nullptr) << "the completion panel is laid out";
    EXPECT_GT(changed(shots.at(25.5).picture, shots.at(26.5).picture, *panel), 0.5)
        << "the completion panel covers its place at the end";
    const PixelRect* restart = rectOf(shots.at(26.5), "Rules/completapnl/restart");
    ASSERT_NE(restart, nullptr) << "the panel's restart button is laid out";
    EXPECT_GT(changed(shots.at(25.5).picture, shots.at(26.5).picture, *restart), 0.5);
}

}  // namespace
}  // namespace velorin
