#pragma once

// Audio as state: the sources of a scene and the global listener volume. The window's mixer
// plays what they say; the headless runner only traces it.

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/class_registry.h"

namespace velorin {

/// Makes the audio classes known to scene files: audiosource.
void registerAudioClasses(ClassRegistry& registry);

}  // namespace velorin
