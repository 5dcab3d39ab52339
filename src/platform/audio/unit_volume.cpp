#include "platform/audio/unit_volume.h"

#include <algorithm>

namespace velorin {

// Written so that NaN fails the first comparison and lands on 0.
float unitVolume(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace velorin
