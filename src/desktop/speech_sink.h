#pragma once

#include <cstdint>
#include <span>

namespace velorin {

/// Where spoken words go as the speech engine makes them.
class SpeechSink {
public:
    virtual ~SpeechSink() = default;
    /// Takes the next samples of speech, 16-bit mono at `sampleRate` a second; called from the
    /// speech engine's own thread.
    virtual void speech(std::span<const std::int16_t> samples, int sampleRate) = 0;
    /// Drops the speech not yet heard: a new text replaces it.
    virtual void hush() = 0;
};

}  // namespace velorin
