// A city lesson driven through both its red lights, then looked at as its player would: the
// end panel's report of the two mistakes with their times and one star, and the Replay it
// opens: the chase view with the ghost keeping every rule, the view from above beside it, and
// a timeline with a mark at each mistake that jumps there. Every frame checked is saved as a
// PNG to look at.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/content_root.h"
#include "app/game_wiring.h"
#include "app/lesson_recorder.h"
#include "app/run_recording.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "desktop/picture.h"
#include "desktop/replay_view.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "support/picture_checks.h"
#include "support/windowed_game.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

constexpr WindowSize kWindow{1280, 720};
// Lesson 4 of the city, its two lights run red; its end panel stands well before 90 s.
constexpr const char* kLesson = R"(store int Level12 1
static mainmenu.levlno 13
load gameplay
at 0.5 autopilot route break signal
at 90 expect shown Rules/completepnl2
)";
constexpr const char* kPanel = "Rules/completepnl2";

bool markRed(Colour c) { return c.r > 200 && c.g < 100 && c.b < 90; }
bool sky(Colour c) { return c.b > 200 && c.b > c.r + 40 && c.g > 150; }

class ReplayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Store store = Store::openInMemory();
        store.setInt("once", 2);
        Result<std::unique_ptr<test::WindowedGame>> opened =
            test::WindowedGame::openOnTheGamesContent(kWindow, std::move(store));
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        game_ = std::move(opened.value());
        Result<std::string> version = contentVersion(contentRoot(std::nullopt));
        ASSERT_TRUE(version.ok()) << version.error().message;
        recorder_ = std::make_unique<LessonRecorder>(
            game_->engine(), version.value(), folder_ / "recordings",
            [](const Error& error) { ADD_FAILURE() << error.message; });
        game_->session().setReplaySource(
            [this] { return recorder_->replay(contentRoot(std::nullopt)); });
        fs::create_directories(shots());
    }
    void TearDown() override {
        recorder_.reset();
        game_.reset();
        fs::remove_all(folder_);
    }

    static fs::path shots() { return fs::temp_directory_path() / "velorin-screens"; }

    // Drives the lesson headless, as fast as the engine goes, and recorded as in the window.
    void driveLesson() {
        Result<Script> script = parseScript(kLesson, "lesson.scn", gameStatics());
        ASSERT_TRUE(script.ok()) << script.error().message;
        ScenarioRunner runner(game_->engine(), {&gameStatics(), &setVehicleSpeed, &launch}, nullptr);
        const Status played = runner.run(script.value());
        ASSERT_TRUE(played.ok()) << played.error().message;
    }

    Picture look(const std::string& screen) {
        const Picture picture = game_->framePicture();
        EXPECT_TRUE(picture.savePng(shots() / (screen + ".png")).ok()) << screen;
        return picture;
    }

    // The drawn text of the object at `path`, or empty.
    std::string drawnText(std::string_view path) const {
        for (const DrawnText& drawn : game_->session().painter().texts())
            if (drawn.object->path() == path) return drawn.text;
        return {};
    }

    const fs::path folder_ = fs::temp_directory_path() / ("velorin-replay-window-" + std::to_string(::getpid()));
    std::unique_ptr<test::WindowedGame> game_;
    std::unique_ptr<LessonRecorder> recorder_;
};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::size_t lines(const std::string& text) { return text.empty() ? 0 : occurrences(text, "\n") + 1; }

// The middle of each red mark that crosses the lower part of `area`, from left to right.
std::vector<float> marksOn(const Picture& picture, const ReplayView::Area& area) {
    std::vector<float> marks;
    const int y = static_cast<int>(area.y + area.height * 0.8f);
    int from = -1;
    for (int x = static_cast<int>(area.x); x <= area.x + area.width; ++x) {
        const bool red = x < area.x + area.width && markRed(picture.at(x, y));
        if (red && from < 0) from = x;
        if (!red && from >= 0) {
            marks.push_back(static_cast<float>(from + x - 1) / 2);
            from = -1;
        }
    }
    return marks;
}

TEST_F(ReplayWindow, TheReportListsTheMistakesAndTheReplayShowsThemWithTheGhostAndFromAbove) {
    driveLesson();
    if (HasFatalFailure()) return;

    // The end panel: a line for each mistake, and the one star two of them leave.
    look("report");
    const std::string report = drawnText(std::string(kPanel) + "/report");
    EXPECT_EQ(lines(report), 2u) << report;
    EXPECT_EQ(occurrences(report, "Traffic signal: Red light: you crossed the stop line on red"), 2u) << report;
    EXPECT_EQ(drawnText(std::string(kPanel) + "/stars"), "\u2605\u2606\u2606");

    ASSERT_TRUE(game_->click(std::string(kPanel) + "/replay"));
    ASSERT_TRUE(game_->frame());
    ReplayView* replay = game_->session().replay();
    ASSERT_NE(replay, nullptr) << "Replay opens the replay: " << game_->problems();
    const std::vector<TimelineMark>& mistakes = replay->player().mistakes();
    ASSERT_EQ(mistakes.size(), 2u);
    // The replay's marks are the report's mistakes, at the times it gave.
    for (const TimelineMark& mistake : mistakes) {
        const int seconds = static_cast<int>(mistake.t);
        const std::string clock = std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                                  std::to_string(seconds % 60) + "  ";
        EXPECT_EQ(occurrences(report, clock), 1u) << clock << " in " << report;
    }
    EXPECT_TRUE(replay->player().ghostProblem().empty()) << replay->player().ghostProblem();

    // Held at its start: the ghost sets off with the car, round it in both views.
    game_->tap(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(replay->playing());
    game_->tap(SDL_SCANCODE_LEFT);
    // The arrows seek and space plays and pauses: none of them moves the keyboard's focus onto
    // a timeline mark or presses one.
    game_->tap(SDL_SCANCODE_TAB);
    game_->tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(replay->playing());
    EXPECT_LT(replay->player().time(), 1.0) << "space jumped to a mark";
    game_->tap(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(replay->playing());
    game_->tap(SDL_SCANCODE_LEFT);
    const Picture start = look("replay-start");
    const ReplayView::Layout areas =
        ReplayView::layout(static_cast<float>(kWindow.width), static_cast<float>(kWindow.height));
    const auto rect = [](const ReplayView::Area& a) { return PixelRect{a.x, a.y, a.width, a.height}; };
    game_->tap(SDL_SCANCODE_G);
    EXPECT_FALSE(replay->ghostShown());
    const Picture noGhost = look("replay-start-without-ghost");
    EXPECT_GT(test::changed(start, noGhost, rect(areas.chase)), 0.01) << "no ghost in the chase view";
    EXPECT_GT(test::changed(start, noGhost, rect(areas.above)), 0.001) << "no ghost from above";
    game_->tap(SDL_SCANCODE_G);
    // From above no sky is seen; behind the car the chase view looks along the street to it.
    EXPECT_LT(test::share(start, rect(areas.above), sky), 0.01) << "the view beside is not from above";
    const PixelRect chaseTop{areas.chase.x, areas.chase.y, areas.chase.width, areas.chase.height / 4};
    EXPECT_GT(test::share(start, chaseTop, sky), 0.1) << "the chase view shows no sky";
    EXPECT_GT(areas.above.x, areas.chase.x + areas.chase.width - 1) << "the views stand side by side";

    // A red mark on the timeline for each mistake, where its time falls on it.
    const std::vector<float> marks = marksOn(start, areas.timeline);
    ASSERT_EQ(marks.size(), mistakes.size());
    const double length = replay->player().duration();
    for (std::size_t k = 0; k < marks.size(); ++k)
        EXPECT_NEAR(marks[k], areas.timeline.x + mistakes[k].t / length * areas.timeline.width, 2);

    // A click on the second mark lands just before that mistake, its reason over the view.
    ASSERT_TRUE(game_->clickAt(static_cast<int>(marks[1]),
                               static_cast<int>(areas.timeline.y + areas.timeline.height / 2)));
    EXPECT_NEAR(replay->player().time(), mistakes[1].t - ReplayView::kLeadIn, 0.05);
    game_->tap(SDL_SCANCODE_SPACE);
    for (int k = 0; k < 150 && replay->player().time() < mistakes[1].t + 0.5; ++k) ASSERT_TRUE(game_->frame());
    game_->tap(SDL_SCANCODE_SPACE);
    const Picture atMistake = look("replay-at-mistake");
    const PixelRect reason{areas.chase.x, areas.chase.y, areas.chase.width, 80};
    EXPECT_GT(test::share(atMistake, reason, markRed), 0.005) << "the reason's red frame";
    EXPECT_GT(test::share(atMistake, reason, test::white), 0.01) << "the reason's words";

    // Esc goes back to the end panel.
    game_->tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(game_->frame());
    EXPECT_EQ(game_->session().replay(), nullptr);
    EXPECT_TRUE(game_->rectOf(std::string(kPanel) + "/replay").has_value());
    EXPECT_EQ(game_->problems(), "");
}

}  // namespace
}  // namespace velorin
