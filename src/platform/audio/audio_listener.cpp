#include "platform/audio/audio_listener.h"

#include "platform/audio/unit_volume.h"
#include "platform/engine/engine.h"

namespace velorin {

void AudioListener::setVolume(float volume) {
    volume_ = unitVolume(volume);
    engine_->emit("volume", {{"value", static_cast<double>(volume_)}});
}

}  // namespace velorin
