#pragma once

namespace velorin {
class ClassRegistry;
}

/// Makes the rule checks known to scene files: player, spd, Speeddd, Speeddd1.
void registerRulesClasses(velorin::ClassRegistry& registry);
