#include "game/progress/shared_state.h"

#include <gmock/gmock.h>

#include <ostream>

#include "game/frontend/mainmenu.h"
#include "game/garage/VehicleSelection.h"
#include "game/garage/garageallmode.h"
#include "game/lesson/gameplay.h"
#include "progress_fixture.h"

namespace {

using ::testing::Contains;
using velorin::Scene;

// Every shared static, with GM as whether it names a live controller.
struct SharedState {
    int levlno = 0;
    bool controller = false;
    int count = 0;
    int lessonLabel = 0;
    bool homecal = false;
    int vehicle = 0;
    int jeep = 0;
    int jeepplayer = 0;
    friend bool operator==(const SharedState&, const SharedState&) = default;
};

void PrintTo(const SharedState& s, std::ostream* out) {
    *out << "{levlno " << s.levlno << ", GM " << s.controller << ", Count " << s.count << ", i "
         << s.lessonLabel << ", homecal " << s.homecal << ", _index " << s.vehicle
         << ", garage i " << s.jeep << ", jeepplayer " << s.jeepplayer << "}";
}

SharedState current() {
    return {mainmenu::levlno,         static_cast<bool>(gameplay::GM), gameplay::Count,
            gameplay::i,              gameplay::homecal,                VehicleSelection::_index,
            garageallmode::i,         garageallmode::jeepplayer};
}

// A run part-way through: a lesson of mode 1 is loaded after some browsing in the garages.
class SharedStateTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        build = [this](std::string_view name, Scene& scene) {
            if (name == "gameplay") scene.create("controller").add<gameplay>();
            if (name == "mainmenu") attach(scene.create("levels"), "LevelLock");
        };
        ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
        // The lesson's own start clears homecal; the run part-way through comes after it.
        engine.runFrame();
        gameplay::GM = engine.scene()->find("controller")->get<gameplay>();
        mainmenu::levlno = 6;
        gameplay::Count = 2;
        gameplay::i = 7;
        gameplay::homecal = true;
        VehicleSelection::_index = 3;
        garageallmode::i = 2;
        garageallmode::jeepplayer = 1;
    }
    const SharedState midRun{6, true, 2, 7, true, 3, 2, 1};
};

TEST_F(SharedStateTest, ResetGivesTheStateOfAFreshProcess) {
    ASSERT_EQ(current(), midRun);
    resetSharedState();
    EXPECT_EQ(current(), SharedState{});
}

TEST_F(SharedStateTest, StaticsOutliveASceneLoadButTheControllerDoesNot) {
    loadThroughFrame("mainmenu");
    ASSERT_EQ(engine.scene()->name(), "mainmenu");
    SharedState expected = midRun;
    expected.controller = false;
    EXPECT_EQ(current(), expected);
    // The new scene's marker saw the level number the old scene left behind.
    EXPECT_THAT(storeWrites.lines, Contains("l7=1"));
}

}  // namespace
