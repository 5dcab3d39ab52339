/*
 * Stores the clamped volume before emitting it, so setVolume(1.5) is reported as 1.
 */
#include "platform/audio/audio_listener.h"

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace velorin {

void AudioListener::setVolume(float volume) {
    volume_ = clampUnit(volume);
    engine_->emit("volume", {{"value", static_cast<double>(volume_)}});
}

}  // namespace velorin
