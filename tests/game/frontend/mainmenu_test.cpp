/*
 * Tests the main menu from its first frame to the scene it loads. The fixture builds the panels,
 * labels, level grid and avatar images that a mainmenu component refers to, and start() loads that
 * scene and runs one frame. What the menu shows comes from the store and from gameplay::homecal,
 * so the tests set those before start(), then call menu operations and compare the recorded events
 * line by line. Store and error list belong to the engine and carry over from one start() to the
 * next within a test.
 */
#include "game/frontend/mainmenu.h"

#include <gmock/gmock.h>

#include "frontend_fixture.h"
#include "game/frontend/link_settings.h"
#include "game/lesson/gameplay.h"
#include "game/progress/level_number.h"
#include "game/progress/store_keys.h"
#include "platform/services/system_services.h"
#include "platform/ui/label.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using velorin::Object;
using velorin::Scene;

// Must keep the order of the `panels` array in buildMenu(), which pairs the two by index. Entry 0
// is the panel that starts shown.
constexpr const char* kPanels[] = {"menupanl", "moadepanl", "settingpanl",
                                   "exitpnl", "lodingpanl", "profielepanl"};
constexpr int kGridEntries = 12;
constexpr int kAvatars = 3;

// The menu of a scene author: every panel hidden but the main one, a grid with a lock overlay
// on each entry, and the avatar images hidden.
class MainMenuTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        build = [this](std::string_view, Scene& scene) { buildMenu(scene); };
    }
    void buildMenu(Scene& scene) {
        Object& root = scene.create("Menu");
        mainmenu& menu = attach<mainmenu>(root);
        // Pointers to the menu's own references, so that one loop can create each panel and assign
        // it to the matching member.
        velorin::ObjectRef* panels[] = {&menu.menupanl,   &menu.moadepanl, &menu.settingpanl,
                                        &menu.exitpnl,    &menu.lodingpanl, &menu.profielepanl};
        for (int i = 0; i < 6; ++i) {
            Object& panel = scene.create(kPanels[i], &root);
            panel.setShown(i == 0);
            *panels[i] = &panel;
        }
        menu.coins = &attach<velorin::Label>(scene.create("coins", &root));
        menu.nametext = &attach<velorin::Label>(scene.create("nametext", &root));
        Object& grid = scene.create("Levels", &root);
        for (int k = 0; k < kGridEntries; ++k) {
            Object& entry = scene.create(std::to_string(k), &grid);
            // Each entry gets a lock that starts active, entry 0 included, so an unlocked entry is
            // one whose lock the menu has hidden.
            scene.create("lock", &entry);
            menu.Levels.emplace_back(&entry);
        }
        Object& images = scene.create("profileImage", &root);
        for (int i = 0; i < kAvatars; ++i) {
            Object& image = scene.create(std::to_string(i), &images);
            image.hide();
            menu.profileImage.emplace_back(&image);
        }
    }
    mainmenu& menu() { return *engine.scene()->find("Menu")->get<mainmenu>(); }
    // Loads the menu scene anew, which builds fresh objects with the starting visibility set in
    // buildMenu(), and runs the one frame in which the component starts.
    void start() {
        ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
        engine.runFrame();
    }
    // Lists the grid entries whose lock is active, in ascending order, so that the result can be
    // compared directly with an expected list.
    std::vector<int> lockedEntries() {
        std::vector<int> locked;
        for (int k = 0; k < kGridEntries; ++k)
            if (shown("Menu/Levels/" + std::to_string(k) + "/lock")) locked.push_back(k);
        return locked;
    }
};

// One case of the first panel test: the stored "once" stage and the return flag going in, the
// panels open after the start, and the stage stored by then.
struct StartRow {
    int once;
    bool homecal;
    std::vector<const char*> shownPanels;
    int onceAfter;
};

TEST_F(MainMenuTest, TheFirstPanelFollowsTheFirstRunStageAndTheReturnFlag) {
    // The two inputs act independently. The flag decides between menupanl and moadepanl, while
    // stage 1 adds profielepanl on top and moves the stage on to 2. Stages 0 and 2 are left as
    // they are.
    const StartRow rows[] = {
        {0, false, {"menupanl"}, 0},
        {1, false, {"menupanl", "profielepanl"}, 2},
        {2, false, {"menupanl"}, 2},
        {0, true, {"moadepanl"}, 0},
        {1, true, {"moadepanl", "profielepanl"}, 2},
        {2, true, {"moadepanl"}, 2},
    };
    for (const StartRow& row : rows) {
        engine.store().setInt("once", row.once);
        // The flag lives outside the engine, so loading a scene does not set it; each row has to
        // write it, as it does the stored stage.
        gameplay::homecal = row.homecal;
        start();
        // Filled in the order of kPanels, so the expected lists in the rows have to name their
        // panels in that order too.
        std::vector<std::string> open;
        for (const char* panel : kPanels)
            if (shown(std::string("Menu/") + panel)) open.emplace_back(panel);
        EXPECT_THAT(open, ::testing::ElementsAreArray(row.shownPanels))
            << "once " << row.once << ", homecal " << row.homecal;
        EXPECT_EQ(engine.store().getInt("once"), row.onceAfter);
        EXPECT_TRUE(gameplay::homecal == row.homecal) << "the menu never clears the flag";
    }
}

TEST_F(MainMenuTest, StartSetsTheWorldUpAndShowsTheTopBanners) {
    engine.store().setInt("coins", 1500);
    // Clearing before start() keeps the events of the load itself, which are the ones checked
    // here.
    events.events.clear();
    start();
    EXPECT_EQ(menu().coins->text(), "1500");
    EXPECT_TRUE(engine.service<velorin::SystemServices>().keepAwake());
    EXPECT_THAT(events.of("timescale"), ElementsAre("1"));
    EXPECT_THAT(events.of("volume"), ElementsAre("1"));
    EXPECT_THAT(events.of("advert"), ElementsAre("show_top_left_banner", "show_top_right_banner"));
}

TEST_F(MainMenuTest, EachCompletionKeyUnlocksTheNextGridEntryOnly) {
    struct Row {
        std::vector<int> completed;
        std::vector<int> unlocked;
    };
    // Completing level k unlocks entry k + 1: keys 0 and 1 open entries 1 and 2. Key 11 would open
    // entry 12 and key 40 entry 41, both past the 12 entries, so they change nothing.
    const Row rows[] = {
        {{}, {}},
        {{0, 1}, {1, 2}},
        {{9}, {10}},
        {{kGridEntries - 1}, {}},  // the last entry has nothing after it
        {{5, kGridEntries - 1, 40}, {6}},
    };
    for (const Row& row : rows) {
        // A key read as 0 is a key never written: each row starts as a new install.
        for (int k = 0; k < kLevelCount; ++k) engine.store().setInt(keys::completion(k).name(), 0);
        for (int k : row.completed) engine.store().setInt(keys::completion(k).name(), 1);
        events.events.clear();
        start();
        std::vector<int> expectedLocked;
        for (int k = 0; k < kGridEntries; ++k)
            if (std::find(row.unlocked.begin(), row.unlocked.end(), k) == row.unlocked.end())
                expectedLocked.push_back(k);
        EXPECT_EQ(lockedEntries(), expectedLocked);
        EXPECT_THAT(events.of("advert"),
                    ElementsAre("show_top_left_banner", "show_top_right_banner"));
        // Completion keys beyond the grid are normal data and must not be reported as a mistake in
        // the scene.
        EXPECT_THAT(engine.authoringErrors(), IsEmpty());
    }
}

TEST_F(MainMenuTest, EveryFrameShowsTheStoredNameAndAvatar) {
    start();
    EXPECT_EQ(menu().nametext->text(), "");
    // "prof" has not been written yet and reads as 0, so the first avatar is on although the
    // fixture hid all three.
    EXPECT_TRUE(shown("Menu/profileImage/0"));
    engine.store().setString("name", "Ana");
    engine.store().setInt("prof", 2);
    // The new values were written after the start; one more frame is enough for the menu to pick
    // them up.
    engine.runFrame();
    EXPECT_EQ(menu().nametext->text(), "Ana");
    // The menu shows the stored avatar and leaves the others as they are.
    EXPECT_TRUE(shown("Menu/profileImage/0"));
    EXPECT_TRUE(shown("Menu/profileImage/2"));
}

TEST_F(MainMenuTest, AStoredAvatarOutsideTheListShowsTheFirstAndIsReportedOnce) {
    // The values lie just outside the valid range 0 to 2, one at each end.
    for (int prof : {kAvatars, -1}) {
        engine.store().setInt("prof", prof);
        start();
        // Three more frames with the same bad value must add no further report: the list at the
        // end has one message for 3 and one for -1.
        for (int frame = 0; frame < 3; ++frame) engine.runFrame();
        EXPECT_TRUE(shown("Menu/profileImage/0")) << prof;
        EXPECT_EQ(engine.store().getInt("prof"), prof) << "the player's data is left alone";
    }
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("stored \"prof\" 3 is no avatar index"),
                            HasSubstr("stored \"prof\" -1 is no avatar index")));
}

TEST_F(MainMenuTest, LevelsStoresTheLevelNumberThenLoadsTheLessonFourSecondsLater) {
    start();
    // Taken before the call, so that the four seconds are measured from the press and not from the
    // start of the scene.
    const double pressed = engine.clock().seconds();
    events.events.clear();
    menu().levels(12);
    EXPECT_EQ(mainmenu::levlno, 12);
    // The routine starts before the adverts are requested here, whereas play() requests them first
    // and starts its routine last.
    EXPECT_THAT(events.lines(),
                ElementsAre("show Menu/lodingpanl", "routine Menu loding start",
                            "advert show_bottom_left_rectangle", "advert show_interstitial"));
    // Stops one frame of 1/60 s short of the four seconds: the menu must still be there, and the
    // single frame after it must bring the lesson.
    runUntil(pressed + 4.0 - 1.0 / 60);
    EXPECT_EQ(engine.scene()->name(), "mainmenu");
    engine.runFrame();
    EXPECT_EQ(engine.scene()->name(), "gameplay");
}

TEST_F(MainMenuTest, PlayLeadsToTheModePanelTwoSecondsLater) {
    start();
    const double pressed = engine.clock().seconds();
    events.events.clear();
    menu().play();
    EXPECT_THAT(events.lines(),
                ElementsAre("hide Menu/menupanl", "show Menu/lodingpanl",
                            "advert show_bottom_left_rectangle", "advert show_interstitial",
                            "routine Menu  start"));
    runUntil(pressed + 2.0 - 1.0 / 60);
    EXPECT_FALSE(shown("Menu/moadepanl"));
    // Dropped just before the deciding frame, so the list below holds only the steps taken when
    // the wait ends: the advert goes, the loading panel closes, and then the mode panel opens.
    events.events.clear();
    engine.runFrame();
    EXPECT_THAT(events.lines(),
                ElementsAre("advert hide_bottom_left_banners", "hide Menu/lodingpanl",
                            "show Menu/moadepanl", "routine Menu  end"));
}

TEST_F(MainMenuTest, PanelOperationsTakeTheirStepsInOrder) {
    struct Row {
        void (mainmenu::*operation)();
        std::vector<std::string> lines;
    };
    // Member pointers let one loop run operations that share a signature. All rows use the same
    // scene, so each one starts from the panels the row before left: `no` undoes `exit`, and
    // `setingback` undoes `setting`.
    const Row rows[] = {
        {&mainmenu::exit,
         {"hide Menu/menupanl", "show Menu/exitpnl", "advert show_bottom_left_rectangle"}},
        {&mainmenu::no,
         {"show Menu/menupanl", "hide Menu/exitpnl", "advert hide_bottom_left_banners"}},
        {&mainmenu::setting,
         {"show Menu/settingpanl", "hide Menu/menupanl", "advert show_bottom_left_rectangle"}},
        {&mainmenu::setingback,
         {"hide Menu/settingpanl", "show Menu/menupanl", "advert hide_bottom_left_banners"}},
        {&mainmenu::yes, {"quit"}},
        {&mainmenu::Steerng, {"scheme wheel"}},
        {&mainmenu::btns, {"scheme buttons"}},
        {&mainmenu::tilt, {"scheme tilt"}},
    };
    start();
    for (const Row& row : rows) {
        events.events.clear();
        (menu().*row.operation)();
        EXPECT_EQ(events.lines(), row.lines);
    }
}

TEST_F(MainMenuTest, EachLinkOpensItsOwnAddressAndChangesNoPanel) {
    const velorin::Result<LinkSettings> settings = LinkSettings::parse(R"({"links": {
        "privacypolicy": "https://velorin.example/privacy",
        "rateus": "https://velorin.example/store/velorin",
        "moregames": "https://velorin.example/store/maker",
        "tractor": "https://velorin.example/store/tractor",
        "busadd": "https://velorin.example/store/bus",
        "busadd1": "https://velorin.example/store/coach"}})",
                                                                       "settings.json");
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    // Puts the parsed settings into the engine's service before the scene starts. The next test
    // leaves this out and gets an error instead of an address.
    engine.service<LinkSettings>() = settings.value();
    start();
    events.events.clear();
    mainmenu& m = menu();
    // The order matches the entries of the JSON above, and the six addresses differ, so a link
    // that opened another one's address would show up.
    for (void (mainmenu::*link)() : {&mainmenu::privacypolicy, &mainmenu::rateus,
                                     &mainmenu::moregames, &mainmenu::tractor, &mainmenu::busadd,
                                     &mainmenu::busadd1})
        (m.*link)();
    EXPECT_THAT(events.lines(),
                ElementsAre("url https://velorin.example/privacy",
                            "url https://velorin.example/store/velorin",
                            "url https://velorin.example/store/maker",
                            "url https://velorin.example/store/tractor",
                            "url https://velorin.example/store/bus",
                            "url https://velorin.example/store/coach"));
}

TEST_F(MainMenuTest, ALinkWithoutSettingsOpensNothingAndSaysWhy) {
    start();
    events.events.clear();
    // With no settings given, the link opens no address; the failure is reported by name in the
    // authoring errors.
    menu().rateus();
    EXPECT_THAT(events.of("url"), IsEmpty());
    EXPECT_THAT(engine.authoringErrors(), ElementsAre(HasSubstr("rateus has no address")));
}

}  // namespace
