/*
 * Tests the vehicle showroom: browsing, buying, camera stepping and choosing a vehicle for a
 * lesson. The fixture builds four vehicles with a camera and a price each, matched by index, and
 * view() gathers what the player sees into one value. Three indices have to be told apart:
 * VehicleSelection::_index is the current position, "indx" in the store is the vehicle shown at
 * the last refresh that wrote it, and VehicleSelection::chosen is the one picked with a select
 * control. Tests write the store before start(), because the showroom reads it as it opens.
 */
#include "game/garage/VehicleSelection.h"

#include <gmock/gmock.h>

#include <climits>
#include <string>

#include "garage_fixture.h"
#include "platform/adverts/adverts.h"
#include "platform/services/system_services.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using velorin::Object;
using velorin::Scene;

// Indexed by vehicle. The fixture makes four vehicles and four cameras to match, and vehicle 0
// costs nothing.
constexpr int kPrices[] = {0, 500, 1000, 2000};

class ShowroomTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        build = [this](std::string_view, Scene& scene) { buildShowroom(scene); };
    }

    void buildShowroom(Scene& scene) {
        Object& root = scene.create("Showroom");
        VehicleSelection& showroom = root.add<VehicleSelection>();
        showroom.Panel = makeList(scene, scene.create("Panel", &root), 2, false);
        showroom.Vehicle = makeList(scene, scene.create("Vehicle", &root), 4, false);
        // Every camera starts shown, so that the switch has something to hide.
        showroom.cam1 = makeList(scene, scene.create("cam1", &root), 4, true);
        // Taken from the fixture member each time the scene is built, so a test that wants other
        // prices changes `prices` before start().
        showroom.VehiclePrice = prices;
        showroom.buyButton = &scene.create("buyButton", &root);
        showroom.selectButton = &scene.create("selectButton", &root);
        showroom.loding = makeHidden(scene, root, "loding");
        // The level panels stand beside the showroom, as in the menu.
        Object& menu = scene.create("Menu");
        // These panels hang under Menu and not under Showroom, so they can be active while the
        // showroom itself is hidden.
        showroom.carrerlevel = makeHidden(scene, menu, "carrerlevel");
        showroom.drivinschoollevel = makeHidden(scene, menu, "drivinschoollevel");
        showroom.totalCoins = makeLabel(scene, root, "totalCoins");
        showroom.price = makeLabel(scene, root, "price");
    }

    VehicleSelection& showroom() { return *engine.scene()->find("Showroom")->get<VehicleSelection>(); }

    // What the player sees of the vehicle on show.
    struct View {
        std::string vehicles;  // shown entries of Vehicle
        std::string cameras;   // shown entries of cam1
        std::string price;
        bool buy;
        bool select;
        std::string coins;
        // Compares all the fields, so a test that expects a View also notices changes it was not
        // looking for, such as a second camera left on.
        friend bool operator==(const View&, const View&) = default;
        // Lets a failed comparison print the fields by name.
        friend std::ostream& operator<<(std::ostream& out, const View& v) {
            return out << "{vehicles " << v.vehicles << ", cameras " << v.cameras << ", price "
                       << v.price << ", buy " << v.buy << ", select " << v.select << ", coins "
                       << v.coins << "}";
        }
    };
    // The values are given by position and must follow the order of the fields in View; buy and
    // select are both bool, so swapping them would still compile.
    View view() {
        return {shownEntries("Showroom/Vehicle"), shownEntries("Showroom/cam1"),
                text("Showroom/price"),           shown("Showroom/buyButton"),
                shown("Showroom/selectButton"),   text("Showroom/totalCoins")};
    }

    std::vector<int> prices{std::begin(kPrices), std::end(kPrices)};
};

TEST_F(ShowroomTest, AFirstLaunchShowsTheFreeVehicleAsOwned) {
    start();
    EXPECT_EQ(view(), (View{"0", "0", "Owned", false, true, "0"}));
    // Ownership is stored per vehicle under "Vehicle" plus its index, with 1 for owned. The first
    // start writes it for vehicle 0 without a purchase.
    EXPECT_EQ(engine.store().getInt("Vehicle0"), 1);
    EXPECT_EQ(engine.store().getInt("indx"), 0);
    EXPECT_EQ(VehicleSelection::_index, 0);
    EXPECT_EQ(engine.clock().scale(), 1.0);
    EXPECT_TRUE(engine.service<velorin::SystemServices>().keepAwake());
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST_F(ShowroomTest, EveryShowroomStartOwnsVehicleZeroAgain) {
    // Takes away the free vehicle to show that the start gives it back, even when another vehicle
    // is the one on show.
    engine.store().setInt("Vehicle0", 0);
    engine.store().setInt("indx", 2);
    start();
    EXPECT_EQ(engine.store().getInt("Vehicle0"), 1);
    EXPECT_EQ(view().price, "1000") << "vehicle 2 is not owned, whatever vehicle 0 is";
}

TEST_F(ShowroomTest, BrowsingWrapsAtBothEndsAndStoresTheVehicleShown) {
    struct Step {
        const char* operation;
        int from;
        int to;
    };
    // With four vehicles, Right from 3 comes round to 0 and Left from 0 goes to 3; the other steps
    // move by one.
    const Step steps[] = {{"Right", 0, 1}, {"Right", 2, 3}, {"Right", 3, 0},
                          {"Left", 0, 3},  {"Left", 3, 2},  {"Left", 1, 0}};
    start();
    for (const Step& step : steps) {
        // Sets the position by hand, so that a step does not depend on where the previous one
        // ended.
        VehicleSelection::_index = step.from;
        if (std::string_view(step.operation) == "Right")
            showroom().Right();
        else
            showroom().Left();
        SCOPED_TRACE(std::string(step.operation) + " from " + std::to_string(step.from));
        EXPECT_EQ(VehicleSelection::_index, step.to);
        EXPECT_EQ(engine.store().getInt("indx"), step.to);
        EXPECT_EQ(shownEntries("Showroom/cam1"), std::to_string(step.to));
        // Looks at the target alone, not the whole list: a refresh after the index was moved by
        // other means can leave an earlier vehicle shown, as the camera stepping test expects.
        EXPECT_TRUE(shown("Showroom/Vehicle/" + std::to_string(step.to)));
        // Nothing is bought in this test, so vehicle 0 is the one that reads "Owned" and the
        // others show their price.
        EXPECT_EQ(view().price, step.to == 0 ? "Owned" : std::to_string(kPrices[step.to]));
    }
}

TEST_F(ShowroomTest, ANotOwnedVehicleShowsItsPriceAndTheBuyControl) {
    engine.store().setInt("coins", 750);
    engine.store().setInt("indx", 3);
    start();
    EXPECT_EQ(view(), (View{"3", "3", "2000", true, false, "750"}));
}

// The balance after a purchase attempt, and what the player is told.
struct PurchaseCase {
    // `coins` is the balance before the attempt and `vehicle` the one on show, stored as "indx" so
    // that the showroom opens on it.
    int coins;
    int vehicle;
    int coinsAfter;
    bool bought;
};

class ShowroomPurchaseTest : public ShowroomTest,
                             public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShowroomPurchaseTest, BuysOnlyWhenTheBalanceCoversThePrice) {
    const PurchaseCase c = GetParam();
    engine.store().setInt("coins", c.coins);
    engine.store().setInt("indx", c.vehicle);
    start();
    // Buy() takes no argument; it acts on the vehicle on show, which came from "indx".
    showroom().Buy();
    velorin::Store& store = engine.store();
    EXPECT_EQ(store.getInt("coins"), c.coinsAfter);
    // A refused purchase must leave no mark of ownership; a key never written reads as 0.
    EXPECT_EQ(store.getInt("Vehicle" + std::to_string(c.vehicle)), c.bought ? 1 : 0);
    EXPECT_EQ(shown("Showroom/Panel/0"), !c.bought) << "not-enough-coins panel";
    EXPECT_EQ(shown("Showroom/Panel/1"), c.bought) << "purchase-done panel";
    const std::string price = c.bought ? "Owned" : std::to_string(kPrices[c.vehicle]);
    // One comparison covers the refresh after the attempt: a sale replaces the price with "Owned",
    // swaps the buy control for the select control and shows the new balance, while a refusal
    // leaves all of them as they were.
    EXPECT_EQ(view(), (View{std::to_string(c.vehicle), std::to_string(c.vehicle), price,
                            !c.bought, c.bought, std::to_string(c.coinsAfter)}));
}

// 499 is one coin short of 500, and exactly 500 is enough and leaves 0. 1800 less 1000 leaves 800.
// A negative balance buys nothing and stays at -40, and INT_MAX checks the largest balance without
// overflow.
INSTANTIATE_TEST_SUITE_P(Balances, ShowroomPurchaseTest,
                         ::testing::Values(PurchaseCase{499, 1, 499, false},
                                           PurchaseCase{500, 1, 0, true},
                                           PurchaseCase{1800, 2, 800, true},
                                           PurchaseCase{0, 3, 0, false},
                                           PurchaseCase{-40, 1, -40, false},
                                           PurchaseCase{INT_MAX, 3, INT_MAX - 2000, true}));

TEST_F(ShowroomTest, BuyingAnOwnedVehicleOnlyRefreshes) {
    engine.store().setInt("coins", 5000);
    // Marks vehicle 2 as owned beforehand. Though 5000 coins would cover its price of 1000,
    // nothing is taken and neither message panel opens.
    engine.store().setInt("Vehicle2", 1);
    engine.store().setInt("indx", 2);
    start();
    showroom().Buy();
    EXPECT_EQ(engine.store().getInt("coins"), 5000);
    EXPECT_EQ(shownEntries("Showroom/Panel"), "");
    EXPECT_EQ(view(), (View{"2", "2", "Owned", false, true, "5000"}));
}

TEST_F(ShowroomTest, OkClosesBothMessagePanels) {
    start();
    // Shows both panels by hand, because a purchase attempt opens just one of them.
    for (Object* panel : engine.scene()->find("Showroom/Panel")->children()) panel->show();
    showroom().Ok();
    EXPECT_EQ(shownEntries("Showroom/Panel"), "");
}

TEST_F(ShowroomTest, CameraSteppingMovesOnlyTheCameraAndTheIndex) {
    start();
    using Step = void (VehicleSelection::*)();
    const struct {
        Step step;
        const char* name;
        int to;
    } steps[] = {{&VehicleSelection::necam1, "necam1", 1},
                 {&VehicleSelection::necam1mod3, "necam1mod3", 2},
                 {&VehicleSelection::nextcam1, "nextcam1", 1},
                 {&VehicleSelection::nextcam1mode3, "nextcam1mode3", 0},
                 {&VehicleSelection::nextcam1, "nextcam1", 3},
                 {&VehicleSelection::necam1mod3, "necam1mod3", 0}};
    for (const auto& s : steps) {
        (showroom().*s.step)();
        SCOPED_TRACE(s.name);
        EXPECT_EQ(VehicleSelection::_index, s.to);
        EXPECT_EQ(shownEntries("Showroom/cam1"), std::to_string(s.to));
        // Still the vehicle of the last refresh.
        EXPECT_EQ(view().price, "Owned");
        // Stepping the camera stores nothing, so leaving now would reopen the showroom on vehicle
        // 0.
        EXPECT_EQ(engine.store().getInt("indx"), 0);
        EXPECT_EQ(shownEntries("Showroom/Vehicle"), "0");
    }
    // SetVehicle() brings the rest into line with the moved index: vehicle 1 appears with its
    // price of 500 and "indx" becomes 1. Vehicle 0 stays on, hence "0,1", while the camera list
    // has just the one entry.
    showroom().necam1();
    showroom().SetVehicle();
    EXPECT_EQ(view(), (View{"0,1", "1", "500", true, false, "0"}));
    EXPECT_EQ(engine.store().getInt("indx"), 1);
}

TEST_F(ShowroomTest, ReopeningShowsTheVehicleLastShownOwnedOrNot) {
    start();
    showroom().Right();
    showroom().Right();
    // Opens the showroom again from the stored "indx" of 2. Vehicle 2 is not owned, and that does
    // not prevent it from being shown.
    start();
    EXPECT_EQ(VehicleSelection::_index, 2);
    EXPECT_EQ(view(), (View{"2", "2", "1000", true, false, "0"}));
}

TEST_F(ShowroomTest, AStoredIndexOutsideTheVehiclesShowsVehicleZeroAndWaitsForBrowsing) {
    // One below and one above the valid range 0 to 3, then the two extremes of int.
    for (int stored : {-1, 4, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(stored);
        engine.store().setInt("indx", stored);
        start();
        start();  // a second visit reports nothing new
        EXPECT_EQ(VehicleSelection::_index, 0);
        EXPECT_EQ(view(), (View{"0", "0", "Owned", false, true, "0"}));
        EXPECT_EQ(engine.store().getInt("indx"), stored) << "left as it was until browsing";
        // Vehicle 0 is on show and owned, so Buy() just refreshes, and that refresh must not
        // overwrite the stored value either. Right() is the first step that does, going from 0 to
        // 1.
        showroom().Buy();
        EXPECT_EQ(engine.store().getInt("indx"), stored);
        showroom().Right();
        EXPECT_EQ(engine.store().getInt("indx"), 1);
    }
    // One message for each bad value, although the showroom was opened twice with each of them.
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("\"indx\" -1 is no vehicle index"),
                            HasSubstr("\"indx\" 4 is no vehicle index"),
                            HasSubstr("\"indx\" -2147483648 is no vehicle index"),
                            HasSubstr("\"indx\" 2147483647 is no vehicle index")));
}

TEST_F(ShowroomTest, ANegativePriceSellsNothingAndIsReported) {
    prices = {0, -300, 1000, 2000};
    // The largest balance makes a wrong sale visible: taking -300 from it would mean adding 300
    // and overflow int. The balance must stay untouched, vehicle 1 unowned and both panels closed.
    engine.store().setInt("coins", INT_MAX);
    engine.store().setInt("indx", 1);
    start();
    showroom().Buy();
    EXPECT_EQ(engine.store().getInt("coins"), INT_MAX);
    EXPECT_EQ(engine.store().getInt("Vehicle1"), 0);
    EXPECT_EQ(shownEntries("Showroom/Panel"), "");
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("Showroom: VehicleSelection: VehiclePrice[1] is negative")));
}

TEST_F(ShowroomTest, ShortListsAreReportedAndSkipped) {
    // Two prices remain, for vehicles 0 and 1, while the stored index below is 3.
    prices = {0, 500};
    build = [this](std::string_view, Scene& scene) {
        // Builds the usual showroom first and shortens the lists afterwards, so the objects still
        // exist but the component no longer refers to them.
        buildShowroom(scene);
        VehicleSelection& s = *scene.find("Showroom")->get<VehicleSelection>();
        s.Vehicle.resize(2);
        s.cam1.resize(2);
        s.Panel.clear();
    };
    engine.store().setInt("indx", 3);
    start();
    showroom().Buy();
    // Index 3 is accepted as a vehicle index even though the lists are short, and each list
    // reports its own gap once, although Buy() runs after the start. The empty Panel list causes
    // no message, since without a price the attempt opens no panel.
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("cam1: has no entry 3"), HasSubstr("VehiclePrice has no entry 3"),
                            HasSubstr("Vehicle: has no entry 3")));
}

// Each level panel opens two seconds after its select control, with adverts meanwhile.
TEST_F(ShowroomTest, SelectOpensItsLevelPanelAfterTheLoadingPause) {
    const struct {
        void (VehicleSelection::*select)();
        const char* panel;
        const char* other;
    } cases[] = {{&VehicleSelection::selectgarage1, "Menu/carrerlevel", "Menu/drivinschoollevel"},
                 {&VehicleSelection::selectgarage2, "Menu/drivinschoollevel", "Menu/carrerlevel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        start();
        velorin::Adverts& adverts = engine.service<velorin::Adverts>();
        // The service keeps counting from one case to the next, so the check compares with the
        // count before the press and not with a fixed number.
        const int interstitials = adverts.interstitialsRequested();
        (showroom().*c.select)();
        EXPECT_TRUE(shown("Showroom/loding"));
        EXPECT_TRUE(adverts.bottomLeftRectangleShown());
        EXPECT_EQ(adverts.interstitialsRequested(), interstitials + 1);
        // 1.9 s and then 0.1 s make up the two-second wait: the loading panel has to last through
        // the first part and be gone after the second.
        runFor(1.9);
        EXPECT_TRUE(shown("Showroom/loding"));
        EXPECT_FALSE(shown(c.panel));
        runFor(0.1);
        EXPECT_FALSE(shown("Showroom/loding"));
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown(c.other));
        EXPECT_FALSE(shown("Showroom")) << "the level panel takes the showroom's place";
        EXPECT_FALSE(adverts.bottomLeftRectangleShown());
        // The vehicle on show was 0 all along, and choosing it leaves the stored index there.
        EXPECT_EQ(engine.store().getInt("indx"), 0);
    }
}

// Browsing looks; only the select controls choose. Closing the showroom puts back the owned
// vehicle last chosen, so a lesson never drives one that was only looked at.
TEST_F(ShowroomTest, ClosingTheShowroomPutsBackTheVehicleLastChosen) {
    engine.store().setInt("coins", 0);
    engine.store().setInt("Vehicle2", 1);
    const struct {
        const char* what;
        int browse;  // presses of Right before the showroom closes
        // Vehicle 0 is the starting choice and vehicle 2 is owned as well. Rows depend on their
        // order, because the choice made in the third row carries over: the last two look at
        // vehicles 3 and 1, which are not owned, and still end with 2.
        bool select;
        int driven;
    } cases[] = {{"an unowned vehicle looked at", 1, false, 0},
                 {"an owned vehicle looked at", 2, false, 0},
                 {"an owned vehicle chosen", 2, true, 2},
                 {"an unowned vehicle after the choice", 3, false, 2},
                 {"the select control on an unowned vehicle", 1, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts just the browsing position back to 0 for each row; the choice is kept on purpose.
        engine.store().setInt("indx", 0);
        start();
        for (int k = 0; k < c.browse; ++k) showroom().Right();
        if (c.select) {
            showroom().selectgarage1();
            // Lets the select control's two-second wait run out, so its routine is finished before
            // the showroom is closed.
            runFor(2.0);
        }
        engine.scene()->find("Showroom")->hide();
        // Checks both values: hiding the showroom must move the browsing index back to the choice,
        // and browsing must not have altered the choice itself.
        EXPECT_EQ(VehicleSelection::_index, c.driven);
        EXPECT_EQ(VehicleSelection::chosen, c.driven);
    }
}

}  // namespace
