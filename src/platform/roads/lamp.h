#pragma once

#include <optional>
#include <string>

#include "platform/common/result.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/object_ref.h"
#include "platform/roads/signal_head.h"

namespace velorin {

/// A lamp in the world: its object's shape glows in the lamp's colour while it is lit and is
/// dark otherwise. A lamp under a signal head is lit while the head shows its aspect; any
/// other lamp is lit while the object it follows is shown. The shape is repainted after the
/// timed routines of each frame, so a lamp shows what that frame switched.
class Lamp : public BehaviourClass<Lamp> {
public:
    /// The class "lamp" with its fields `aspect` ("red", "amber", "green": its place in a
    /// signal head), `follows` (the object it shows) and `colour` ("#rrggbb" when lit).
    static const ClassInfo& describe();

    /// Whether the lamp is lit now.
    bool lit() const;
    /// Whether the fields can be read; for the scene loader.
    CheckResult check() const;

protected:
    void onStart() override { repaint(); }
    void onLateFrame() override { repaint(); }

private:
    void repaint();
    std::optional<Aspect> ownAspect() const;

    std::string aspect_;
    ObjectRef follows_;
    std::string colour_ = "#ffffff";
    std::optional<bool> painted_;
};

}  // namespace velorin
