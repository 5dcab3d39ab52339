#pragma once

#include "platform/engine/class_registry.h"

/// Makes the front end's behaviour classes known to scene files.
void registerFrontendClasses(velorin::ClassRegistry& registry);
