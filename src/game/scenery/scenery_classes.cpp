/*
 * Adds the scenery behaviour classes to the caller's registry by their type, so a further class
 * needs both its header and its own add line here to be registered with them.
 */
#include "game/scenery/scenery_classes.h"

#include "game/scenery/CarControl.h"
#include "game/scenery/Lightsmenul.h"
#include "game/scenery/Pickups.h"
#include "game/scenery/Rotation.h"
#include "game/scenery/Rotator.h"
#include "game/scenery/camrotan.h"
#include "game/scenery/wheelrotator.h"
#include "platform/engine/class_registry.h"

void registerSceneryClasses(velorin::ClassRegistry& registry) {
    registry.add<Rotator>();
    registry.add<Rotation>();
    registry.add<wheelrotator>();
    registry.add<camrotan>();
    registry.add<Pickups>();
    registry.add<Lightsmenul>();
    registry.add<CarControl>();
}
