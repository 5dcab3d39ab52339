#pragma once

namespace velorin {
class ClassRegistry;
}

/// Registers the behaviour classes of the lesson scene (the lesson controller).
void registerLessonClasses(velorin::ClassRegistry& registry);
