#include "platform/ui/sprite_look.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velorin
