/*
 * Runs the jeep garage in a small built scene and checks what its buttons change: the entry on
 * show, the controls, the stored balance and flags, and the reported authoring errors. The builder
 * set in SetUp runs when a scene loads, so the list length and stored values go in before start().
 * After that a test places garageallmode::i, calls the component's methods directly and reads the
 * result by object path. That index and jeepplayer are statics, so they outlive a scene load
 * within a test, and the fixture resets the shared state between tests.
 */
#include "game/garage/garageallmode.h"

#include <gmock/gmock.h>

#include <climits>
#include <string>

#include "garage_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using velorin::Object;
using velorin::Scene;

class JeepGarageTest : public GarageTest {
protected:
    // The base sets up an engine whose builder calls whatever build holds at load time, so
    // assigning build here is early enough and no scene exists until start().
    void SetUp() override {
        GarageTest::SetUp();
        build = [this](std::string_view, Scene& scene) {
            Object& root = scene.create("Garage");
            garageallmode& garage = root.add<garageallmode>();
            garage.selectbtn = &scene.create("selectbtn", &root);
            garage.pricebtn = &scene.create("pricebtn", &root);
            garage.buy = &scene.create("buy", &root);
            garage.NoCoinsPanel = makeHidden(scene, root, "NoCoinsPanel");
            garage.jeepprice = makeLabel(scene, root, "jeepprice");
            // Every entry starts shown, so a list cut down to one entry proves that the garage hid
            // the others.
            garage.cars = makeList(scene, scene.create("cars", &root), jeeps, true);
            // A text that no price matches tells whether the garage has written to the label at
            // all.
            garage.jeepprice->setText("scene's own text");
        };
    }
    // Looked up on each call because every load builds a new component; a reference kept across
    // start() would dangle. A scene must be loaded first, as nothing here checks for null.
    garageallmode& garage() { return *engine.scene()->find("Garage")->get<garageallmode>(); }

    // What the player sees of the jeep on show.
    struct View {
        std::string cars;
        bool select;
        bool buy;
        bool priceTag;
        std::string price;
        friend bool operator==(const View&, const View&) = default;
        friend std::ostream& operator<<(std::ostream& out, const View& v) {
            return out << "{cars " << v.cars << ", select " << v.select << ", buy " << v.buy
                       << ", price tag " << v.priceTag << " \"" << v.price << "\"}";
        }
    };
    View view() {
        return {shownEntries("Garage/cars"), shown("Garage/selectbtn"), shown("Garage/buy"),
                shown("Garage/pricebtn"), text("Garage/jeepprice")};
    }

    // Read while the scene is being built, so a change takes effect at the next start().
    int jeeps = 4;
};

TEST_F(JeepGarageTest, BrowsingShowsEachJeepOwnedOrWithItsPrice) {
    // An owned jeep leaves the label alone, so its rows expect the price of the row before: going
    // right from 3 wraps to 0 with "300$" still there, and the last row keeps "200$". Their order
    // therefore matters, although each sets its own starting index. Jeep 0 counts as owned with no
    // flag stored.
    const struct {
        int from;
        bool right;
        int to;
        View seen;
    } steps[] = {
        {0, true, 1, {"1", false, true, true, "100$"}},
        {1, true, 2, {"2", false, true, true, "200$"}},
        {2, true, 3, {"3", false, true, true, "300$"}},
        {3, true, 0, {"0", true, false, false, "300$"}},
        {0, false, 3, {"3", false, true, true, "300$"}},
        {3, false, 2, {"2", false, true, true, "200$"}},
        {1, false, 0, {"0", true, false, false, "200$"}},
    };
    start();
    for (const auto& step : steps) {
        SCOPED_TRACE((step.right ? "right from " : "left from ") + std::to_string(step.from));
        garageallmode::i = step.from;
        if (step.right)
            garage().right();
        else
            garage().left();
        EXPECT_EQ(garageallmode::i, step.to);
        EXPECT_EQ(view(), step.seen);
    }
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST_F(JeepGarageTest, AnOwnedJeepShowsTheSelectControlAndBecomesThePlayersJeep) {
    engine.store().setInt("jeep2", 1);
    start();
    garageallmode::i = 1;
    garage().right();
    EXPECT_EQ(view(), (View{"2", true, false, false, "scene's own text"}));
    EXPECT_EQ(garageallmode::jeepplayer, 2);
    // This moves on to jeep 3, which has no flag, so the player's jeep must stay 2.
    garage().right();
    EXPECT_EQ(garageallmode::jeepplayer, 2) << "a jeep for sale is not the player's";
}

// A purchase of the jeep on show: balance and flag after it, and what the controls say.
struct JeepPurchase {
    int slot;
    int coins;
    int coinsAfter;
    bool bought;
    // Among these rows a purchase changes the label for slot 1 alone; slots 2 and 3 keep their
    // price text.
    const char* priceAfter;
};

class JeepPurchaseTest : public JeepGarageTest,
                         public ::testing::WithParamInterface<JeepPurchase> {};

TEST_P(JeepPurchaseTest, BuysOnlyWhenTheBalanceCoversTheFixedPrice) {
    const JeepPurchase p = GetParam();
    engine.store().setInt("coins", p.coins);
    start();
    // Starting one below the slot lets right() land on it and set the controls as browsing does:
    // for slot 3, i goes from 2 to 3.
    garageallmode::i = p.slot - 1;
    garage().right();
    garage().BuyMethod();
    const std::string key = "jeep" + std::to_string(p.slot);
    EXPECT_EQ(engine.store().getInt("coins"), p.coinsAfter);
    EXPECT_EQ(engine.store().getInt(key), p.bought ? 1 : 0);
    EXPECT_EQ(shown("Garage/NoCoinsPanel"), !p.bought);
    // The price tag stays up after a purchase, until the next browse.
    EXPECT_EQ(view(), (View{std::to_string(p.slot), p.bought, !p.bought, true, p.priceAfter}));
    EXPECT_EQ(garageallmode::jeepplayer, p.bought ? p.slot : 0);
    // For slot 3 this wraps to 0 and comes back, so the select control has to be worked out
    // afresh.
    garage().right();
    garage().left();
    EXPECT_EQ(view().select, p.bought) << "owned after browsing away and back";
}

// Each price is tried one coin short and exactly met, as with 199 and 200 for slot 2. A negative
// balance buys nothing and stays as it is, and INT_MAX checks the subtraction at the top of the
// range.
INSTANTIATE_TEST_SUITE_P(
    Balances, JeepPurchaseTest,
    ::testing::Values(JeepPurchase{1, 99, 99, false, "100$"},
                      JeepPurchase{1, 100, 0, true, "purshased"},
                      JeepPurchase{1, 1000, 900, true, "purshased"},
                      JeepPurchase{2, 199, 199, false, "200$"},
                      JeepPurchase{2, 200, 0, true, "200$"},
                      JeepPurchase{3, 299, 299, false, "300$"},
                      JeepPurchase{3, 300, 0, true, "300$"},
                      JeepPurchase{3, -5, -5, false, "300$"},
                      JeepPurchase{3, INT_MAX, INT_MAX - 300, true, "300$"}));

TEST_F(JeepGarageTest, BuyingJeepZeroChangesNothing) {
    engine.store().setInt("coins", 1000);
    start();
    // The index is 0 here, and 1000 coins would cover any of the prices, so an unchanged balance
    // cannot come from a lack of money.
    garage().BuyMethod();
    EXPECT_EQ(engine.store().getInt("coins"), 1000);
    EXPECT_FALSE(shown("Garage/NoCoinsPanel"));
    EXPECT_EQ(view(), (View{"0,1,2,3", true, true, true, "scene's own text"}))
        << "the scene's own state until the first browse";
}

TEST_F(JeepGarageTest, TheJeepOnShowIsKeptAcrossSceneLoads) {
    engine.store().setInt("coins", 250);
    start();
    garage().right();
    garage().right();
    // The second load builds new objects, but the index stays at 2, so buying without browsing
    // takes 200 from 250 and leaves 50.
    start();
    garage().BuyMethod();
    EXPECT_EQ(engine.store().getInt("jeep2"), 1);
    EXPECT_EQ(engine.store().getInt("coins"), 50);
}

TEST_F(JeepGarageTest, AJeepOnShowOutsideTheSlotsIsReportedAndSellsNothing) {
    engine.store().setInt("coins", 1000);
    start();
    garageallmode::i = 9;
    garage().BuyMethod();
    garage().selectjeep();
    EXPECT_EQ(engine.store().getInt("coins"), 1000);
    // At the extremes a plain step up or down would overflow; right() must wrap to 0 and left() to
    // the last slot, 3. Neither adds a report to the two expected below.
    garageallmode::i = INT_MAX;
    garage().right();
    EXPECT_EQ(garageallmode::i, 0);
    garageallmode::i = INT_MIN;
    garage().left();
    EXPECT_EQ(garageallmode::i, 3);
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("the jeep on show, 9, is no slot"),
                            HasSubstr("cars: has no entry 9")));
}

TEST_F(JeepGarageTest, AShortListOfJeepsIsReportedAndSkipped) {
    // The list now holds entries 0 and 1, so index 2 is a valid slot with no object: both entries
    // are hidden, yet the controls and price still follow slot 2.
    jeeps = 2;
    start();
    garageallmode::i = 2;
    garage().selectjeep();
    EXPECT_EQ(view(), (View{"", false, true, true, "200$"}));
    EXPECT_THAT(engine.authoringErrors(), ElementsAre(HasSubstr("cars: has no entry 2")));
}

}  // namespace
