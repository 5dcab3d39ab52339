/*
 * Sends trigger events between bodies and a pickup, then checks whether the pickup is gone and how
 * often its sound played. The fixture's scene has a player, two bodies that are not the player,
 * and the coin with its sound on another object. Playing shows at once in the play count, while
 * removal is checked after a frame has run.
 */
#include "game/scenery/Pickups.h"

#include <gmock/gmock.h>

#include "platform/audio/audio_source.h"
#include "scenery_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using velorin::AudioSource;
using velorin::Scene;

class PickupsTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        build = [this](std::string_view, Scene& scene) {
            // The sound sits on an object that outlives the pickup.
            AudioSource& sound = scene.create("sounds").add<AudioSource>();
            Pickups& pickup = scene.create("coin").add<Pickups>();
            pickup.COllect = &sound;
            scene.create("car").setTag("Player");
            scene.create("traffic").setTag("Traffic");
            scene.create("stranger");
        };
        load();
    }
    void enter(std::string_view body) {
        // Once the coin is gone this does nothing, so a test may call it again; the body must
        // exist, as its pointer is not checked.
        if (find("coin")) engine.triggerEntered(*find(body), *find("coin"));
    }
    // Can be read after the coin is gone, because the counter belongs to the sounds object.
    std::uint64_t plays() { return find("sounds")->get<AudioSource>()->playCount(); }
};

TEST_F(PickupsTest, OnlyThePlayerCollects) {
    enter("traffic");
    enter("stranger");
    // Removal is only looked for after a frame, so without this one the coin would be found even
    // if it had been collected.
    engine.runFrame();
    EXPECT_NE(find("coin"), nullptr);
    EXPECT_EQ(plays(), 0u);
}

TEST_F(PickupsTest, ThePlayerCollectsOnceThePickupPlaysAndGoes) {
    enter("car");
    EXPECT_EQ(plays(), 1u);
    EXPECT_TRUE(find("sounds")->get<AudioSource>()->playing());
    // The coin must still be findable here, or enter() would skip the event and the check for a
    // single play would prove nothing.
    enter("car");  // again in the same frame, before the pickup is gone
    engine.runFrame();
    EXPECT_EQ(find("coin"), nullptr);
    EXPECT_EQ(plays(), 1u);
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST(PickupsWithoutSound, AMissingSoundIsReportedAndThePickupStillGoes) {
    velorin::Engine engine;
    engine.setSceneBuilder([](std::string_view, Scene& scene) {
        scene.create("coin").add<Pickups>();
        scene.create("car").setTag("Player");
        return velorin::Status{};
    });
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    // The missing sound must not stop the collection: the error is reported and the coin is
    // removed all the same.
    engine.triggerEntered(*engine.scene()->find("car"), *engine.scene()->find("coin"));
    engine.runFrame();
    EXPECT_EQ(engine.scene()->find("coin"), nullptr);
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre(HasSubstr("coin: Pickups: COllect refers to no audiosource")));
}

}  // namespace
