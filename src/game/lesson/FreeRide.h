#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// Free ride: the town with its traffic to drive as the player likes, with no lesson and no
/// rule to keep. `start` opens it from the menu; in its scene `pause` halts the car and silences
/// the game under `pausepnl`, `resume` gives the car back, and `home` goes back to the menu.
class FreeRide : public velorin::BehaviourClass<FreeRide> {
public:
    static const velorin::ClassInfo& describe();

    /// The pause panel of the free ride's scene (none in the menu).
    velorin::ObjectRef pausepnl;
    /// The player's car (none in the menu).
    velorin::ObjectRef car;

    /// Loads the free ride's scene.
    void start();
    /// Halts the car, silences the game and shows the pause panel.
    void pause();
    /// Gives the car back, lets the sound go on and hides the pause panel.
    void resume();
    /// Back to the main menu.
    void home();

protected:
    void onStart() override;
};
