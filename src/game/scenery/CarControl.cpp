#include "game/scenery/CarControl.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/input/input_axes.h"

const velorin::ClassInfo& CarControl::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<CarControl>("CarControl").build();
    return info;
}

void CarControl::onAwake() { m_Car = object().get<velorin::CarMover>(); }

void CarControl::onPhysicsStep() {
    velorin::CarMover* car = m_Car.get();
    if (!car) {
        reportAuthoringError("its object has no carmover to drive");
        return;
    }
    const velorin::InputAxes& axes = engine().service<velorin::InputAxes>();
    const float h = axes.axis("Horizontal");
    const float v = axes.axis("Vertical");
    // The same v twice: the mover's clamps keep its positive half as throttle and its negative
    // half as foot brake.
    car->move(v, v, 0, h);
}
