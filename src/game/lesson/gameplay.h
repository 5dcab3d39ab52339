#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// The lesson controller.
class gameplay : public velorin::BehaviourClass<gameplay> {
public:
    static const velorin::ClassInfo& describe();

    /// The controller of the lesson scene that is loaded; absent at other times.
    static velorin::ComponentRef<gameplay> GM;
    /// Position in the lesson's control-scheme cycle (0, 1, 2); kept across lesson reloads.
    static int Count;
    /// The lesson number on the lesson label.
    static int i;
    /// When true, the main menu opens on its mode panel.
    static bool homecal;
};
