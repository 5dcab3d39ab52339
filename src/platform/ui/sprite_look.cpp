/*
 * Maps a sprite name from a scene to the glyph, tone and variant it is drawn with. spriteLook
 * strips the file ending, tries the fixed table, then the numbered portraits, and falls back to a
 * default look. symbolSprites walks the same table and keeps the names whose look counts as a
 * symbol.
 */
#include "platform/ui/sprite_look.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace velorin {

namespace {

// One table row. A row that gives just a glyph, such as "lock", leaves the tone and variant at
// SpriteLook's defaults; the two seat belt rows share a glyph and differ in tone and in variant, 0
// and 1.
struct Named {
    std::string_view sprite;
    SpriteLook look;
};

// Every sprite the scenes name, with the colour of what its message says: red for stop and
// for a fault, amber for care, green for go and for well done, blue for guidance.
constexpr Named kLooks[] = {
    {"panel", {Glyph::Backdrop}},
    {"dialog", {Glyph::Backdrop}},
    {"menu", {Glyph::Backdrop}},
    {"modes", {Glyph::Backdrop}},
    {"levels", {Glyph::Backdrop}},
    {"settings", {Glyph::Backdrop}},
    {"profile", {Glyph::Backdrop}},
    {"controls", {Glyph::Backdrop}},
    {"loading", {Glyph::Backdrop}},
    {"overlay_dim", {Glyph::Dim}},
    {"badge", {Glyph::None}},
    {"highlight", {Glyph::Highlight}},
    {"lock", {Glyph::Lock}},
    {"coin", {Glyph::Coin}},
    {"pause", {Glyph::Pause}},
    {"signal_left", {Glyph::SignalLeft, Tone::Go}},
    {"signal_right", {Glyph::SignalRight, Tone::Go}},
    {"pricetag", {Glyph::PriceTag, Tone::Caution}},
    {"seatbelt_red", {Glyph::SeatBelt, Tone::Stop, 0}},
    {"seatbelt_green", {Glyph::SeatBelt, Tone::Go, 1}},
    {"rule_signal_red", {Glyph::TrafficLight, Tone::Stop, 0}},
    {"rule_signal_go", {Glyph::TrafficLight, Tone::Caution, 1}},
    {"rule_signal_green", {Glyph::TrafficLight, Tone::Go, 2}},
    {"rule_indicator", {Glyph::Tick, Tone::Go}},
    {"rule_generic", {Glyph::Tick, Tone::Go}},
    {"rule_broken", {Glyph::Cross, Tone::Stop}},
    {"rule_turn", {Glyph::TurnRight, Tone::Info}},
    {"rule_turn_arrow", {Glyph::TurnRight, Tone::Info}},
    {"turn_prompt", {Glyph::TurnLeft, Tone::Info}},
    {"sign_uturn", {Glyph::UTurn, Tone::Info}},
    {"sign_speed", {Glyph::SpeedSign, Tone::Caution}},
    {"sign_slow", {Glyph::SlowSign, Tone::Caution}},
    {"sign_no_overtaking", {Glyph::NoOvertaking, Tone::Stop}},
    {"notice_pedestrians", {Glyph::Pedestrians, Tone::Caution}},
    {"stop", {Glyph::StopSign, Tone::Stop}},
};

constexpr std::string_view kPortraitPrefix = "avatar";

}  // namespace

// Works by exclusion, so a glyph added later counts as a symbol until it is listed here.
bool SpriteLook::symbol() const {
    return glyph != Glyph::None && glyph != Glyph::Backdrop && glyph != Glyph::Dim &&
           glyph != Glyph::Highlight && glyph != Glyph::Portrait;
}

SpriteLook spriteLook(std::string_view sprite) {
    // A file name looks like the sprite it names.
    const std::string_view name = sprite.substr(0, sprite.find('.'));
    // Reached for an empty name and for one that starts with a dot, such as ".png".
    if (name.empty()) return {Glyph::Backdrop};
    const auto* found = std::find_if(std::begin(kLooks), std::end(kLooks),
                                     [&](const Named& n) { return n.sprite == name; });
    if (found != std::end(kLooks)) return found->look;
    // "avatar12.png" is cut to "avatar12", whose digits "12" give portrait variant 12.
    if (name.starts_with(kPortraitPrefix)) {
        const std::string_view digits = name.substr(kPortraitPrefix.size());
        int variant = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), variant);
        // The whole rest must be one non-negative int: "avatar" has no digits, "avatar3x" stops
        // early, "avatar-1" is negative and a number too large for int sets an error, so each gets
        // the default look.
        if (error == std::errc() && end == digits.data() + digits.size() && variant >= 0)
            return {Glyph::Portrait, Tone::Neutral, variant};
    }
    return {};
}

// Names come in table order and view string literals, so they stay valid after the call.
std::vector<std::string_view> symbolSprites() {
    std::vector<std::string_view> names;
    for (const Named& named : kLooks)
        if (named.look.symbol()) names.push_back(named.sprite);
    return names;
}

}  // namespace velorin
