/*
 * Registers the route's node lists, lane and indicator buttons as scene fields; the class only
 * holds this data, which others read through its getters.
 */
#include "platform/traffic/driving_route.h"

namespace velorin {

// The description is built on the first call and reused afterwards.
const ClassInfo& DrivingRoute::describe() {
    static const ClassInfo info = ClassBuilder<DrivingRoute>("drivingroute")
                                      .field<&DrivingRoute::nodes_>("nodes", FieldKind::StringList)
                                      .field<&DrivingRoute::overrun_>("overrun", FieldKind::StringList)
                                      .field<&DrivingRoute::lane_>("lane", FieldKind::Int)
                                      .field<&DrivingRoute::left_>("left", FieldKind::Object)
                                      .field<&DrivingRoute::right_>("right", FieldKind::Object)
                                      .build();
    return info;
}

}  // namespace velorin
