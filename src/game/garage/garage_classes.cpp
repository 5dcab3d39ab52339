/*
 * Adds three behaviour classes to the registry passed in, which stays the caller's and is not kept
 * here.
 */
#include "game/garage/garage_classes.h"

#include "game/garage/JeepEffectsGarage.h"
#include "game/garage/VehicleSelection.h"
#include "game/garage/garageallmode.h"
#include "platform/engine/class_registry.h"

void registerGarageClasses(velorin::ClassRegistry& registry) {
    registry.add<VehicleSelection>();
    registry.add<garageallmode>();
    registry.add<JeepEffectsGarage>();
}
