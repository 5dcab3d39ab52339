/*
 * Makes a stop line known to the traffic world while it is enabled, and works out whether it is
 * red, and which junction it guards, afresh from the objects it names at each query.
 */
#include "platform/traffic/stop_line.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/traffic/junction.h"
#include "platform/traffic/traffic_world.h"

namespace velorin {

const ClassInfo& StopLine::describe() {
    static const ClassInfo info = ClassBuilder<StopLine>("stopline")
                                      .field<&StopLine::width_>("width", FieldKind::Float)
                                      .field<&StopLine::redWhile_>("redWhile", FieldKind::ObjectList)
                                      .field<&StopLine::mustStop_>("mustStop", FieldKind::Bool)
                                      .field<&StopLine::junction_>("junction", FieldKind::Object)
                                      .build();
    return info;
}

void StopLine::onEnable() { engine().service<TrafficWorld>().join(*this); }

void StopLine::onDisable() { engine().service<TrafficWorld>().leave(*this); }

Vec3 StopLine::facing() const { return rotate(object().worldRotation(), {0, 0, 1}); }

// One shown lamp is enough; lamps that no longer exist are skipped, and with none listed the line
// is never red.
bool StopLine::red() const {
    for (const ObjectRef& lamp : redWhile_)
        if (const Object* shown = lamp.get(); shown && shown->active()) return true;
    return false;
}

// Null both when no object is set and when that object has no junction.
Junction* StopLine::junction() const {
    const Object* middle = junction_.get();
    return middle ? middle->get<Junction>() : nullptr;
}

}  // namespace velorin
