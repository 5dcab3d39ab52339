#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/progress/control_bindings.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

/// The settings page of the controls: which key and gamepad button gives each command, with a
/// reset to the defaults, and the player's aids (steering assist, interface size, reasons read
/// aloud). Pressing a command's key or button entry waits for the next key or button, which the
/// window hands over with `takekey` or `takebutton`; Escape (`cancel`) stops waiting.
class ControlSettings : public velorin::BehaviourClass<ControlSettings> {
public:
    static const velorin::ClassInfo& describe();

    /// Smallest and largest interface size offered, in percent, and the step between sizes.
    static constexpr int kSmallest = 80, kLargest = 150, kStep = 10;

    /// Entry i shows the key of command i in its label.
    std::vector<velorin::ObjectRef> keys;
    /// Entry i shows the gamepad button of command i in its label.
    std::vector<velorin::ObjectRef> pads;
    /// Says what the page waits for, or how to rebind.
    velorin::ComponentRef<velorin::Label> prompt;
    velorin::ComponentRef<velorin::Label> assist;
    velorin::ComponentRef<velorin::Label> scale;
    velorin::ComponentRef<velorin::Label> speak;
    /// The spoken-reasons entry, shown only where the game can speak.
    velorin::ObjectRef speakrow;

    /// Waits for a key for command `command`.
    void rebindkey(int command);
    /// Waits for a gamepad button for command `command`.
    void rebindpad(int command);
    /// Binds the key `code` (a keyboard usage number) to the command waited for.
    void takekey(int code);
    /// Binds the gamepad button `code` to the command waited for.
    void takebutton(int code);
    /// Stops waiting.
    void cancel();
    /// Puts every key and button back on its default.
    void resetcontrols();
    /// Turns the steering assist on or off.
    void assisttoggle();
    /// Makes the interface one step larger (`step` 1) or smaller (-1).
    void resize(int step);
    /// Turns the spoken reasons on or off.
    void speaktoggle();

    /// True while a key or button is waited for.
    bool waiting() const { return waitingFor_.has_value(); }
    /// The interface size in percent held in `store`; a missing or out-of-range value is 100.
    static int interfaceScale(const velorin::Store& store);

protected:
    void onStart() override;

private:
    struct Wait {
        Command command;
        bool button;
    };
    void wait(int command, bool button);
    void take(int code, bool button);
    void show();
    void showEntries(const std::vector<velorin::ObjectRef>& entries, std::string_view field,
                     bool buttons);

    ControlBindings bindings_;
    std::optional<Wait> waitingFor_;
};
