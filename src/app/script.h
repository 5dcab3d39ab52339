#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/shared_statics.h"
#include "platform/store/store_value.h"

namespace velorin {

/// The commands of a scenario script (`.scn`), one per line.
namespace scenario {

/// `store int coins 700`: writes a key of the persistent store.
struct SetStore {
    std::string key;
    StoreValue value;
    bool operator==(const SetStore&) const = default;
};
/// `static mainmenu.levlno 12`: sets a shared static.
struct SetStatic {
    std::string name;
    StaticValue value;
    bool operator==(const SetStatic&) const = default;
};
/// `load gameplay`: replaces the scene at once; `load start` launches the game.
struct Load {
    std::string scene;
    bool operator==(const Load&) const = default;
};
/// `until 30`: only lets game time run.
struct Until {
    bool operator==(const Until&) const = default;
};
/// `press HUD/pause`: presses the button on that object.
struct Press {
    std::string path;
    /// Passed over while the button is not shown, rather than failing the run: a press that
    /// another driver's run of the same lesson may not be offered (no script writes it).
    bool whenShown = false;
    bool operator==(const Press&) const = default;
};
/// `call HUD Class.operation [INT]`: calls a behaviour operation as a button would.
struct Call {
    std::string path;
    std::string operation;
    std::optional<int> argument;
    bool operator==(const Call&) const = default;
};
/// `slider Menu/music 0.5`: takes hold of a slider, as a player does first, and moves it.
struct Slide {
    std::string path;
    float value = 0;
    bool operator==(const Slide&) const = default;
};
/// `type Profile/name "Ana"`: types a text into an input field and ends editing.
struct Type {
    std::string path;
    std::string text;
    bool operator==(const Type&) const = default;
};
/// `enter level3/stop_1`: the vehicle enters that trigger.
struct Enter {
    std::string path;
    bool operator==(const Enter&) const = default;
};
/// `speed 42`: sets the vehicle's speed in km/h.
struct Speed {
    double kmh = 0;
    bool operator==(const Speed&) const = default;
};

/// `drive 1 -0.2 0 0`: sets the driving controls (throttle 0..1, steer -1..1, brake 0..1, hand
/// brake) until changed, taking them from the autopilot.
struct Drive {
    float throttle = 0;
    float steer = 0;
    float brake = 0;
    bool handBrake = false;
    bool operator==(const Drive&) const = default;
};
/// `autopilot -2.2 30`: the autopilot drives the vehicle along the world line x = -2.2,
/// heading +z, at 30 km/h.
struct AutopilotOn {
    double laneX = 0;
    double speedKmh = 30;
    bool operator==(const AutopilotOn&) const = default;
};
/// `autopilot route 30` or `autopilot route break stop 30`: the autopilot drives the shown
/// lesson's route through the town at up to 30 km/h, obeying every rule, or breaking one family.
struct AutopilotRoute {
    double speedKmh = 30;
    std::string breaks;
    bool operator==(const AutopilotRoute&) const = default;
};
/// `autopilot off`: the autopilot lets go of every control.
struct AutopilotOff {
    bool operator==(const AutopilotOff&) const = default;
};

/// What `expect shown|hidden|absent PATH` asks of an object.
enum class Presence { Shown, Hidden, Absent };
/// `expect shown PATH` (active in hierarchy), `expect hidden PATH` (present, not active),
/// `expect absent PATH` (destroyed or never there).
struct ExpectPresence {
    Presence presence = Presence::Shown;
    std::string path;
    bool operator==(const ExpectPresence&) const = default;
};
/// `expect text PATH "..."`: the text of a label (or input field).
struct ExpectText {
    std::string path;
    std::string text;
    bool operator==(const ExpectText&) const = default;
};
/// `expect store int coins 1200`.
struct ExpectStore {
    std::string key;
    StoreValue value;
    bool operator==(const ExpectStore&) const = default;
};
/// `expect scene gameplay`.
struct ExpectScene {
    std::string scene;
    bool operator==(const ExpectScene&) const = default;
};
/// `expect static mainmenu.levlno 12`.
struct ExpectStatic {
    std::string name;
    StaticValue value;
    bool operator==(const ExpectStatic&) const = default;
};
/// `expect routine PATH NAME running|stopped`.
struct ExpectRoutine {
    std::string path;
    std::string name;
    bool running = false;
    bool operator==(const ExpectRoutine&) const = default;
};
/// `expect near car/1 1.6 86.4 2`: the object stands within 2 m of (x 1.6, z 86.4) on the
/// ground.
struct ExpectNear {
    std::string path;
    double x = 0;
    double z = 0;
    double within = 1;
    bool operator==(const ExpectNear&) const = default;
};
/// `expect lit PATH` / `expect dark PATH`: whether the lamp on the object (a signal head's
/// red, amber or green, say) is lit.
struct ExpectLamp {
    std::string path;
    bool lit = true;
    bool operator==(const ExpectLamp&) const = default;
};
/// `expect errors N`: the number of authoring errors reported so far.
struct ExpectErrors {
    int count = 0;
    bool operator==(const ExpectErrors&) const = default;
};

/// `value=5.5` of an `expect events` line: a trace field and its text as the trace writes it.
struct FieldMatch {
    std::string key;
    std::string value;
    bool operator==(const FieldMatch&) const = default;
};
/// `expect events 3 advert call=show_interstitial`: the number of events of that kind, with
/// those fields, recorded since the script's last `load`.
struct ExpectEvents {
    int count = 0;
    std::string event;
    std::vector<FieldMatch> fields;
    bool operator==(const ExpectEvents&) const = default;
};

using Action = std::variant<SetStore, SetStatic, Load, Until, Press, Call, Slide, Type, Enter,
                            Speed, Drive, AutopilotOn, AutopilotRoute, AutopilotOff, ExpectPresence, ExpectText,
                            ExpectStore, ExpectScene, ExpectStatic, ExpectRoutine, ExpectNear, ExpectLamp, ExpectErrors,
                            ExpectEvents>;

/// One line of a script: when it acts (`at T`; now when absent), how long an expectation may
/// take to come true (`within S`: checked after every frame for up to S seconds), and what it
/// does.
struct Command {
    int line = 0;
    std::optional<double> at;
    Action action;
    std::optional<double> within;

    /// Equal when they act alike; the line is only where the command was written.
    friend bool operator==(const Command& a, const Command& b) {
        return a.at == b.at && a.within == b.within && a.action == b.action;
    }
};

}  // namespace scenario

/// A parsed scenario script.
struct Script {
    std::string file;
    std::vector<scenario::Command> commands;
};

/// The command as a script line that parses back to it (`at 7 expect shown HUD/objectpanl`).
std::string printCommand(const scenario::Command& command);
/// The action alone, without its time (`expect text HUD/levelno "1"`).
std::string printAction(const scenario::Action& action);
/// The whole script, one command a line.
std::string printScript(const Script& script);
/// A word as a script writes it: bare when it can be, else quoted with \" and \\ escapes.
std::string scriptWord(std::string_view word);
/// A text as a script writes it: always quoted, with \" and \\ escapes (`"Ana"`).
std::string scriptString(std::string_view text);

}  // namespace velorin
