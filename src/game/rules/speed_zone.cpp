/*
 * Runs the per-frame check of a speed zone and the delayed hide that follows a reaction. The check
 * updates the label and image, then either starts the zone's "limit" routine or, while one is
 * running, queues another deadline for it. The routine works the queue off from the front, so both
 * must be given the same queue.
 */
#include "game/rules/speed_zone.h"

#include "game/progress/vehicle_parts.h"
#include "game/rules/speed_text.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace {

constexpr double kLimitDelay = 1.0;

velorin::Ticks nowOf(const velorin::Behaviour& zone) { return zone.engine().clock().now(); }

// Both comparisons are strict: at exactly 40 km/h with a limit of 40, neither kind of zone reacts.
bool reacts(ZoneReaction reaction, float kmh, int limit) {
    const auto limitKmh = static_cast<float>(limit);
    return reaction == ZoneReaction::BelowLimit ? kmh < limitKmh : kmh > limitKmh;
}

}  // namespace

void checkSpeedZone(velorin::Behaviour& zone, ZoneReaction reaction,
                    const SpeedZoneFields& fields) {
    velorin::Object* car = zone.need(fields.car);
    if (!car) return;
    const std::optional<float> shownKmh = vehicleSpeedKmh(zone, *car);
    if (!shownKmh) return;
    if (velorin::Label* text = fields.speedText.get())
        text->setText(wholeNumberText(*shownKmh));
    else
        zone.reportAuthoringError("mytext refers to no label");

    velorin::Object* image = zone.need(fields.image);
    // Compares the unrounded speed: with AboveLimit and a limit of 40, 40.3 km/h reacts although
    // the label reads 40.
    if (!reacts(reaction, vehicleSpeedKmh(zone, *car).value_or(0), fields.limit)) {
        if (image) image->hide();
        return;
    }
    if (image) image->show();
    if (velorin::Object* hidden = zone.need(fields.hiddenOnReaction)) hidden->hide();
    // A running limit routine takes this reaction's hide; otherwise a new one starts with it.
    if (zone.runningRoutines("limit") > 0)
        fields.deadlines.push_back(nowOf(zone) + velorin::secondsToTicks(kLimitDelay));
    else
        zone.startRoutine("limit");
}

velorin::Routine hideAfterLimit(const velorin::Behaviour& zone, const velorin::ObjectRef& target,
                                LimitDeadlines& deadlines) {
    // What an earlier run left is not due any more: that run ended with its zone.
    deadlines.assign(1, nowOf(zone) + velorin::secondsToTicks(kLimitDelay));
    // Deadlines are added in time order, so the front is the earliest. With hides due at 1.0 and
    // 1.5 seconds, the second wait lasts about 0.5. Frames may add more during a wait, which keeps
    // the loop going.
    while (!deadlines.empty()) {
        co_await velorin::wait(velorin::ticksToSeconds(deadlines.front() - nowOf(zone)));
        while (!deadlines.empty() && deadlines.front() <= nowOf(zone)) deadlines.pop_front();
        if (velorin::Object* object = zone.need(target)) object->hide();
    }
}
