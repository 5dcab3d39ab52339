/*
 * Enters AudioSource in the given registry under its own class description.
 */
#include "platform/audio/audio.h"

namespace velorin {

void registerAudioClasses(ClassRegistry& registry) { registry.add<AudioSource>(); }

}  // namespace velorin
