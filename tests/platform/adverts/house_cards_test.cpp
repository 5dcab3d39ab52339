/*
 * Feeds small card lists, written as JSON text in the tests, to the card parser and checks what
 * comes back. A good list keeps its written order, and a turn number past the end wraps round. A
 * lesson's topics narrow the choice first, and the turn is then counted among the cards left. A
 * bad list gives an error message that starts with file, line and field. The list of known topics
 * is an optional last argument of the parser.
 */
#include "platform/adverts/house_cards.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/sprite_look.h"

namespace velorin {
namespace {

TEST(HouseCards, CardsKeepTheirOrderAndGoRound) {
    const Result<HouseCards> cards = HouseCards::parse(
        R"({"cards": [{"sign": "stop", "title": "Stop", "text": "Wait."},
                      {"sign": "sign_speed", "title": "Limit", "text": "Slow."}]})",
        "cards.json");
    ASSERT_TRUE(cards.ok()) << cards.error().message;
    ASSERT_EQ(cards->cards().size(), 2u);
    EXPECT_EQ(cards->at(1).title, "Limit");
    // Addresses are compared, so `at` must return the stored card itself and not a copy. With two
    // cards, turn 2 wraps to index 0.
    EXPECT_EQ(&cards->at(2), &cards->at(0)) << "the list goes round";
}

// A lesson's cards are those that teach what it teaches, in turn; with nothing taught that it
// teaches, or outside a lesson, every card takes its turn.
TEST(HouseCards, ALessonTakesItsTurnsAmongTheCardsThatTeachWhatItTeaches) {
    // "uturn" is a known topic that no card below teaches. Its case therefore tests the fall back
    // to the whole list.
    const std::string_view topics[] = {"stopline", "signal", "uturn"};
    const Result<HouseCards> cards = HouseCards::parse(
        R"({"cards": [{"sign": "stop", "title": "Stop", "text": "Wait.", "teaches": ["stopline"]},
                      {"sign": "seatbelt_green", "title": "Belt", "text": "Click."},
                      {"sign": "rule_signal_red", "title": "Red", "text": "Wait.", "teaches": ["signal"]},
                      {"sign": "stop", "title": "Line", "text": "Here.", "teaches": ["stopline", "signal"]}]})",
        "cards.json", topics);
    ASSERT_TRUE(cards.ok()) << cards.error().message;
    // For "stopline" the matches are Stop and Line, so turn 2 is 2 mod 2 = 0 and gives Stop again.
    // With both topics the matches are Stop, Red and Line: Line teaches both but takes one turn.
    // Belt teaches nothing, so it comes up just where all four cards are in play, as at turn 5,
    // where 5 mod 4 = 1.
    const struct {
        std::vector<std::string> lesson;
        std::size_t turn;
        const char* title;
    } cases[] = {
        {{"stopline"}, 0, "Stop"},
        {{"stopline"}, 1, "Line"},
        {{"stopline"}, 2, "Stop"},
        {{"signal"}, 0, "Red"},
        {{"signal"}, 1, "Line"},
        {{"stopline", "signal"}, 0, "Stop"},
        {{"stopline", "signal"}, 1, "Red"},
        {{"stopline", "signal"}, 2, "Line"},
        {{"uturn"}, 1, "Belt"},
        {{}, 0, "Stop"},
        {{}, 1, "Belt"},
        {{}, 5, "Belt"},
    };
    // The empty lesson is tested before `front()`, which is undefined on an empty vector.
    for (const auto& c : cases)
        EXPECT_EQ(cards->about(c.lesson, c.turn).title, c.title)
            << (c.lesson.empty() ? "no lesson" : c.lesson.front()) << " turn " << c.turn;
}

// Each broken file names the file, the line and the card or field at fault, as the scene
// checker does; a sign the window cannot draw is one of them, and a topic the game has not.
TEST(HouseCards, ABrokenListSaysWhereItIsBroken) {
    constexpr std::string_view kTopics[] = {"stopline", "signal"};
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{", "cards.json:1: is not valid JSON: "},
        {R"({"cards": []})", "cards.json:1: cards: must be a list of at least one card"},
        {R"({"tips": [1]})", "cards.json:1: cards: must be a list of at least one card"},
        {R"({"cards": [3]})", "cards.json:1: cards[0]: must be an object with sign, title and text"},
        {R"({"cards": [{"sign": "stop", "title": "Stop"}]})",
         "cards.json:1: cards[0].text: must be a text that is not empty"},
        {R"({"cards": [{"sign": "stop", "title": "Stop", "text": "Wait."},
                       {"sign": "", "title": "Go", "text": "Now."}]})",
         "cards.json:2: cards[1].sign: must be a text that is not empty"},
        {R"({"cards": [{"sign": "stop", "title": "Stop", "text": "Wait."},
                       {"title": "Go",
                        "sign": "stopp", "text": "Now."}]})",
         "cards.json:3: cards[1].sign: \"stopp\" is no sign the game draws ("},
        // A panel's ground and a portrait are pictures, but no sign to explain.
        {R"({"cards": [{"sign": "panel", "title": "Stop", "text": "Wait."}]})",
         "cards.json:1: cards[0].sign: \"panel\" is no sign the game draws ("},
        {R"({"cards": [{"sign": "avatar2", "title": "Stop", "text": "Wait."}]})",
         "cards.json:1: cards[0].sign: \"avatar2\" is no sign the game draws ("},
        {R"({"cards": [{"sign": "stop", "title": "Stop", "text": "Wait.", "teaches": "stopline"}]})",
         "cards.json:1: cards[0].teaches: must be a list of topics"},
        {R"({"cards": [{"sign": "stop", "title": "Stop", "text": "Wait.", "teaches": [""]}]})",
         "cards.json:1: cards[0].teaches[0]: must be a text that is not empty"},
        {R"({"cards": [{"sign": "stop", "title": "Stop", "text": "Wait.",
                        "teaches": ["stopline", "stoplines"]}]})",
         "cards.json:2: cards[0].teaches[1]: \"stoplines\" is no topic the game has (stopline, signal)"},
    };
    for (const auto& c : cases) {
        const Result<HouseCards> cards = HouseCards::parse(c.text, "cards.json", kTopics);
        ASSERT_FALSE(cards.ok()) << c.text;
        // `rfind` with position 0 can match at the very start alone, which makes this a "starts
        // with" test.
        EXPECT_EQ(cards.error().message.rfind(c.message, 0), 0u) << cards.error().message;
    }
    EXPECT_FALSE(HouseCards::read("no/such/cards.json").ok());
}

// The author of a wrong sign is told the names to choose from.
TEST(HouseCards, AnUnknownSignListsTheSignsDrawn) {
    const Result<HouseCards> cards = HouseCards::parse(
        R"({"cards": [{"sign": "stopp", "title": "Stop", "text": "Wait."}]})", "cards.json");
    ASSERT_FALSE(cards.ok());
    // Going through the sprite list itself means a sign added there must also appear in the
    // message.
    for (const std::string_view sign : symbolSprites())
        EXPECT_NE(cards.error().message.find(sign), std::string::npos) << sign;
    EXPECT_EQ(cards.error().message.find("avatar"), std::string::npos);
}

}  // namespace
}  // namespace velorin
