// The game's own scenes played in a real window (Xvfb in CI) on fixed scripts, the frames
// checked where the scene's layout puts what a player must see.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content_root.h"
#include "app/game_wiring.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "desktop/game_window.h"
#include "desktop/picture.h"
#include "desktop/scripted_frames.h"
#include "desktop/ui_layout.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "support/picture_checks.h"
#include "support/windowed_game.h"

namespace velorin {
namespace {

using test::changed;
using test::close;
using test::share;
using test::white;

// Compared through close() with a tolerance of 30, so shading and smoothed edges need not match it
// exactly.
constexpr Colour kButtonBlue{34, 112, 204};

// A captured frame together with the layout read in the same callback. A path missing from rects
// means the layout did not place that object at that moment, which the tests use to show that
// something is hidden.
struct Shot {
    Picture picture;
    std::map<std::string, PixelRect> rects;
};

// The path is relative, so the tests have to run from the directory that holds tests/. A file that
// cannot be opened reads as an empty string, because the iterator of a failed stream equals the
// end iterator at once.
std::string readScript(const std::string& name) {
    std::ifstream in("tests/desktop/scripts/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plays `script` from tests/desktop/scripts in a 1280x720 window on the game's content and
// takes the frames at `times`, with the rectangles the layout gives the interface then.
std::map<double, Shot> play(const std::string& script, const std::vector<double>& times) {
    // The ASSERT macros need a function that returns void, so failures in here are recorded with
    // EXPECT and the map goes back empty. Callers therefore assert its size before they call at(),
    // which throws on a missing time.
    std::map<double, Shot> shots;
    registerGameClasses();
    Result<Engine::SceneBuilder> builder = openContent(contentRoot(std::nullopt));
    // The streamed message is evaluated only when the check fails, so error() is not called on a
    // good result.
    EXPECT_TRUE(builder.ok()) << builder.error().message;
    if (!builder) return shots;
    Result<std::unique_ptr<test::WindowedGame>> opened = test::WindowedGame::open({1280, 720});
    EXPECT_TRUE(opened.ok()) << "the test display did not start: " << opened.error().message;
    if (!opened) return shots;
    test::WindowedGame& game = *opened.value();
    Engine& engine = game.engine();
    engine.setSceneBuilder(std::move(builder.value()));
    std::vector<ScreenshotRequest> requests;
    for (const double t : times) requests.push_back({t, ""});
    ScriptedFrames frames(engine, game.session(), requests,
                          [&](const ScreenshotRequest& request, const Picture& picture) {
                              // The key is the time that was asked for, not the time the frame was
                              // reached, so a test finds its shot with the same literal it passed
                              // in, as in shots.at(0.5).
                              Shot& shot = shots[request.seconds];
                              shot.picture = picture;
                              // The rectangles are copied out now because the interface moves on
                              // with the script; reading the layout after the run would give the
                              // last frame's places for every picture.
                              for (const UiItem& item : game.layout())
                                  shot.rects[item.object->path()] = item.rect;
                          });
    const Result<Script> parsed = parseScript(readScript(script), script, gameStatics());
    EXPECT_TRUE(parsed.ok()) << parsed.error().message;
    if (!parsed) return shots;
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, nullptr);
    const Status ran = runner.run(parsed.value());
    EXPECT_TRUE(ran.ok()) << ran.error().message;
    EXPECT_TRUE(frames.finish().ok());
    // A scene that looks right still fails its test if playing it recorded an authoring error.
    EXPECT_EQ(engine.authoringErrors().size(), 0u);
    return shots;
}

// The pointer leads into the shot's own map, so it is valid only as long as that map lives; the
// tests keep the result of play() in a local for this reason. Null means the object was not laid
// out.
const PixelRect* rectOf(const Shot& shot, const std::string& path) {
    const auto found = shot.rects.find(path);
    return found == shot.rects.end() ? nullptr : &found->second;
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedVariable {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. Only the pointer to the name is kept, so the name must outlive the object, as a
    // string literal does.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set at all, so that the destructor removes it instead of
    // leaving it set to an empty string.
    std::optional<std::string> old_;
};

TEST(GameWindow, WithoutAScreenToShowItTheWindowIsRefusedRatherThanDrawnUnseen) {
    // No display to reach, and SDL left to fall back on its offscreen driver.
    const ScopedVariable display("DISPLAY", ":65000");
    const ScopedVariable drivers("SDL_VIDEODRIVER", "x11,offscreen");
    // Both variables must be in place before the window opens. Being locals, they are restored
    // even when the ASSERT below leaves the test early.
    const Result<std::unique_ptr<GameWindow>> window = GameWindow::open({{320, 180}, false, false});
    ASSERT_FALSE(window.ok()) << "a window opened that no one can see";
    // The text is checked too, so a refusal for some other reason does not pass.
    EXPECT_NE(window.error().message.find("no screen"), std::string::npos) << window.error().message;
}

TEST(GameWindow, TheFirstLaunchShowsTheConsentPanelWithItsAcceptButton) {
    const std::map<double, Shot> shots = play("first_run.scn", {0.5, 4.5});
    ASSERT_EQ(shots.size(), 2u);
    const Shot& consent = shots.at(0.5);
    const PixelRect* accept = rectOf(consent, "Start/privscypnl/accept");
    ASSERT_NE(accept, nullptr) << "the accept button is laid out";
    EXPECT_GT(accept->width, 100);
    // The limit of 0.6 leaves room for the white caption, which lies inside the same rectangle and
    // does not match the blue.
    EXPECT_GT(share(consent.picture, *accept, [](Colour c) { return close(c, kButtonBlue, 30); }),
              0.6)
        << "the accept button is drawn as a button";
    EXPECT_GT(share(consent.picture, *accept, white), 0.003) << "with its caption";
    const Shot& menu = shots.at(4.5);
    EXPECT_EQ(rectOf(menu, "Start/privscypnl/accept"), nullptr);
    // The menu has no accept rectangle of its own, so both pictures are compared at the place the
    // button had in the first shot.
    EXPECT_GT(changed(consent.picture, menu.picture, *accept), 0.3) << "the menu replaced it";
}

TEST(GameWindow, ALessonShowsItsInstructionsTheFailNoticeAndTheCompletionPanel) {
    // The times come in pairs around an event: 9.9 and 10.5 for the title panel, 12.4 and 12.9 for
    // the fail notice, 25.5 and 26.5 for the completion panel. Retiming the script means moving
    // them with it.
    const std::map<double, Shot> shots = play("lesson.scn", {9.9, 10.5, 12.4, 12.9, 25.5, 26.5});
    ASSERT_EQ(shots.size(), 6u);

    const PixelRect* title = rectOf(shots.at(10.5), "HUD/objectpanl/levltext1");
    ASSERT_NE(title, nullptr) << "the lesson's title label is laid out";
    EXPECT_GT(share(shots.at(10.5).picture, *title, white), 0.015)
        << "the title's text is written in its place";
    // What lay there before is the street, whose houses may be as light as the words.
    EXPECT_EQ(rectOf(shots.at(9.9), "HUD/objectpanl/levltext1"), nullptr)
        << "and only once its panel shows";
    EXPECT_GT(changed(shots.at(9.9).picture, shots.at(10.5).picture, *title), 0.3)
        << "the panel's ground and words replace the street there";

    const PixelRect* fail = rectOf(shots.at(12.9), "Rules/failimage");
    ASSERT_NE(fail, nullptr) << "the fail notice is laid out";
    EXPECT_EQ(rectOf(shots.at(12.4), "Rules/failimage"), nullptr);
    // The street behind may hold white already, so the notice has to add to it: with 0.02 before,
    // the share must exceed 0.03 after.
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

namespace velorin {
namespace {

// Pixels of a lamp that is lit: a strong red with little else.
bool litRed(Colour c) { return c.r > 170 && c.g < 90 && c.b < 90; }
// Pixels of a tyre or a window's shadowed rubber: near black.
bool tyreBlack(Colour c) { return c.r < 45 && c.g < 45 && c.b < 50; }

TEST(GameWindow, EachVehicleOnShowIsItsOwnShapeAndTheDrivenCarsLampsLight) {
    const std::vector<double> showroom{2.9, 3.9, 4.9, 5.9}, garage{6.9, 7.9, 8.9, 9.9};
    std::vector<double> times = showroom;
    times.insert(times.end(), garage.begin(), garage.end());
    times.insert(times.end(), {14.9, 15.5, 16.4});
    const std::map<double, Shot> shots = play("vehicles.scn", times);
    ASSERT_EQ(shots.size(), times.size());

    // The middle of the view, where the stand or the garage floor holds the vehicle on show.
    const PixelRect onShow{480, 270, 320, 210};
    // Vehicles are compared only within their own row, where the surroundings are the same; across
    // rows a change of scene would count as a difference. Four times give six pairs in each row.
    for (const std::vector<double>* row : {&showroom, &garage})
        for (std::size_t a = 0; a < row->size(); ++a) {
            // Without this an empty stand could pass as a vehicle that differs from the others.
            EXPECT_GT(share(shots.at((*row)[a]).picture, onShow, tyreBlack), 0.01)
                << "tyres under the vehicle at " << (*row)[a];
            for (std::size_t b = a + 1; b < row->size(); ++b)
                EXPECT_GT(changed(shots.at((*row)[a]).picture, shots.at((*row)[b]).picture, onShow),
                          0.08)
                    << "the vehicles at " << (*row)[a] << " and " << (*row)[b] << " look alike";
        }

    // Behind the driven car: its tail lamps dark, lit with the lights on, brighter still braking.
    const PixelRect tail{540, 330, 200, 130};
    const double dark = share(shots.at(14.9).picture, tail, litRed);
    const double lit = share(shots.at(15.5).picture, tail, litRed);
    const double braking = share(shots.at(16.4).picture, tail, litRed);
    EXPECT_LT(dark, 0.002) << "no lamp is lit before the lights are on";
    EXPECT_GT(lit, 0.005) << "Lights on lights the tail lamps";
    // litRed has a fixed threshold, so brighter lamps show as more pixels passing it, not as a
    // stronger colour. The limit follows the measured value: a lit share of 0.010 needs a braking
    // share above 0.012.
    EXPECT_GT(braking, lit * 1.2) << "the brake lamps light over them";
}

}  // namespace
}  // namespace velorin
