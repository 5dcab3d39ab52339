// A lesson played as the window plays it (frames of uneven length, the controls set and the
// buttons pressed between frames, the lesson begun late in the game's time) is recorded, and
// its replay lands on the very state the lesson had, played through or sought back to.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "app/command_line.h"
#include "app/game_wiring.h"
#include "app/lesson_recorder.h"
#include "app/replay_player.h"
#include "game/progress/shared_state.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/vehicle/driving_input.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

fs::path contentFolder() {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

Engine::SceneBuilder scenes() {
    Result<Engine::SceneBuilder> content = openContent(contentFolder());
    EXPECT_TRUE(content.ok()) << content.error().message;
    return content ? std::move(content).value() : Engine::SceneBuilder{};
}

const Object* tagged(std::span<Object* const> objects, std::string_view tag) {
    for (const Object* object : objects) {
        if (object->active() && object->tag() == tag) return object;
        if (const Object* below = tagged(object->children(), tag)) return below;
    }
    return nullptr;
}

CarPose poseOf(const Object& car, double t) { return {t, car.worldPosition(), car.worldRotation()}; }

void expectSamePose(const CarPose& replayed, const CarPose& played) {
    EXPECT_EQ(replayed.at.x, played.at.x) << "at " << played.t << " s";
    EXPECT_EQ(replayed.at.z, played.at.z) << "at " << played.t << " s";
    EXPECT_EQ(replayed.rotation.y, played.rotation.y) << "at " << played.t << " s";
}

// A frame time as a window's: near 1/60 s, never twice alike, with a hitch now and then.
Ticks windowFrame(int k) {
    static constexpr double kJitter[] = {0.0167, 0.0171, 0.0159, 0.0164, 0.0172, 0.0330};
    return secondsToTicks(kJitter[k % 6] + 0.00001 * (k % 7));
}

class WindowLesson : public ::testing::Test {
protected:
    void SetUp() override {
        gameStatics().reset();
        engine_.setSceneBuilder(scenes());
        ASSERT_TRUE(engine_.loadSceneNow("mainmenu").ok());
        for (int k = 0; k < 47; ++k) engine_.runFrame(windowFrame(k));
        shared::levelNumber = kLevel;
        engine_.loadScene("gameplay");
        engine_.runFrame(windowFrame(0));
        ASSERT_EQ(engine_.scene()->name(), "gameplay");
    }

    // Plays `frames` frames as the window would: the controls changing as a player's hands
    // do, the pause pressed and let go.
    void play(int frames) {
        for (int k = 0; k < frames; ++k, ++frame_) {
            DrivingInput& input = engine_.service<DrivingInput>();
            input.setThrottle(frame_ % 90 < 60 ? 1.0f : 0.3f);
            input.setSteer(0.3f * static_cast<float>(std::sin(frame_ * 0.05)));
            input.setBrake(frame_ % 90 >= 80 ? 0.5f : 0.0f);
            if (frame_ == 200) press("HUD/pause");
            if (frame_ == 260) press("HUD/pausepnl/resume");
            engine_.runFrame(windowFrame(frame_));
            const Object* car = tagged(engine_.scene()->roots(), "Player");
            ASSERT_NE(car, nullptr);
            played_.push_back(poseOf(*car, engine_.clock().seconds() - lessonStart()));
        }
    }

    void press(std::string_view path) {
        Object* button = engine_.scene()->find(path);
        ASSERT_NE(button, nullptr) << path;
        Button::pressAll(*button);
    }

    double lessonStart() const {
        return recorder_.lesson() ? ticksToSeconds(recorder_.lesson()->startTime) : 0;
    }

    static constexpr int kLevel = 38;
    const std::string folder_ = (fs::temp_directory_path() /
                                 ("velorin-window-lessons-" + std::to_string(::getpid())))
                                    .string();
    Engine engine_;
    LessonRecorder recorder_{engine_, contentVersion(contentFolder()).value(), folder_,
                             [](const Error& error) { ADD_FAILURE() << error.message; }};
    std::vector<CarPose> played_;
    int frame_ = 0;
};

TEST_F(WindowLesson, ItsReplayLandsOnTheSameStatePlayedThroughOrSoughtBack) {
    play(900);
    Result<Recording> read =
        readRecording(writeRecording(*recorder_.lesson()), "lesson.vrec", gameStatics());
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_NE(read->startTime, 0);
    EXPECT_FALSE(read->frames.empty());
    Result<std::unique_ptr<ReplayPlayer>> player = ReplayPlayer::open(*read, scenes());
    ASSERT_TRUE(player.ok()) << player.error().message;
    ReplayPlayer& replay = **player;
    // The statics of the game that is still on its lesson are its own again.
    EXPECT_EQ(shared::levelNumber, kLevel);

    ASSERT_TRUE(replay.seekTo(replay.duration()).ok());
    ASSERT_NE(replay.car(), nullptr);
    expectSamePose(poseOf(*replay.car(), replay.time()), played_.back());
    // Back to the middle of the pause, and to a moment after it: played again from the start.
    for (const std::size_t k : {std::size_t{230}, std::size_t{611}}) {
        ASSERT_TRUE(replay.seekTo(played_[k].t).ok());
        EXPECT_DOUBLE_EQ(replay.time(), played_[k].t);
        expectSamePose(poseOf(*replay.car(), replay.time()), played_[k]);
    }
}

TEST_F(WindowLesson, ALessonLeftIsKeptInTheDataFolderAndReplaysHeadless) {
    play(120);
    engine_.loadScene("mainmenu");
    engine_.runFrame(windowFrame(0));
    EXPECT_FALSE(recorder_.lesson());
    const fs::path kept = fs::path(folder_) / "1.vrec";
    ASSERT_TRUE(fs::exists(kept));
    std::ostringstream out, err;
    const std::vector<std::string> args = {"replay", kept.string(), "--content",
                                           contentFolder().string()};
    EXPECT_EQ(runCommandLine(args, out, err), kExitOk) << err.str();
    fs::remove_all(folder_);
}

// In the test town: the player crawled off and stopped; the ghost drives the route the whole
// way, as the route autopilot does, to the west end of the town.
TEST(Ghost, DrivesTheLessonsRouteWhereThePlayerDidNot) {
    const fs::path folder = fs::temp_directory_path() / ("velorin-ghost-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path town = contentFolder().parent_path() / "tests" / "app" / "route_town";
    std::ofstream(folder / "crawl.scn") << "load town\nat 0.5 drive 0.3 0\nat 3 drive 0 0 1\nuntil 100\n";
    std::ostringstream out, err;
    const std::vector<std::string> args = {"sim", (folder / "crawl.scn").string(), "--content",
                                           town.string(), "--record", (folder / "crawl.vrec").string()};
    ASSERT_EQ(runCommandLine(args, out, err), kExitOk) << err.str();
    std::ifstream in(folder / "crawl.vrec");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(folder);
    Result<Recording> recording = readRecording(text, "crawl.vrec", gameStatics());
    ASSERT_TRUE(recording.ok()) << recording.error().message;
    Result<Engine::SceneBuilder> scenes = openContent(town);
    ASSERT_TRUE(scenes.ok()) << scenes.error().message;
    Result<std::unique_ptr<ReplayPlayer>> player =
        ReplayPlayer::open(std::move(recording).value(), std::move(scenes).value());
    ASSERT_TRUE(player.ok()) << player.error().message;
    const ReplayPlayer& replay = **player;
    EXPECT_EQ(replay.ghostProblem(), "");
    const CarPose* end = replay.ghostAt(replay.duration());
    ASSERT_NE(end, nullptr);
    EXPECT_LT(end->at.x, -100);
    EXPECT_NEAR(end->at.z, 98.375, 0.3);
    // Where the player's car stands then: near its start, east of the junction.
    ASSERT_TRUE((*player)->seekTo(replay.duration()).ok());
    EXPECT_GT((*player)->car()->worldPosition().x, 50);
}

}  // namespace
}  // namespace velorin
