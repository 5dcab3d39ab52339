// The screens a player meets, on the game's own content in a real window (Xvfb in CI), at the
// two window sizes players use most: the main menu, the mode panel, the showroom, the level
// grid it leads to and back, the jeep garage and a lesson's HUD. Each is checked for what a
// player would notice: words that are the game's own (no object or picture names), words that
// do not sit over each other, one panel at a time, house cards in the advert places, notices in
// the colour of what they say. Every frame checked is saved as a PNG to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/content_root.h"
#include "desktop/advert_painter.h"
#include "desktop/interface_painter.h"
#include "desktop/picture.h"
#include "desktop/ui_layout.h"
#include "game/frontend/ControlSettings.h"
#include "game/frontend/mainmenu.h"
#include "game/lesson/gameplay.h"
#include "game/rules/SpeedZoneSign.h"
#include "platform/adverts/adverts.h"
#include "platform/adverts/house_cards.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/store/store.h"
#include "platform/ui/sprite_look.h"
#include "platform/ui/ui.h"
#include "support/picture_checks.h"
#include "support/windowed_game.h"

namespace velorin {
namespace {

constexpr Ticks kFrameTime = kTicksPerSecond / 30;
// The names a grey-box build once showed the player instead of pictures and captions.
constexpr std::array<std::string_view, 4> kDebugWords{"avatar", "lock", "pricetag", "advert"};
constexpr Colour kGreyBox{150, 150, 150};
constexpr Colour kCardGround{250, 246, 236};
// The lesson's short-lived notices: the rules' notices and images, the coach's reason line and
// the speed zones' signs and readings. The lessons' own speed signs are found by their zones.
constexpr std::array<std::string_view, 33> kNotices{
    "HUD/turnimg",        "HUD/Ruleimage",       "HUD/ruleimage",     "HUD/image",
    "HUD/turnimg1",       "HUD/usign",           "HUD/notificationplp", "HUD/spedimg",
    "HUD/imgsignal",      "HUD/imgsignal2",      "HUD/imgspd",        "HUD/dontimg",
    "HUD/seatbeltred",    "HUD/seatbeltgreen",   "Rules/stopimage",   "Rules/failimage",
    "Rules/ruleimage",    "Rules/uturnimg",      "Rules/Bruturnimg",  "Rules/usign2",
    "Rules/crossroad",    "Rules/constructionimg", "Rules/ruleimage1", "Rules/Dimg",
    "Rules/ruleimage3",   "Rules/dp/image",      "Rules/dp2/image",   "Rules/dp1/image",
    "Rules/dp/limit",     "Rules/dp/mytext",     "Rules/dp2/mytext",  "Rules/dp1/mytext",
    "Rules/coach/reasonline"};

std::string sizeName(WindowSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The share of the smaller box that the other covers, from 0 to 1. Boxes 100x20 at x 0 and 50x20
// at x 80, on one line, share 20x20 = 400 of the smaller's 1000, so 0.4. Boxes that only touch
// give 0. A small box wholly within a large one gives 1, which the HUD test uses to ask whether a
// button is inside the window.
double overlap(const PixelRect& a, const PixelRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    if (w <= 0 || h <= 0) return 0;
    const float smaller = std::min(a.width * a.height, b.width * b.height);
    return smaller <= 0 ? 0 : static_cast<double>(w * h / smaller);
}

// True when `inner` is `outer` or lies under it.
bool inside(const Object& inner, const Object& outer) {
    // The walk begins at `inner` itself, so an object counts as inside itself, and it ends at the
    // root, whose parent is null.
    for (const Object* at = &inner; at; at = at->parent())
        if (at == &outer) return true;
    return false;
}

}  // namespace

// gtest finds PrintTo through the namespace of its argument, and that lookup does not see into an
// unnamed namespace. This is why the unnamed one is closed before it and opened again after.
void PrintTo(WindowSize size, std::ostream* out) { *out << sizeName(size); }

namespace {

class Screens : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        Store store = Store::openInMemory();
        // The store has to be filled before it is moved into the game; after that it is reached
        // through engine().store().
        store.setInt("once", 2);
        store.setString("name", "Ana");
        store.setInt("prof", 3);
        store.setInt("coins", 1500);
        Result<std::unique_ptr<test::WindowedGame>> opened =
            test::WindowedGame::openOnTheGamesContent(GetParam(), std::move(store));
        // A failed ASSERT here ends SetUp, and gtest then skips the test's body, so the tests can
        // use game_ without asking whether it is null.
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        game_ = std::move(opened.value());
        engine().clock().setFrameTime(kFrameTime);
        // The cards must be in place before the first look(), which expects a card's ground
        // wherever an advert is showing.
        Result<HouseCards> cards = HouseCards::read(contentRoot(std::nullopt) / kHouseCardsFile);
        ASSERT_TRUE(cards.ok()) << cards.error().message;
        game_->session().setHouseCards(std::move(cards.value()));
        std::filesystem::create_directories(folder());
    }

    Engine& engine() { return game_->engine(); }
    static std::filesystem::path folder() {
        return std::filesystem::temp_directory_path() / "velorin-screens";
    }

    // Counts on the engine's clock, not the wall's, so a slow machine draws the same stretch of
    // game. A failed ASSERT leaves only this function: the failure is recorded, but the calling
    // test goes on to its next line.
    void play(double seconds) {
        const double until = engine().clock().seconds() + seconds;
        while (engine().clock().seconds() < until) ASSERT_TRUE(game_->frame());
    }

    // Plays until the full-screen card has closed by itself, as it does after 3 s.
    void waitOutInterstitial() {
        // The frame limit keeps a card that never closes from hanging the test; the check after
        // the loop then reports it. With no card showing, the loop ends at once, so this can be
        // called whether or not one came up.
        for (int frame = 0; frame < 200 && engine().service<Adverts>().interstitialShowing(); ++frame)
            ASSERT_TRUE(game_->frame());
        ASSERT_FALSE(engine().service<Adverts>().interstitialShowing());
    }

    // One frame of `screen`, saved to look at, and checked for what a player would notice.
    Picture look(const std::string& screen) {
        // The frame is drawn first because the checks below read the layout and the painter's
        // texts, which must belong to the same frame as the picture.
        const Picture picture = game_->framePicture();
        // The window's size is part of the name, so the runs at the two sizes do not overwrite
        // each other's pictures.
        const std::filesystem::path file = folder() / (screen + "-" + sizeName(GetParam()) + ".png");
        EXPECT_TRUE(picture.savePng(file).ok()) << file;
        // Names the screen in failures from the three checks that follow, which do not know which
        // screen they are looking at.
        SCOPED_TRACE(screen);
        wordsAreTheGames();
        nothingStacked();
        advertPlacesShowHouseCards(picture);
        return picture;
    }

    void wordsAreTheGames() {
        // Sprite names are gathered from the whole layout, so a text is caught even when it
        // repeats the name of a picture on some other object.
        std::set<std::string> sprites;
        for (const UiItem& item : game_->layout())
            if (item.image) sprites.insert(item.image->sprite());
        for (const DrawnText& drawn : game_->session().painter().texts()) {
            // An object that drew words without having a Label fails here too: the null pointer
            // makes the condition false before text() is called.
            const Label* label = drawn.object->get<Label>();
            EXPECT_TRUE(label && label->text() == drawn.text)
                << drawn.object->path() << " wrote \"" << drawn.text << "\", not its caption";
            EXPECT_FALSE(sprites.contains(drawn.text)) << drawn.object->path() << " wrote a picture's name";
            // The search is for part of a text and minds its case: a caption holding "clock" would
            // fail for the "lock" in it, while "Lock" would pass.
            for (std::string_view word : kDebugWords)
                EXPECT_EQ(drawn.text.find(word), std::string::npos)
                    << drawn.object->path() << " wrote \"" << drawn.text << "\"";
        }
    }

    void nothingStacked() {
        const std::vector<DrawnText>& texts = game_->session().painter().texts();
        // Starting j at i + 1 compares each pair once and never a text with itself. Up to a tenth
        // of the smaller box may be covered, since neighbouring boxes can meet a little without
        // their words colliding.
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_LT(overlap(texts[i].box, texts[j].box), 0.1)
                    << "\"" << texts[i].text << "\" (" << texts[i].object->path() << ") and \""
                    << texts[j].text << "\" (" << texts[j].object->path() << ") overlap";
        // A panel counts when its sprite is a backdrop and its rectangle is as large as the
        // window, less a pixel for rounding: at 1280x720, at least 1279 by 719. Only the size is
        // compared, not the position.
        int grounds = 0;
        const WindowSize size = GetParam();
        for (const UiItem& item : game_->layout())
            if (item.image && spriteLook(item.image->sprite()).backdrop() &&
                item.rect.width >= static_cast<float>(size.width) - 1 &&
                item.rect.height >= static_cast<float>(size.height) - 1)
                ++grounds;
        EXPECT_LE(grounds, 1) << "panels over the whole window at once";
    }

    void advertPlacesShowHouseCards(const Picture& picture) {
        const Adverts& adverts = engine().service<Adverts>();
        // A full-screen card dims all else: the card is what is seen.
        if (adverts.interstitialShowing()) {
            expectHouseCard(picture, AdvertPainter::interstitialCard(static_cast<float>(picture.width),
                                                                     static_cast<float>(picture.height)));
            return;
        }
        // The smaller of the two ratios, so that a screen of the reference size fits the window
        // both ways. The expected places below are worked out from it in the picture's pixels,
        // with y running down from the top.
        const float scale = std::min(static_cast<float>(picture.width) / ScreenRect::kReferenceWidth,
                                     static_cast<float>(picture.height) / ScreenRect::kReferenceHeight);
        std::vector<PixelRect> places;
        const float bannerW = AdvertPainter::kBannerWidth * scale;
        const float bannerH = AdvertPainter::kBannerHeight * scale;
        if (adverts.topLeftShown()) places.push_back({0, 0, bannerW, bannerH});
        if (adverts.topRightShown())
            places.push_back({static_cast<float>(picture.width) - bannerW, 0, bannerW, bannerH});
        if (adverts.bottomLeftRectangleShown()) {
            const float h = AdvertPainter::kRectangleHeight * scale;
            places.push_back({0, static_cast<float>(picture.height) - h,
                              AdvertPainter::kRectangleWidth * scale, h});
        }
        // With no advert showing the list is empty and nothing is checked, so a test that needs an
        // advert has to ask for it itself, as the menu test does for the full-screen card.
        for (const PixelRect& place : places) expectHouseCard(picture, place);
    }

    // Both halves are needed: little grey alone would also pass on an empty place with the scene
    // behind it, and it is the card's ground, over 40% of the place, that shows a card was drawn.
    static void expectHouseCard(const Picture& picture, const PixelRect& place) {
        EXPECT_LT(test::share(picture, place, [](Colour c) { return test::close(c, kGreyBox, 8); }), 0.05)
            << "a grey box at " << place.x << ", " << place.y;
        EXPECT_GT(test::share(picture, place, [](Colour c) { return test::close(c, kCardGround, 8); }), 0.4)
            << "no house card at " << place.x << ", " << place.y;
    }

    // Null when the object wrote nothing in the last frame. The pointer leads into the painter's
    // own list, so read it before drawing another frame.
    const DrawnText* drawnText(std::string_view path) const {
        for (const DrawnText& drawn : game_->session().painter().texts())
            if (drawn.object->path() == path) return &drawn;
        return nullptr;
    }

    ::testing::AssertionResult click(const std::string& path) {
        ::testing::AssertionResult clicked = game_->click(path);
        // Gives the game about six frames to act on the click before the test looks; a click that
        // failed goes back at once for the caller to report.
        if (clicked) play(0.2);
        return clicked;
    }

    // Every short-lived notice of the lesson, with what it needs shown to be seen: a lesson's
    // speed sign hangs under that lesson's root.
    std::vector<Object*> notices() {
        std::vector<Object*> found;
        Scene& scene = *engine().scene();
        for (std::string_view path : kNotices)
            if (Object* notice = scene.find(path)) found.push_back(notice);
        for (Object* root : scene.roots()) collectZoneSigns(*root, found);
        return found;
    }

    static void collectZoneSigns(Object& object, std::vector<Object*>& found) {
        if (const auto* zone = object.get<SpeedZoneSign>(); zone && zone->sign.get())
            found.push_back(zone->sign.get());
        for (Object* child : object.children()) collectZoneSigns(*child, found);
    }

    // All of them shown at once: none of them, nor its words, covers a button or a pad.
    void noticesKeepClear(const std::string& screen) {
        std::vector<std::pair<Object*, bool>> before;
        const std::vector<Object*> shown = notices();
        ASSERT_GE(shown.size(), kNotices.size());
        for (Object* notice : shown)
            for (Object* at = notice; at; at = at->parent()) {
                before.emplace_back(at, at->shown());
                at->show();
            }
        ASSERT_TRUE(game_->frame());
        const std::filesystem::path file = folder() / (screen + "-notices-" + sizeName(GetParam()) + ".png");
        EXPECT_TRUE(game_->framePicture().savePng(file).ok()) << file;
        const auto isNotice = [&shown](const Object& object) {
            return std::any_of(shown.begin(), shown.end(), [&object](const Object* n) { return inside(object, *n); });
        };
        std::vector<UiItem> touched;
        for (const UiItem& item : game_->layout())
            if ((item.button || item.controlPad) && !isNotice(*item.object)) touched.push_back(item);
        ASSERT_GE(touched.size(), 6u);
        for (const UiItem& item : game_->layout()) {
            if (!isNotice(*item.object)) continue;
            for (const UiItem& control : touched)
                EXPECT_LT(overlap(item.rect, control.rect), 0.001)
                    << item.object->path() << " covers " << control.object->path();
        }
        for (const DrawnText& drawn : game_->session().painter().texts()) {
            if (!isNotice(*drawn.object)) continue;
            for (const UiItem& control : touched)
                EXPECT_LT(overlap(drawn.box, control.rect), 0.001)
                    << "\"" << drawn.text << "\" of " << drawn.object->path() << " runs under " << control.object->path();
        }
        // Back as they were, last changed first.
        for (auto it = before.rbegin(); it != before.rend(); ++it) it->first->setShown(it->second);
    }

    std::unique_ptr<test::WindowedGame> game_;
};

TEST_P(Screens, TheMenusShowOnePanelAtATimeInTheGamesOwnWords) {
    ASSERT_TRUE(engine().loadSceneNow("mainmenu").ok());
    play(0.5);
    look("menu");
    ASSERT_TRUE(click("Menu/menupanl/play"));
    // Checked and pictured before the wait below, while the card is still up; look() then takes
    // the branch for a full-screen card.
    ASSERT_TRUE(engine().service<Adverts>().interstitialShowing());
    look("interstitial");
    waitOutInterstitial();
    play(0.2);
    look("modes");
    ASSERT_TRUE(click("Menu/moadepanl/showroom"));
    look("showroom");
    ASSERT_TRUE(click("Showroom/Right"));
    look("showroom-for-sale");
    // Undoes the step to the right, so that selectButton acts on the car the showroom opened with
    // and not on the one pictured as for sale.
    ASSERT_TRUE(click("Showroom/Left"));
    ASSERT_TRUE(click("Showroom/selectButton"));
    waitOutInterstitial();
    play(0.5);
    ASSERT_TRUE(game_->rectOf("Menu/levlpanl2").has_value());
    look("grid");
    ASSERT_TRUE(click("Menu/levlpanl2/back"));
    look("modes-again");
    ASSERT_TRUE(click("Menu/moadepanl/garage"));
    ASSERT_TRUE(click("Garage/right"));
    play(1.5);
    const Picture garage = look("garage");
    // The price is dark ink on its gold tag: white on gold does not read.
    const DrawnText* price = drawnText("Garage/pricebtn/jeepprice");
    ASSERT_NE(price, nullptr);
    EXPECT_GT(test::share(garage, price->box, [](Colour c) { return c.r < 90 && c.g < 90 && c.b < 90; }), 0.08);
    // The dark share above could be met by an outline round white words, so near-white pixels are
    // limited as well.
    EXPECT_LT(test::share(garage, price->box, [](Colour c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 0.02);
    EXPECT_EQ(game_->problems(), "");
}

TEST_P(Screens, ALessonsNoticesAreInTheColourOfWhatTheySay) {
    // Set before the load, so that the scene starts with this lesson.
    mainmenu::levlno = 6;
    ASSERT_TRUE(engine().loadSceneNow("gameplay").ok());
    play(0.5);
    Scene& scene = *engine().scene();
    // The notices are shown by hand, without driving into a mistake. look() comes straight after,
    // with no play() between, so the lesson has only that one frame in which it could hide them
    // again.
    scene.find("HUD/imgsignal")->show();
    scene.find("HUD/seatbeltgreen")->show();
    const Picture picture = look("lesson");
    struct Notice {
        const char* path;
        bool (*tone)(Colour);
        // A plain function pointer, so the lambdas in the table must not capture anything.
        const char* what;
    };
    const Notice notices[] = {
        {"HUD/imgsignal", [](Colour c) { return c.r > 150 && c.g < 80 && c.b < 80; }, "red"},
        {"HUD/seatbeltgreen", [](Colour c) { return c.g > 110 && c.r < 80 && c.b < 110; }, "green"},
    };
    for (const Notice& notice : notices) {
        const std::optional<PixelRect> rect = game_->rectOf(notice.path);
        ASSERT_TRUE(rect) << notice.path;
        EXPECT_GT(test::share(picture, *rect, notice.tone), 0.4) << notice.path << " is not " << notice.what;
    }
    EXPECT_EQ(game_->problems(), "");
}

TEST_P(Screens, TheKeysPageListsEveryCommandAndTheDriversSeatHasADashboard) {
    ASSERT_TRUE(engine().loadSceneNow("mainmenu").ok());
    play(0.5);
    ASSERT_TRUE(click("Menu/menupanl/setting"));
    look("settings");
    ASSERT_TRUE(click("Menu/settingpanl/keys"));
    play(0.2);
    ASSERT_TRUE(click("Controls/controlspanl/key7"));
    look("keys-and-aids");
    // The keys page takes the place of the settings panel and does not lie on top of it.
    EXPECT_FALSE(engine().scene()->find("Menu/settingpanl")->active());

    // Written before the scene is loaded, so the lesson opens with this view.
    engine().store().setInt("controls.view", 1);
    mainmenu::levlno = 10;
    ASSERT_TRUE(engine().loadSceneNow("gameplay").ok());
    play(0.5);
    ASSERT_TRUE(click("HUD/objectpanl/ok"));
    const Picture seat = look("drivers-seat");
    const WindowSize size = GetParam();
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // The middle of the window's lower edge, from 32% to 68% across and 80% to 98% down: at
    // 1280x720 about 461 by 130 pixels, starting at 410, 576.
    const PixelRect board{w * 0.32f, h * 0.8f, w * 0.36f, h * 0.18f};
    EXPECT_GT(test::share(seat, board, [](Colour c) { return c.r < 60 && c.g < 60 && c.b < 60; }), 0.5)
        << "no dashboard at the bottom";
    EXPECT_EQ(game_->problems(), "");
}

TEST_P(Screens, TheFreeRideIsTheTownWithItsTrafficAndTheDrivingControls) {
    ASSERT_TRUE(engine().loadSceneNow("mainmenu").ok());
    play(0.5);
    ASSERT_TRUE(click("Menu/menupanl/play"));
    waitOutInterstitial();
    play(2.2);
    ASSERT_TRUE(click("Menu/moadepanl/freeride"));
    play(1.0);
    ASSERT_NE(engine().scene()->find("Traffic/car0"), nullptr);
    look("free-ride");
    for (const char* path : {"HUD/steer", "HUD/pedals", "HUD/carmeter", "HUD/pause", "HUD/title"})
        EXPECT_TRUE(game_->rectOf(path).has_value()) << path;
    EXPECT_EQ(game_->problems(), "");
}

// A lesson of each mode that starts at once has its speedometer up from the first second,
// needle and all: the open road's included, whose set-up hides the one the others share.
TEST_P(Screens, EveryModeShowsTheSpeedometerFromTheStart) {
    for (int level : {10, 20, 30}) {
        mainmenu::levlno = level;
        ASSERT_TRUE(engine().loadSceneNow("gameplay").ok());
        play(1.0);
        const std::string screen = "speedometer-" + std::to_string(level);
        SCOPED_TRACE(screen);
        const Picture picture = look(screen);
        std::vector<PixelRect> dials;
        for (const UiItem& item : game_->layout())
            if (item.controlPad && item.controlPad->part() &&
                item.controlPad->part().value() == PadPart::Speedometer)
                dials.push_back(item.rect);
        ASSERT_EQ(dials.size(), 1u) << "one speedometer";
        EXPECT_GT(test::share(picture, dials.front(), [](Colour c) { return c.r > 200 && c.g < 140 && c.b < 120; }),
                  0.002)
            << "with its needle";
    }
    EXPECT_EQ(game_->problems(), "");
}

// Your driving, with a record of two lessons: each family's row, the weakest lessons and the
// retry, in the game's words and none over another; the retry starts the lesson it names.
TEST_P(Screens, YourDrivingShowsTheRecordAndRetriesTheWeakestLesson) {
    Store& store = engine().store();
    // The numbers agree with each other: the stop line's 2 mistakes all fall in lesson 35 and its
    // recent "1 1 0" adds up to 2, while the obstacle's 6 fall in lesson 38 with "0 0 6". Obstacle
    // is written second but must come first on the page, and lesson 38 must be the one to retry.
    // Change one number and the others, and the checks below, have to follow.
    store.setInt("coach.mistakes.stopline", 2);
    store.setInt("coach.mistakes35.stopline", 2);
    store.setString("coach.recent.stopline", "1 1 0");
    store.setInt("coach.mistakes.obstacle", 6);
    store.setInt("coach.mistakes38.obstacle", 6);
    store.setString("coach.recent.obstacle", "0 0 6");
    store.setInt("coach.stars35", 1);
    ASSERT_TRUE(engine().loadSceneNow("mainmenu").ok());
    play(0.5);
    ASSERT_TRUE(click("Menu/menupanl/driving"));
    look("your-driving");
    for (const char* path : {"Driving/drivingpanl/rows/0", "Driving/drivingpanl/rows/1",
                             "Driving/drivingpanl/fewest", "Driving/drivingpanl/retry"}) {
        const DrawnText* drawn = drawnText(path);
        ASSERT_NE(drawn, nullptr) << path << " is not written";
        EXPECT_EQ(drawn->text, engine().scene()->find(path)->get<Label>()->text());
    }
    // The loop above has already asserted that this row is drawn, so the pointer is not null.
    EXPECT_NE(drawnText("Driving/drivingpanl/rows/0")->text.find("Obstacle: 6 times"), std::string::npos);
    EXPECT_EQ(drawnText("Driving/drivingpanl/rows/2"), nullptr) << "a family never broken has no row";
    ASSERT_TRUE(click("Driving/drivingpanl/retry"));
    // The lesson is chosen by the click itself, so it is checked before waiting for the card and
    // the scene.
    EXPECT_EQ(mainmenu::levlno, 38);
    waitOutInterstitial();
    play(4.5);
    EXPECT_EQ(engine().scene()->name(), "gameplay");
    EXPECT_EQ(game_->problems(), "");
}

// Every button and on-screen control of a lesson (its card shown) and of the free ride keeps
// clear of every other and inside the window, at each interface size the settings offer: a
// finger on one never lands on another. Nor does a lesson's short-lived notice, its words or
// its speed sign cover one while it shows.
TEST_P(Screens, TheHudsButtonsAndControlsNeverOverlapAtAnyInterfaceSize) {
    const WindowSize size = GetParam();
    const PixelRect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const char* scene : {"gameplay", "freeride"}) {
        mainmenu::levlno = 10;
        ASSERT_TRUE(engine().loadSceneNow(scene).ok());
        play(0.5);
        // The lesson card with the longest of the lessons' messages keeps it above its OK.
        if (const Object* manager = engine().scene()->find("GameManager"))
            if (const auto* lesson = manager->get<gameplay>(); lesson && !lesson->levlmsg.empty())
                engine().scene()->find("HUD/objectpanl/levltext")->get<Label>()->setText(
                    *std::max_element(lesson->levlmsg.begin(), lesson->levlmsg.end(),
                                      [](const std::string& a, const std::string& b) { return a.size() < b.size(); }));
        // The size is read as each frame is drawn.
        for (int percent = ControlSettings::kSmallest; percent <= ControlSettings::kLargest;
             percent += ControlSettings::kStep) {
            engine().store().setInt("controls.scale", percent);
            const std::string screen = std::string(scene) + "-at-" + std::to_string(percent);
            SCOPED_TRACE(screen);
            look(screen);
            std::vector<UiItem> touched;
            for (const UiItem& item : game_->layout())
                if (item.button || item.controlPad) touched.push_back(item);
            ASSERT_GE(touched.size(), 6u);
            // The HUD's corners are the window's at every size: pause lines up with the pedals.
            const std::optional<PixelRect> pause = game_->rectOf("HUD/pause");
            const std::optional<PixelRect> pedals =
                game_->rectOf(scene == std::string_view("gameplay") ? "Rules/gameplybtn/pedals" : "HUD/pedals");
            ASSERT_TRUE(pause && pedals);
            EXPECT_NEAR(pause->x + pause->width, pedals->x + pedals->width, 1);
            // No words run under a button or a pad they are not written on.
            for (const DrawnText& drawn : game_->session().painter().texts())
                for (const UiItem& item : touched) {
                    if (inside(*drawn.object, *item.object)) continue;
                    EXPECT_LT(overlap(drawn.box, item.rect), 0.001)
                        << "\"" << drawn.text << "\" runs under " << item.object->path();
                }
            for (std::size_t i = 0; i < touched.size(); ++i) {
                const UiItem& a = touched[i];
                EXPECT_GT(overlap(a.rect, window), 0.999) << a.object->path() << " leaves the window";
                for (std::size_t j = i + 1; j < touched.size(); ++j) {
                    const UiItem& b = touched[j];
                    if (inside(*a.object, *b.object) || inside(*b.object, *a.object)) continue;
                    EXPECT_LT(overlap(a.rect, b.rect), 0.001)
                        << a.object->path() << " and " << b.object->path() << " overlap";
                }
            }
            if (scene == std::string_view("gameplay")) noticesKeepClear(screen);
        }
    }
    EXPECT_EQ(game_->problems(), "");
}

// Runs each test above once at each size. Both are 16:9, the second 1.5 times the first, so a
// window of another shape is not covered here.
INSTANTIATE_TEST_SUITE_P(WindowSizes, Screens,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             // The name becomes the end of the test's name, as in 1280x720. gtest
                             // takes only letters, digits and underscores there, and each name
                             // must differ from the others.
                             return sizeName(info.param);
                         });

}  // namespace
}  // namespace velorin
