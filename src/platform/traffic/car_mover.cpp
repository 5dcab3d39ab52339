#include "platform/traffic/car_mover.h"

#include "platform/vehicle/driving_input.h"

namespace velorin {

const ClassInfo& CarMover::describe() {
    static const ClassInfo info = [] {
        ClassBuilder<CarMover> builder("carmover");
        describeChassis(builder);
        return builder.build();
    }();
    return info;
}

void CarMover::move(float acceleration, float footBrake, float handBrake, float steering) {
    last_ = MoverInputs{clampInput(acceleration, 0, 1), clampInput(footBrake, -1, 0),
                        clampInput(handBrake, 0, 1), clampInput(steering, -1, 1)};
    if (!active()) return;
    drive(DriveCommand{last_.acceleration, -last_.footBrake, last_.handBrake, last_.steering});
}

}  // namespace velorin
