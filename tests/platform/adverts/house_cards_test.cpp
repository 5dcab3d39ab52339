#include "platform/adverts/house_cards.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
    EXPECT_EQ(&cards->at(2), &cards->at(0)) << "the list goes round";
}

// Each broken file names the file, the line and the card or field at fault, as the scene
// checker does; a sign the window cannot draw is one of them.
TEST(HouseCards, ABrokenListSaysWhereItIsBroken) {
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
    };
    for (const auto& c : cases) {
        const Result<HouseCards> cards = HouseCards::parse(c.text, "cards.json");
        ASSERT_FALSE(cards.ok()) << c.text;
        EXPECT_EQ(cards.error().message.rfind(c.message, 0), 0u) << cards.error().message;
    }
    EXPECT_FALSE(HouseCards::read("no/such/cards.json").ok());
}

// The author of a wrong sign is told the names to choose from.
TEST(HouseCards, AnUnknownSignListsTheSignsDrawn) {
    const Result<HouseCards> cards = HouseCards::parse(
        R"({"cards": [{"sign": "stopp", "title": "Stop", "text": "Wait."}]})", "cards.json");
    ASSERT_FALSE(cards.ok());
    for (const std::string_view sign : symbolSprites())
        EXPECT_NE(cards.error().message.find(sign), std::string::npos) << sign;
    EXPECT_EQ(cards.error().message.find("avatar"), std::string::npos);
}

}  // namespace
}  // namespace velorin
