#pragma once

#include <deque>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_clock.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

// The frame check and the delayed hide that the three speed-limit zone classes share; they
// differ only in the direction of the comparison and in which objects they hide.

/// Which speeds make a zone react.
enum class ZoneReaction { BelowLimit, AboveLimit };

/// The game times at which a zone's reactions still have to hide their object. Every reacting
/// frame asks for a hide one second later; one running "limit" routine serves them all, so that
/// a zone over its limit does not make a routine every frame.
using LimitDeadlines = std::deque<velorin::Ticks>;

/// The scene-bound fields a zone check reads, held by the zone behaviour.
struct SpeedZoneFields {
    const velorin::ObjectRef& car;
    const velorin::ObjectRef& image;
    const velorin::ObjectRef& hiddenOnReaction;
    const velorin::ComponentRef<velorin::Label>& speedText;
    int limit;
    LimitDeadlines& deadlines;
};

/// Shows the car's speed, then on a reaction shows the image, hides the object and asks the
/// zone's "limit" routine for a hide one second later; otherwise hides the image.
void checkSpeedZone(velorin::Behaviour& zone, ZoneReaction reaction,
                    const SpeedZoneFields& fields);
/// The body of a zone's "limit" routine: one second after its start, and one second after each
/// reaction while it runs, hides `target`.
velorin::Routine hideAfterLimit(const velorin::Behaviour& zone, const velorin::ObjectRef& target,
                                LimitDeadlines& deadlines);
