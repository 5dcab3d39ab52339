#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// Moves between panels that the menu wires in its scene (mode panel to a level grid, a grid
/// back to the mode panel): a button calls `PanelSwitch.apply`, which hides the panels of
/// `close` and then shows those of `open`.
class PanelSwitch : public velorin::BehaviourClass<PanelSwitch> {
public:
    static const velorin::ClassInfo& describe();

    /// Panels shown by apply().
    std::vector<velorin::ObjectRef> open;
    /// Panels hidden by apply(), before any is shown.
    std::vector<velorin::ObjectRef> close;

    /// Hides `close`, then shows `open`.
    void apply();
};
