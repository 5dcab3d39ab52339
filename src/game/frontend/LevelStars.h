#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// Puts the best stars of each lesson beside its number on the level grid, from the store.
class LevelStars : public velorin::BehaviourClass<LevelStars> {
public:
    static const velorin::ClassInfo& describe();

    /// The grid's entries, indexed by level number; each carries the label with its number.
    std::vector<velorin::ObjectRef> entries;

protected:
    void onStart() override;
};
