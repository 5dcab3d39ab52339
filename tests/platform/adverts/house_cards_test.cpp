#include "platform/adverts/house_cards.h"

#include <gtest/gtest.h>

#include <string>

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

// Each broken file names the file and the card or field at fault.
TEST(HouseCards, ABrokenListSaysWhereItIsBroken) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{", "cards.json: is not valid JSON"},
        {R"({"cards": []})", "cards.json: cards: must be a list of at least one card"},
        {R"({"tips": [1]})", "cards.json: cards: must be a list of at least one card"},
        {R"({"cards": [3]})", "cards.json: cards[0]: must be an object with sign, title and text"},
        {R"({"cards": [{"sign": "stop", "title": "Stop"}]})",
         "cards.json: cards[0].text: must be a text that is not empty"},
        {R"({"cards": [{"sign": "stop", "title": "Stop", "text": "Wait."},
                       {"sign": "", "title": "Go", "text": "Now."}]})",
         "cards.json: cards[1].sign: must be a text that is not empty"},
    };
    for (const auto& c : cases) {
        const Result<HouseCards> cards = HouseCards::parse(c.text, "cards.json");
        ASSERT_FALSE(cards.ok()) << c.text;
        EXPECT_EQ(cards.error().message, c.message);
    }
    EXPECT_FALSE(HouseCards::read("no/such/cards.json").ok());
}

}  // namespace
}  // namespace velorin
