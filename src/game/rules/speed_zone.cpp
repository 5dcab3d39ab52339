#include "game/rules/speed_zone.h"

#include "game/progress/vehicle_parts.h"
#include "game/rules/speed_text.h"
#include "platform/engine/object.h"

namespace {

constexpr double kLimitDelay = 1.0;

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
    if (!reacts(reaction, vehicleSpeedKmh(zone, *car).value_or(0), fields.limit)) {
        if (image) image->hide();
        return;
    }
    if (image) image->show();
    if (velorin::Object* hidden = zone.need(fields.hiddenOnReaction)) hidden->hide();
    zone.startRoutine("limit");
}

velorin::Routine hideAfterLimit(const velorin::Behaviour& zone, const velorin::ObjectRef& target) {
    co_await velorin::wait(kLimitDelay);
    if (velorin::Object* object = zone.need(target)) object->hide();
}
