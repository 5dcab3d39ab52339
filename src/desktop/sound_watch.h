#pragma once

#include <cstdint>
#include <vector>

#include "desktop/synth.h"
#include "platform/engine/object_ref.h"

namespace velorin {

class AudioSource;
class Engine;
class Object;

/// Reads the game's audio state each frame: the listener volume, the player's car, the
/// looping sources that are audible and the sources started since the last look.
class SoundWatch {
public:
    /// What sounds now, and in `started` the effects to start now.
    SoundState look(Engine& engine, std::vector<SoundEffect>& started);

private:
    struct Seen {
        ComponentRef<AudioSource> source;
        std::uint64_t plays;
    };
    void visit(const Object& object, SoundState& state, std::vector<SoundEffect>& started);
    // The plays counted at the last look; 0 for a source not seen before.
    std::uint64_t playsSeen(const AudioSource& source) const;

    std::vector<Seen> seen_;
    std::vector<Seen> next_;
    bool carFound_ = false;
};

}  // namespace velorin
