/*
 * Describes a behaviour without fields or operations, whose start goes straight on to the lesson
 * scene.
 */
#include "game/frontend/loading.h"

#include "game/progress/scene_names.h"
#include "platform/engine/engine.h"

const velorin::ClassInfo& loading::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<loading>("loading").build();
    return info;
}

void loading::onStart() { engine().loadScene(kLessonScene); }
