// The house card a lesson opens with in the window teaches what the lesson teaches: a lesson
// of each rule family shows, in its top-right banner, a card of one of the lesson's families.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/content_root.h"
#include "desktop/advert_painter.h"
#include "game/progress/rule_family.h"
#include "game/progress/shared_state.h"
#include "game/rules/player.h"
#include "platform/adverts/adverts.h"
#include "platform/adverts/house_cards.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "support/windowed_game.h"

namespace velorin {
namespace {

// One test case: a level number chosen because its lesson teaches the family, which the test
// checks before it looks at the card.
struct Opening {
    RuleFamily family;
    // A lesson that teaches it.
    int level;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Opening; without it a failing case would print the parameter as raw bytes.
void PrintTo(const Opening& opening, std::ostream* out) {
    *out << familyWord(opening.family) << " in lesson " << opening.level;
}

class LessonCards : public ::testing::TestWithParam<Opening> {};

TEST_P(LessonCards, ALessonOpensWithACardOfItsFamily) {
    const Opening opening = GetParam();
    Store store = Store::openInMemory();
    store.setInt("once", 2);
    Result<std::unique_ptr<test::WindowedGame>> opened =
        test::WindowedGame::openOnTheGamesContent({1280, 720}, std::move(store));
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    // A reference into the pointer that `opened` owns, so `opened` has to outlive every use of
    // `game`.
    test::WindowedGame& game = *opened.value();
    Result<HouseCards> cards = HouseCards::read(contentRoot(std::nullopt) / kHouseCardsFile, familyWords());
    ASSERT_TRUE(cards.ok()) << cards.error().message;
    game.session().setHouseCards(std::move(cards.value()));
    // The scene is loaded by name alone, so the level has to be in the shared state before the
    // load.
    shared::levelNumber = opening.level;
    ASSERT_TRUE(game.engine().loadSceneNow("gameplay").ok());
    const Adverts& adverts = game.engine().service<Adverts>();
    // Stops at the first frame that shows the banner; after ten frames without one the next
    // assertion fails.
    for (int frame = 0; frame < 10 && !adverts.topRightShown(); ++frame) ASSERT_TRUE(game.frame());
    ASSERT_TRUE(adverts.topRightShown()) << "the lesson shows its banner";
    const Picture picture = game.framePicture();
    // The family's word in the name keeps the cases from overwriting each other's picture; a rerun
    // replaces the earlier one.
    const std::filesystem::path saved = std::filesystem::temp_directory_path() /
                                        ("velorin-card-" + std::string(familyWord(opening.family)) + ".png");
    EXPECT_TRUE(picture.savePng(saved).ok());
    RecordProperty("frame", saved.string());
    const std::vector<RuleFamily> taught = player::lessonFamilies();
    // Guards the table of cases: a level that does not teach its listed family fails here, not as
    // a wrong card.
    ASSERT_NE(std::find(taught.begin(), taught.end(), opening.family), taught.end());
    const HouseCard* card = game.session().advertPainter().shown(AdvertPainter::Place::TopRight);
    ASSERT_NE(card, nullptr);
    // One shared family is enough, and it need not be the case's own: lesson 24, listed for the
    // pedestrian stop, also passes with a card that teaches only the speed limit.
    EXPECT_TRUE(std::any_of(taught.begin(), taught.end(), [&](RuleFamily family) {
        return std::find(card->teaches.begin(), card->teaches.end(), familyWord(family)) != card->teaches.end();
    })) << "\"" << card->title << "\" opens the lesson";
    // Comes last because the level set above lives in shared state, not in this test's objects,
    // and would otherwise carry over to the next case.
    resetSharedState();
}

// The lessons of one family each, where the training ground has one; the pedestrian stop and
// the right turn come with a speed limit.
INSTANTIATE_TEST_SUITE_P(EachFamily, LessonCards,
                         ::testing::Values(Opening{RuleFamily::StopLine, 4},
                                           Opening{RuleFamily::PedestrianStop, 24},
                                           Opening{RuleFamily::Crossing, 3},
                                           Opening{RuleFamily::LeftTurn, 1},
                                           Opening{RuleFamily::RightTurn, 36},
                                           Opening{RuleFamily::UTurn, 2},
                                           Opening{RuleFamily::SpeedLimit, 5},
                                           Opening{RuleFamily::Signal, 6},
                                           Opening{RuleFamily::DoubleLine, 8},
                                           Opening{RuleFamily::Obstacle, 38}));

}  // namespace
}  // namespace velorin
