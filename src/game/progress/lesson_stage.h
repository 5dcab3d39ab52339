#pragma once

#include "platform/engine/behaviour.h"

namespace velorin {
class Object;
}

/// What the rooms outside the lesson reach of the lesson controller that `gameplay::GM`
/// publishes: its vehicles and its music, so that they need not know the controller itself.
class LessonStage : public velorin::Behaviour {
public:
    /// The vehicle in slot `slot` of the controller's vehicles, or null after reporting it.
    virtual velorin::Object* vehicleSlot(int slot) const = 0;
    /// The lesson's music object, or null after reporting it.
    virtual velorin::Object* music() const = 0;
    /// The vehicle that this lesson's mode drives, or null (reported) when its slot is empty.
    virtual velorin::Object* drivenVehicle() const = 0;
    /// The level root of the lesson being played, or null (reported) when it has none.
    virtual velorin::Object* levelRoot() const = 0;
    /// True when the left (or right) indicator was used within the last `seconds` of game
    /// time, so that a turn signalled on its approach counts.
    virtual bool signalledWithin(bool rightTurn, double seconds) const = 0;
};
