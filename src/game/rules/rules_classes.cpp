/*
 * Adds the rule behaviours to the class registry handed in, one call per class, which is what lets
 * scene files refer to them.
 */
#include "game/rules/rules_classes.h"

#include "game/rules/LessonCoach.h"
#include "game/rules/Speeddd.h"
#include "game/rules/Speeddd1.h"
#include "game/rules/SpeedZoneSign.h"
#include "game/rules/player.h"
#include "game/rules/spd.h"
#include "platform/engine/class_registry.h"

void registerRulesClasses(velorin::ClassRegistry& registry) {
    registry.add<player>();
    registry.add<LessonCoach>();
    registry.add<spd>();
    registry.add<Speeddd>();
    registry.add<Speeddd1>();
    registry.add<SpeedZoneSign>();
}
