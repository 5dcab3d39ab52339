// The rule families each lesson teaches, read off the markers its level root holds: what the
// advert places' house cards are chosen by while the lesson plays.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "game/progress/rule_family.h"
#include "game/progress/shared_state.h"
#include "game/rules/player.h"
#include "platform/engine/engine.h"

namespace velorin {
namespace {

std::filesystem::path contentFolder() {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

std::string words(const std::vector<RuleFamily>& families) {
    std::string text;
    for (const RuleFamily family : families) text += std::string(text.empty() ? "" : " ") + std::string(familyWord(family));
    return text;
}

TEST(LessonFamilies, EachLessonTeachesTheFamiliesItsMarkersArm) {
    const struct {
        int level;
        const char* families;
    } cases[] = {
        // The first lesson only drives to a checkpoint.
        {0, ""},
        {1, "leftturn rightturn"},
        {2, "uturn"},
        {3, "crossing"},
        {4, "stopline"},
        {5, "speedlimit"},
        {6, "signal"},
        // The slow zone between two signs.
        {7, "speedlimit"},
        {8, "doubleline"},
        // Road works coned off, besides the stop line and the turns.
        {9, "stopline leftturn rightturn obstacle"},
        {12, "pedestrianstop rightturn signal"},
        {20, "speedlimit doubleline"},
        {32, "stopline uturn"},
        {38, "speedlimit obstacle"},
    };
    Result<Engine::SceneBuilder> content = openContent(contentFolder());
    ASSERT_TRUE(content.ok()) << content.error().message;
    Engine engine;
    engine.setSceneBuilder(std::move(content).value());
    EXPECT_EQ(words(player::lessonFamilies()), "") << "outside a lesson";
    for (const auto& c : cases) {
        shared::levelNumber = c.level;
        ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
        engine.runFrame(secondsToTicks(1.0 / 60));
        EXPECT_EQ(words(player::lessonFamilies()), c.families) << "lesson " << c.level;
    }
    ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    EXPECT_EQ(words(player::lessonFamilies()), "") << "back on the menu";
    resetSharedState();
}

}  // namespace
}  // namespace velorin
