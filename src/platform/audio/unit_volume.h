#pragma once

namespace velorin {

/// A volume brought into 0..1; NaN reads as silence.
float unitVolume(float volume);

}  // namespace velorin
