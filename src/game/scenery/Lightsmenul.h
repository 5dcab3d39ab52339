#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// The main menu's decorative traffic light: red, yellow, green, seven seconds each, for as
/// long as its scene runs. The scene starts it with all three lamps dark.
class Lightsmenul : public velorin::BehaviourClass<Lightsmenul> {
public:
    static const velorin::ClassInfo& describe();

    velorin::ObjectRef Red;
    velorin::ObjectRef green;
    velorin::ObjectRef Yellow;

    /// One pass of the cycle; its last step starts the next pass.
    velorin::Routine LightsonOff();

protected:
    void onStart() override;

private:
    void light(const velorin::ObjectRef& lamp, bool lit);
};
