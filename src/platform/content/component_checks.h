#pragma once

#include "platform/common/result.h"

namespace velorin {

class Component;

/// Runs the load-time check that the component's class offers (a button's or an input field's
/// binding, a shape's mesh and colour, a screen rectangle's anchor), on a built scene before it
/// goes live; classes without one pass. A message that concerns one field starts with
/// "type.field: ".
Status checkComponent(const Component& component);

}  // namespace velorin
