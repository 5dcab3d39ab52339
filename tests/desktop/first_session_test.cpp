// A new player's first session in a real window (Xvfb in CI), on the game's own content and a
// fresh store: consent, profile, two lessons of the first mode, a car bought in the showroom,
// a city lesson in it, and the window closed. The test touches the game only as the player
// does, through pointer clicks, typed text and held arrow keys; it watches the window's
// layout, its pictures and the car as a player watches the screen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/content_root.h"
#include "app/game_wiring.h"
#include "desktop/advert_painter.h"
#include "desktop/picture.h"
#include "desktop/ui_layout.h"
#include "platform/adverts/adverts.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/roads/polyline.h"
#include "platform/roads/road_network_root.h"
#include "platform/store/store.h"
#include "platform/traffic/crossing.h"
#include "platform/traffic/driving_route.h"
#include "platform/traffic/route_plan.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/picture_checks.h"
#include "support/temp_folder.h"
#include "support/windowed_game.h"

namespace velorin {
namespace {

constexpr WindowSize kWindow{640, 360};
// Thirty frames a second, as a software-rendered display draws them: half the frames of the
// engine's usual sixtieth for the same session, each the same game time on every run.
constexpr Ticks kFrameTime = kTicksPerSecond / 30;
constexpr const char* kName = "Ana";

// A lesson laid on the town is driven along its route; one still on its straight strip runs
// along +z at x = 400 × its level number, its lane left of the centre line.
constexpr float kLevelSpacing = 400;
constexpr float kLaneOffset = -2.2f;
constexpr float kStripReach = 200;
constexpr int kVehicleSlots = 4;
// A learner's pace, slower where the lane ahead turns, and the steering: aim at the lane this
// far ahead, with this much slack, finding the car on it within a window round where it was.
constexpr float kCruiseKmh = 28;
constexpr float kCornerKmh = 12;
constexpr float kCornerAhead = 18;
constexpr float kCornerRadians = 0.3f;
constexpr float kLookAhead = 12;
constexpr float kHeadingSlack = 0.02f;
constexpr float kTrackWindow = 30;
constexpr float kStoppedKmh = 1.5f;

// Seconds of game time the player gives each step before calling it broken.
constexpr double kPanelPatience = 3;
constexpr double kLoadingPatience = 8;
constexpr double kIntroductionPatience = 20;
constexpr double kDrivingPatience = 90;
constexpr double kCompletionPatience = 10;

// The on-screen driving controls, shown while the lesson hands the player the car.
constexpr const char* kDrivingControls = "Rules/gameplybtn/steer";

// The lane a learner keeps to through the lesson of `level`, in the scene of `engine`.
Polyline laneOf(Engine& engine, int level) {
    const Scene& scene = *engine.scene();
    const Object* root = scene.find("level" + std::to_string(level));
    const DrivingRoute* route = root ? root->get<DrivingRoute>() : nullptr;
    const RoadNetworkRoot* roads = findRoadNetwork(scene);
    if (route && roads) {
        if (Result<RoutePlan> plan = planRoute(roads->network(), route->nodes(), route->lane()))
            return plan->line;
    }
    const float x = kLevelSpacing * static_cast<float>(level) + kLaneOffset;
    return Polyline({{x, -kStripReach}, {x, kStripReach}});
}

float wrapped(float radians) { return std::remainder(radians, 2 * std::numbers::pi_v<float>); }

// What a run of driving saw.
struct Drive {
    bool ended = false;
    std::vector<std::string> failNotices;
    Vec3 lastSeen;
};

class FirstSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        gameStatics().reset();
        Result<Engine::SceneBuilder> content = openContent(contentRoot(std::nullopt));
        ASSERT_TRUE(content.ok()) << content.error().message;
        Result<Store> store = Store::open(storeFile());
        ASSERT_TRUE(store.ok()) << store.error().message;
        Result<std::unique_ptr<test::WindowedGame>> opened =
            test::WindowedGame::open(kWindow, std::move(store.value()));
        ASSERT_TRUE(opened.ok()) << "the test display did not start: " << opened.error().message;
        game_ = std::move(opened.value());
        engine().setSceneBuilder(std::move(content.value()));
        engine().clock().setFrameTime(kFrameTime);
        ASSERT_TRUE(launch(engine()).ok());
    }

    std::filesystem::path storeFile() const { return folder_.path() / "store.sqlite"; }
    Engine& engine() { return game_->engine(); }
    Store& store() { return engine().store(); }

    // Plays frames until `seen` holds, for at most `seconds` of game time.
    bool waitFor(const std::function<bool()>& seen, double seconds) {
        const double until = engine().clock().seconds() + seconds;
        while (!seen()) {
            if (engine().clock().seconds() > until || !game_->frame()) return false;
        }
        return true;
    }

    bool advertShowing() { return engine().service<Adverts>().interstitialShowing(); }

    // A full-screen advert hides the whole interface while it shows.
    bool onScreen(const std::string& path) {
        return !advertShowing() && game_->rectOf(path).has_value();
    }

    bool waitToSee(const std::string& path, double seconds) {
        return waitFor([&] { return onScreen(path); }, seconds);
    }

    // The text the player reads on the label at `path`; empty when it is not on the window.
    std::string textOf(const std::string& path) {
        for (const UiItem& item : game_->layout())
            if (item.object->path() == path) {
                if (item.label) return item.label->text();
                if (item.inputField) return item.inputField->text();
            }
        return {};
    }

    bool usable(const std::string& path) {
        for (const UiItem& item : game_->layout())
            if (item.object->path() == path) return item.button && item.button->interactable();
        return false;
    }

    ::testing::AssertionResult closeAdvert() {
        const PixelRect close = AdvertPainter::closeButton(kWindow.width, kWindow.height);
        ::testing::AssertionResult clicked = game_->clickAt(
            static_cast<int>(close.x + close.width / 2), static_cast<int>(close.y + close.height / 2));
        if (clicked && advertShowing())
            return ::testing::AssertionFailure() << "the full-screen advert stayed after its close button";
        return clicked;
    }

    // Clicks `button` and waits until `next` is on the window, closing the full-screen
    // adverts that many menu steps bring on the way, as a player does.
    ::testing::AssertionResult choose(const std::string& button, const std::string& next,
                                      double patience) {
        if (::testing::AssertionResult clicked = game_->click(button); !clicked) return clicked;
        const double until = engine().clock().seconds() + patience;
        while (waitFor([&] { return advertShowing() || onScreen(next); },
                       until - engine().clock().seconds())) {
            if (!advertShowing()) return ::testing::AssertionSuccess();
            if (::testing::AssertionResult closed = closeAdvert(); !closed) return closed;
        }
        return ::testing::AssertionFailure()
               << next << " never showed within " << patience << " s of clicking " << button;
    }

    Object* playersCar() {
        for (int slot = 0; slot < kVehicleSlots; ++slot) {
            Object* car = engine().scene()->find("car/" + std::to_string(slot));
            if (car && car->active()) return car;
        }
        return nullptr;
    }

    void hold(SDL_Scancode key, bool down) {
        bool& held = held_[key];
        if (held != down) game_->setKey(key, down);
        held = down;
    }

    void letGo() {
        for (const SDL_Scancode key :
             {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT})
            hold(key, false);
    }

    // A steering key while the car points away from its lane a little way ahead.
    void steer(const Object& car, const Polyline& lane) {
        const Vec3 at = car.worldPosition();
        along_ = (along_ < 0 ? lane.project(groundOf(at)) : lane.project(groundOf(at), along_, kTrackWindow)).along;
        const GroundPoint aim = lane.pointAt(std::min(along_ + kLookAhead, lane.length()));
        const Vec3 ahead = car.get<VehicleController>()->forward();
        const float turn = wrapped(std::atan2(aim.x - at.x, aim.z - at.z) - std::atan2(ahead.x, ahead.z));
        // Left turns the car towards +x.
        hold(SDL_SCANCODE_LEFT, turn > kHeadingSlack);
        hold(SDL_SCANCODE_RIGHT, turn < -kHeadingSlack);
    }

    // Throttle while the speedometer reads under a learner's pace, which is slower where the
    // lane ahead turns.
    void pace(const Object& car, const Polyline& lane) {
        const GroundPoint here = lane.directionAt(along_);
        const GroundPoint there = lane.directionAt(std::min(along_ + kCornerAhead, lane.length()));
        const bool corner = std::abs(wrapped(std::atan2(there.x, there.z) - std::atan2(here.x, here.z))) > kCornerRadians;
        hold(SDL_SCANCODE_DOWN, false);
        hold(SDL_SCANCODE_UP, car.get<VehicleController>()->speedKmh() < (corner ? kCornerKmh : kCruiseKmh));
    }

    // Brakes to a standstill in the lane.
    bool stop(const Polyline& lane) {
        return waitFor(
            [&] {
                Object* car = playersCar();
                if (!car) return true;
                steer(*car, lane);
                const bool stopped = car->get<VehicleController>()->speedKmh() < kStoppedKmh;
                hold(SDL_SCANCODE_UP, false);
                hold(SDL_SCANCODE_DOWN, !stopped);
                return stopped;
            },
            kPanelPatience);
    }

    // A turn prompt a lesson shows, and the indicator it asks for.
    using Prompt = std::pair<const char*, const char*>;
    // A notice that tells the learner to stop and wait, and what it waits for.
    using Wait = std::pair<const char*, std::function<bool()>>;

    // Whether the object at `path` is shown (a light effect lies in a lesson not being played,
    // so its own flag is what counts).
    bool shownFlag(const std::string& path) {
        const Object* object = engine().scene()->find(path);
        return object && object->shown();
    }

    // Drives the lesson of `level` along its lane until the lesson takes the car away (its
    // driving controls leave the window). At each of `prompts` it signals as a careful
    // learner does: stops, presses the indicator, drives on.
    Drive drive(int level, std::vector<Prompt> prompts = {}, std::vector<Wait> waits = {}) {
        Drive seen;
        const Polyline lane = laneOf(engine(), level);
        along_ = -1;
        bool noticeShowing = false;
        seen.ended = waitFor(
            [&] {
                Object* car = playersCar();
                if (!car || !onScreen(kDrivingControls)) return true;
                seen.lastSeen = car->worldPosition();
                const bool notice = onScreen("Rules/failimage");
                if (notice && !noticeShowing) {
                    std::ostringstream where;
                    where << "at z = " << seen.lastSeen.z;
                    seen.failNotices.push_back(where.str());
                }
                noticeShowing = notice;
                for (auto prompt = prompts.begin(); prompt != prompts.end(); ++prompt) {
                    if (!onScreen(prompt->first)) continue;
                    const std::string indicator = prompt->second;
                    prompts.erase(prompt);
                    EXPECT_TRUE(stop(lane)) << "the car would not stop for the turn prompt";
                    letGo();
                    EXPECT_TRUE(game_->click(indicator));
                    break;
                }
                for (auto wait = waits.begin(); wait != waits.end(); ++wait) {
                    if (!onScreen(wait->first)) continue;
                    const std::function<bool()> over = wait->second;
                    waits.erase(wait);
                    EXPECT_TRUE(stop(lane)) << "the car would not stop where the lesson said to wait";
                    EXPECT_TRUE(waitFor(over, kPanelPatience * 5)) << "the wait never ended";
                    break;
                }
                steer(*car, lane);
                pace(*car, lane);
                return false;
            },
            kDrivingPatience);
        letGo();
        EXPECT_TRUE(prompts.empty()) << "a turn prompt never showed: " << prompts.front().first;
        EXPECT_TRUE(waits.empty()) << "a notice to wait never showed: " << waits.front().first;
        return seen;
    }

    // Waits for the completion panel after the drive and checks it in the pictures: it covers
    // its place, and its title is written on it.
    void expectCompletionPanel(const std::string& panel) {
        const Picture before = game_->framePicture();
        ASSERT_TRUE(waitToSee(panel, kCompletionPatience))
            << "the completion panel never showed within " << kCompletionPatience
            << " s of the end of the road";
        const Picture after = game_->framePicture();
        const std::optional<PixelRect> place = game_->rectOf(panel);
        const std::optional<PixelRect> title = game_->rectOf(panel + "/title");
        ASSERT_TRUE(place && title);
        EXPECT_GT(test::changed(before, after, *place), 0.5)
            << "the completion panel is not drawn over the end of the lesson";
        EXPECT_GT(test::share(after, *title, test::white), 0.02)
            << "the completion panel's title is not written on it";
        EXPECT_EQ(textOf(panel + "/title"), "Lesson complete!");
    }

    // Drives the lesson after its introduction, from the seat belt to the completion panel.
    void playLesson(int level, const std::string& title, const std::string& panel,
                    std::vector<Prompt> prompts = {}, std::vector<Wait> waits = {}) {
        ASSERT_TRUE(waitToSee("HUD/objectpanl/levltext1", kIntroductionPatience))
            << "the lesson card never showed after the introduction of " << title;
        EXPECT_EQ(textOf("HUD/objectpanl/levltext1"), title);
        ASSERT_TRUE(game_->click("HUD/seatgreen"));
        EXPECT_TRUE(onScreen("HUD/seatbeltgreen")) << "the seat belt shows no sign of being fastened";
        ASSERT_TRUE(onScreen(kDrivingControls)) << "the lesson shows no driving controls";
        const int coins = store().getInt("coins");
        const Drive drive = this->drive(level, std::move(prompts), std::move(waits));
        ASSERT_TRUE(drive.ended) << "the lesson " << title << " never ended within "
                                 << kDrivingPatience << " s of driving; the car was last at x = "
                                 << drive.lastSeen.x << ", z = " << drive.lastSeen.z;
        EXPECT_TRUE(drive.failNotices.empty())
            << "a rule was broken while following the instructions, first "
            << drive.failNotices.front();
        expectCompletionPanel(panel);
        EXPECT_EQ(store().getInt("coins"), coins + 500) << "the lesson's coins were not paid";
        EXPECT_EQ(store().getInt("Level" + std::to_string(level)), 1);
        EXPECT_FALSE(onScreen("Rules/Failpanel"));
    }

    // From the completion panel back to the menu's main panel, which shows the balance.
    void goHome(const std::string& panel) {
        ASSERT_TRUE(choose(panel + "/home", "Menu/menupanl/play", kLoadingPatience));
        const std::string coins = std::to_string(store().getInt("coins"));
        EXPECT_EQ(textOf("Menu/menupanl/coins"), coins) << "the menu's coin label";
        const std::optional<PixelRect> label = game_->rectOf("Menu/menupanl/coins");
        ASSERT_TRUE(label);
        EXPECT_GT(test::share(game_->framePicture(), *label, test::white), 0.01)
            << "the coin label's text is not drawn";
    }

    test::TempFolder folder_;
    std::unique_ptr<test::WindowedGame> game_;
    std::map<SDL_Scancode, bool> held_;
    // Where the car is along the lane it keeps to; negative before it is found on it.
    float along_ = -1;
};

TEST_F(FirstSession, ANewPlayerLearnsBuysACarAndDrivesItThroughTheCity) {
    // The consent panel of the first launch, accepted.
    ASSERT_TRUE(waitToSee("Start/privscypnl/accept", kPanelPatience))
        << "the first launch showed no consent panel";

    // The profile panel: a name typed and saved.
    ASSERT_TRUE(choose("Start/privscypnl/accept", "Menu/profielepanl/NAMEInpit", kLoadingPatience));
    ASSERT_TRUE(game_->click("Menu/profielepanl/NAMEInpit"));
    game_->type(kName);
    ASSERT_TRUE(waitFor([&] { return textOf("Menu/profielepanl/NAMEInpit") == kName; }, 0.5))
        << "the name field shows \"" << textOf("Menu/profielepanl/NAMEInpit") << "\" after typing";
    ASSERT_TRUE(game_->click("Menu/profielepanl/SaveBtn"));
    ASSERT_TRUE(waitToSee("Menu/menupanl/play", kPanelPatience))
        << "saving the profile did not open the menu";
    EXPECT_FALSE(onScreen("Menu/profielepanl"));
    EXPECT_EQ(store().getString("name"), kName);
    EXPECT_EQ(textOf("Menu/menupanl/nametext"), kName);

    // Lesson 1 of mode 1.
    ASSERT_TRUE(choose("Menu/menupanl/play", "Menu/moadepanl/mode1", kLoadingPatience));
    ASSERT_TRUE(choose("Menu/moadepanl/mode1", "Menu/levlpanl/Levels/0", kPanelPatience));
    EXPECT_FALSE(onScreen("Menu/levlpanl/Levels/0/lock"));
    EXPECT_TRUE(onScreen("Menu/levlpanl/Levels/1/lock"));
    ASSERT_TRUE(choose("Menu/levlpanl/Levels/0", "HUD/seatgreen", kLoadingPatience));
    playLesson(0, "Lesson 1: Moving off", "Rules/completapnl");
    ASSERT_FALSE(HasFatalFailure());

    // Lesson 2, unlocked by the first, with its two turns signalled.
    goHome("Rules/completapnl");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(choose("Menu/menupanl/play", "Menu/moadepanl/mode1", kLoadingPatience));
    ASSERT_TRUE(choose("Menu/moadepanl/mode1", "Menu/levlpanl/Levels/1", kPanelPatience));
    EXPECT_FALSE(onScreen("Menu/levlpanl/Levels/1/lock")) << "lesson 2 is still locked";
    EXPECT_TRUE(usable("Menu/levlpanl/Levels/1"));
    ASSERT_TRUE(choose("Menu/levlpanl/Levels/1", "HUD/seatgreen", kLoadingPatience));
    playLesson(1, "Lesson 2: Turning", "Rules/completapnl",
               {{"HUD/turnimg", "HUD/indatcor"}, {"HUD/turnimg1", "HUD/indatcorright"}});
    ASSERT_FALSE(HasFatalFailure());

    // The showroom: vehicle 1 bought with the coins of both lessons and driven.
    goHome("Rules/completapnl");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(choose("Menu/menupanl/play", "Menu/moadepanl/showroom", kLoadingPatience));
    ASSERT_TRUE(choose("Menu/moadepanl/showroom", "Showroom/Right", kPanelPatience));
    EXPECT_EQ(textOf("Showroom/totalCoins"), "1000");
    ASSERT_TRUE(game_->click("Showroom/Right"));
    EXPECT_EQ(textOf("Showroom/price"), "1000");
    ASSERT_TRUE(choose("Showroom/buyButton", "Showroom/Panel/1/ok", kPanelPatience))
        << "buying vehicle 1 with 1000 coins";
    EXPECT_EQ(store().getInt("coins"), 0);
    EXPECT_EQ(store().getInt("Vehicle1"), 1);
    ASSERT_TRUE(choose("Showroom/Panel/1/ok", "Showroom/selectButton", kPanelPatience));
    EXPECT_EQ(textOf("Showroom/price"), "Owned");
    ASSERT_TRUE(choose("Showroom/selectButton", "Menu/levlpanl2/Levels/10", kLoadingPatience));
    ASSERT_TRUE(choose("Menu/levlpanl2/Levels/10", "HUD/objectpanl/levltext1", kLoadingPatience));
    EXPECT_EQ(playersCar(), engine().scene()->find("car/1")) << "the lesson is not in the car bought";
    // Along Main Street it stops where the lesson says: for the people on the zebra until they
    // are over, and at the red light until it is green.
    playLesson(10, "City drive 1: Main street", "Rules/completepnl2", {},
               {{"Rules/crossroad",
                 [&] {
                     const Object* zebra = engine().scene()->find("level10/crossing_1");
                     return !shownFlag("level10/wait_1/notturn") && zebra && !zebra->get<Crossing>()->busy();
                 }},
                {"HUD/imgsignal", [&] { return shownFlag("level6/signal/greeneffect"); }}});
    ASSERT_FALSE(HasFatalFailure());

    // The window closed: the session ends and the store keeps all of it.
    game_->closeWindow();
    EXPECT_FALSE(game_->frame()) << "the window did not close";
    EXPECT_EQ(game_->problems(), "");
    game_.reset();
    Result<Store> reopened = Store::open(storeFile());
    ASSERT_TRUE(reopened.ok()) << reopened.error().message;
    const struct {
        const char* key;
        int value;
    } kept[] = {{"once", 2},   {"coins", 500},   {"Level0", 1},  {"Level1", 1},
                {"Level10", 1}, {"Vehicle0", 1}, {"Vehicle1", 1}, {"indx", 1}};
    for (const auto& key : kept) EXPECT_EQ(reopened->getInt(key.key), key.value) << key.key;
    EXPECT_EQ(reopened->getString("name"), kName);
}

}  // namespace
}  // namespace velorin
