#pragma once

#include <string_view>
#include <vector>

namespace velorin {

/// What a picture or a notice says, by the colour it is drawn in.
enum class Tone { Neutral, Stop, Caution, Go, Info };

/// The drawn picture that stands for a named sprite. Sprites have no picture files: each name
/// the scenes use is drawn as one of these, in the colour of what it says.
enum class Glyph {
    None,          // a card of its tone, with no picture of its own
    Backdrop,      // a panel's ground
    Dim,           // darkens what lies under it
    Highlight,     // the ring round a chosen item
    Lock,          // a padlock
    Coin,
    Portrait,      // a driver's face, `variant` picks which
    Pause,
    SignalLeft,
    SignalRight,
    PriceTag,
    TrafficLight,  // `variant` 0 red, 1 amber, 2 green lit
    SpeedSign,
    SlowSign,
    NoOvertaking,
    Pedestrians,
    UTurn,
    TurnLeft,
    TurnRight,
    Tick,
    Cross,         // a broken rule
    SeatBelt,      // `variant` 1 fastened, 0 not
    StopSign,
};

/// A sprite's look: its picture, the tone of the card it sits on, and which of its kind.
struct SpriteLook {
    Glyph glyph = Glyph::None;
    Tone tone = Tone::Neutral;
    int variant = 0;

    /// True when the sprite only gives a panel its ground.
    bool backdrop() const { return glyph == Glyph::Backdrop; }
    /// True when the picture is a small symbol drawn on a button or card, not a whole picture.
    bool symbol() const;
    /// True when the picture is light enough that words on it need dark ink (a price tag).
    bool lightGround() const { return glyph == Glyph::PriceTag; }
};

/// The look of `sprite`; a name the game does not know is a plain card, never its name.
SpriteLook spriteLook(std::string_view sprite);

/// The names of the sprites drawn as a symbol (a sign, a lamp, a tick), in a fixed order.
std::vector<std::string_view> symbolSprites();

}  // namespace velorin
