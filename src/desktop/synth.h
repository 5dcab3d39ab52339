#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velorin {

/// A sound that repeats while its source plays (music, ambience): a short tune of its own.
struct LoopingSound {
    /// Picks the tune; the same clip always plays the same tune.
    std::uint32_t tune = 0;
    float volume = 0;
};

/// A sound played once from its start (a pickup, a notice), or a short click (a flasher's
/// tick, a pressed button).
struct SoundEffect {
    /// Picks the pitch; the same clip always sounds the same.
    std::uint32_t tone = 0;
    float volume = 0;
    bool click = false;
};

/// What should be heard now.
struct SoundState {
    /// The listener volume, 0..1, over everything.
    float master = 1;
    /// The car's engine sound: its volume 0..1 and the car's speed in km/h for its pitch.
    float engineVolume = 0;
    float engineSpeedKmh = 0;
    std::vector<LoopingSound> loops{};
    /// The volume of speech, 0..1: the player's sound volume.
    float speechVolume = 1;
};

/// Makes the game's sounds from nothing but arithmetic: an engine note that rises with speed,
/// a little tune per looping source and a falling chime per effect, with the speech that is
/// queued to it. Mono, −1..1 samples.
class Synth {
public:
    /// Samples per second.
    explicit Synth(int sampleRate) : rate_(static_cast<float>(sampleRate)) {}

    /// What sounds from now on; the engine glides to its new pitch and volume.
    void set(SoundState state) { state_ = std::move(state); }
    /// Starts an effect now.
    void play(SoundEffect effect);
    /// Fills `samples` with the next stretch of sound.
    void render(std::span<float> samples);
    /// Queues speech to be heard after the speech before it: −1..1 samples made at
    /// `sampleRate` a second.
    void speak(std::span<const float> samples, int sampleRate);
    /// Drops the speech not yet heard.
    void hush();

    /// How long a note of a looping tune lasts, and how many notes the tune has before it
    /// begins again (a little under 13 s).
    static constexpr float kNoteSeconds = 0.2f;
    static constexpr std::uint32_t kTuneNotes = 64;
    /// How long an effect and a click sound, in seconds.
    static constexpr float kEffectSeconds = 0.35f;
    static constexpr float kClickSeconds = 0.03f;

private:
    struct Ringing {
        float frequency;
        float volume;
        float length;
        float age = 0;
        float phase = 0;
    };
    float engineSample();
    float loopSample(const LoopingSound& loop) const;
    float speechSample();

    float rate_;
    SoundState state_;
    std::vector<Ringing> effects_;
    float engineVolume_ = 0;
    float engineFrequency_ = 40;
    float enginePhase_ = 0;
    double clock_ = 0;
    // Speech not yet heard, read at its own rate: speechAt_ is the place in it, in its samples.
    std::vector<float> speech_;
    double speechAt_ = 0;
    float speechStep_ = 1;
};

}  // namespace velorin
