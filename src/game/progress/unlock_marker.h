#pragma once

namespace velorin {
class Behaviour;
}

/// Stores unlock marker levlno + 1 = 1 when the current level number lies in
/// firstLevel..lastLevel; a level number outside 0 to 39 is reported once against `marker`.
void storeUnlockMarker(const velorin::Behaviour& marker, int firstLevel, int lastLevel);
