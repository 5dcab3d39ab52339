#include "platform/ui/sprite_look.h"

#include <gtest/gtest.h>

#include <utility>

namespace velorin {
namespace {

// What a notice says and the colour it is drawn in agree.
TEST(SpriteLook, NoticesTakeTheColourOfTheirMessage) {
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
