#pragma once

#include <ostream>
#include <vector>

#include <SDL.h>

#include "desktop/sound_watch.h"
#include "desktop/speech_sink.h"
#include "desktop/synth.h"

namespace velorin {

class Engine;

/// The game's sound on the first SDL audio device, synthesised on SDL's audio thread from
/// what the game's audio state says each frame, with the speech handed to it mixed in at the
/// player's sound volume. Without a device the game runs silent.
class AudioOutput final : public SpeechSink {
public:
    /// Opens the device; when there is none it says so once on `err` and stays silent.
    explicit AudioOutput(std::ostream& err);
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput() override;

    /// True while sound reaches a device.
    bool open() const { return device_ != 0; }
    /// Takes this frame's audio state of `engine`.
    void follow(Engine& engine);
    /// A button's click, at the player's sound volume.
    void click(Engine& engine);
    void speech(std::span<const std::int16_t> samples, int sampleRate) override;
    void hush() override;

private:
    static constexpr int kRate = 48000;
    // The pitch of a button's click.
    static constexpr std::uint32_t kClickTone = 5;
    static void fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
    Synth synth_{kRate};
    SoundWatch watch_;
    std::vector<SoundEffect> startedEffects_;
};

}  // namespace velorin
