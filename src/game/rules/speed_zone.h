#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

// The frame check and the delayed hide that the three speed-limit zone classes share; they
// differ only in the direction of the comparison and in which objects they hide.

/// Which speeds make a zone react.
enum class ZoneReaction { BelowLimit, AboveLimit };

/// The scene-bound fields a zone check reads, held by the zone behaviour.
struct SpeedZoneFields {
    const velorin::ObjectRef& car;
    const velorin::ObjectRef& image;
    const velorin::ObjectRef& hiddenOnReaction;
    const velorin::ComponentRef<velorin::Label>& speedText;
    int limit;
};

/// Shows the car's speed, then on a reaction shows the image, hides the object and starts the
/// zone's "limit" routine; otherwise hides the image.
void checkSpeedZone(velorin::Behaviour& zone, ZoneReaction reaction,
                    const SpeedZoneFields& fields);
/// The body of a zone's "limit" routine: one second later, hides `target`.
velorin::Routine hideAfterLimit(const velorin::Behaviour& zone, const velorin::ObjectRef& target);
