#include "desktop/sprite_look.h"

#include <gtest/gtest.h>

#include <utility>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/content_root.h"
#include "platform/adverts/house_cards.h"

namespace velorin {
namespace {

// The names given to "sprite" in a scene file's text.
std::vector<std::string> spritesIn(const std::string& text) {
    std::vector<std::string> names;
    constexpr std::string_view kField = "\"sprite\"";
    for (std::size_t at = text.find(kField); at != std::string::npos; at = text.find(kField, at + 1)) {
        const std::size_t open = text.find('"', text.find(':', at + kField.size()));
        const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
        if (close == std::string::npos) break;
        names.push_back(text.substr(open + 1, close - open - 1));
    }
    return names;
}

// Every picture the game's scenes and house cards name is one the window draws, so that no
// scene shows a plain card where it meant a sign.
TEST(SpriteLook, EverySpriteTheContentNamesHasItsPicture) {
    const std::filesystem::path root = contentRoot(std::nullopt);
    int named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const std::string& name : spritesIn(text)) {
            ++named;
            EXPECT_TRUE(spriteLook(name).glyph != Glyph::None || name == "badge")
                << entry.path().filename() << " names \"" << name << "\"";
        }
    }
    EXPECT_GT(named, 0);
    const Result<HouseCards> cards = HouseCards::read(root / kHouseCardsFile);
    ASSERT_TRUE(cards.ok()) << cards.error().message;
    for (const HouseCard& card : cards->cards())
        EXPECT_TRUE(spriteLook(card.sign).symbol()) << card.title << ": " << card.sign;
}

// What a notice says and the colour it is drawn in agree.
TEST(SpriteLook, NoticesTakeTheColourOfTheirMessage) {
    using theme::Tone;
    const struct {
        const char* sprite;
        Tone tone;
    } cases[] = {{"rule_signal_red", Tone::Stop},   {"seatbelt_red", Tone::Stop},
                 {"seatbelt_green", Tone::Go},      {"rule_generic", Tone::Go},
                 {"rule_signal_go", Tone::Caution}, {"notice_pedestrians", Tone::Caution},
                 {"stop.png", Tone::Stop},          {"rule_turn", Tone::Info},
                 {"rule_broken", Tone::Stop}};
    for (const auto& c : cases) EXPECT_EQ(spriteLook(c.sprite).tone, c.tone) << c.sprite;
}

// A player who cannot tell red from green still tells these apart: each pair differs in its
// picture or in which of its kind it is (the lamp lit, the tick or the cross).
TEST(SpriteLook, NoticesThatDifferByColourDifferByPictureToo) {
    const std::pair<const char*, const char*> pairs[] = {
        {"rule_broken", "rule_generic"},
        {"seatbelt_red", "seatbelt_green"},
        {"rule_signal_red", "rule_signal_green"},
        {"rule_signal_red", "rule_signal_go"},
    };
    for (const auto& [a, b] : pairs) {
        const SpriteLook one = spriteLook(a), other = spriteLook(b);
        EXPECT_TRUE(one.symbol() && other.symbol()) << a << " " << b;
        EXPECT_TRUE(one.glyph != other.glyph || one.variant != other.variant) << a << " and " << b;
    }
}

TEST(SpriteLook, PortraitsAreNumberedAndOtherNamesArePlainCards) {
    EXPECT_EQ(spriteLook("avatar4").glyph, Glyph::Portrait);
    EXPECT_EQ(spriteLook("avatar4").variant, 4);
    for (const char* name : {"avatar", "avatar-1", "avatar2x", "advert", "mystery"})
        EXPECT_EQ(spriteLook(name).glyph, Glyph::None) << name;
    EXPECT_TRUE(spriteLook("").backdrop());
}

}  // namespace
}  // namespace velorin
