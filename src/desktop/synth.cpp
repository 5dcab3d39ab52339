#include "desktop/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velorin {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kIdleHz = 38;
constexpr float kTopHz = 240;
constexpr float kHzPerKmh = 1.5f;
// Semitones of a major pentatonic scale, two octaves.
constexpr std::array<int, 10> kScale{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
// The roots of the tune's chords, in semitones: I, V, vi, IV.
constexpr std::array<int, 4> kChords{0, 7, 9, 5};
constexpr std::uint32_t kNotesPerBar = 4;

float unit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

float triangle(float phase) { return 4 * std::abs(phase - std::floor(phase + 0.5f)) - 1; }

}  // namespace

void Synth::play(SoundEffect effect) {
    const float frequency = 520.0f * std::pow(2.0f, static_cast<float>(effect.tone % 12) / 12);
    // A click is the same tone two octaves up, over in a few milliseconds.
    if (effect.click)
        effects_.push_back({frequency * 4, unit(effect.volume), kClickSeconds});
    else
        effects_.push_back({frequency, unit(effect.volume), kEffectSeconds});
}

float Synth::engineSample() {
    // Glide over about 50 ms so that changes of speed and volume never click.
    const float glide = 1 - std::exp(-1 / (0.05f * rate_));
    const float wantedHz = std::clamp(kIdleHz + kHzPerKmh * std::max(state_.engineSpeedKmh, 0.0f),
                                      kIdleHz, kTopHz);
    engineFrequency_ += (wantedHz - engineFrequency_) * glide;
    engineVolume_ += (unit(state_.engineVolume) - engineVolume_) * glide;
    enginePhase_ = std::fmod(enginePhase_ + engineFrequency_ / rate_, 1.0f);
    // A buzzy saw softened by its own second harmonic and a low rumble.
    const float saw = 2 * enginePhase_ - 1;
    const float body = 0.6f * saw + 0.3f * std::sin(kTau * enginePhase_ * 2) +
                       0.4f * std::sin(kTau * enginePhase_ * 0.5f);
    return 0.3f * engineVolume_ * body;
}

// A tune of kTuneNotes notes: four phrases of four bars over the chords I V vi IV, the second
// and fourth phrases answering the first with a changed ending, the third its own. Each note
// is picked from the chord and the tune's number, now and then a rest; a low note marks each
// bar. Every note starts its wave at a zero crossing, so the tune never clicks and sounds the
// same each time round. The same number always plays the same tune.
float Synth::loopSample(const LoopingSound& loop) const {
    const auto note = static_cast<std::uint64_t>(clock_ / kNoteSeconds);
    const float intoNote = static_cast<float>(clock_ - static_cast<double>(note) * kNoteSeconds);
    const auto step = static_cast<std::uint32_t>(note % kTuneNotes);
    const std::uint32_t bar = (step / kNotesPerBar) % 4, inBar = step % kNotesPerBar;
    const std::uint32_t phrase = step / (kNotesPerBar * 4);
    // Phrases 0 and 2 share their opening; phrases 1 and 3 vary their last bar.
    const std::uint32_t variant = (phrase == 2 ? 7u : 0u) + (bar == 3 ? phrase : 0u);
    std::uint32_t pick = (loop.tune ^ (variant * 0x9E3779B9u)) + (bar * kNotesPerBar + inBar) * 0x85EBCA6Bu;
    pick ^= pick >> 13;
    pick *= 0xC2B2AE35u;
    pick ^= pick >> 16;
    const int root = kChords[bar];
    const float envelope = std::exp(-intoNote * 9);
    float sample = 0;
    if (inBar == 0 || pick % 7 != 0) {
        const int semitone = root + kScale[pick % kScale.size()];
        const float frequency = 262.0f * std::pow(2.0f, static_cast<float>(semitone) / 12);
        sample += envelope * triangle(0.25f + intoNote * frequency);
    }
    // The bar's low note rings for the whole bar.
    const float intoBar = intoNote + static_cast<float>(inBar) * kNoteSeconds;
    const float bass = 131.0f * std::pow(2.0f, static_cast<float>(root) / 12);
    sample += 0.6f * std::exp(-intoBar * 2) * triangle(0.25f + intoBar * bass);
    return 0.12f * unit(loop.volume) * sample;
}

void Synth::speak(std::span<const float> samples, int sampleRate) {
    if (sampleRate <= 0) return;
    speechStep_ = static_cast<float>(sampleRate) / rate_;
    speech_.insert(speech_.end(), samples.begin(), samples.end());
}

void Synth::hush() {
    speech_.clear();
    speechAt_ = 0;
}

// Speech made at another rate than the device's, read between its samples.
float Synth::speechSample() {
    const auto at = static_cast<std::size_t>(speechAt_);
    if (at >= speech_.size()) return 0;
    const float between = static_cast<float>(speechAt_ - static_cast<double>(at));
    const float next = at + 1 < speech_.size() ? speech_[at + 1] : speech_[at];
    speechAt_ += speechStep_;
    return unit(state_.speechVolume) * (speech_[at] + (next - speech_[at]) * between);
}

void Synth::render(std::span<float> samples) {
    const float master = unit(state_.master);
    for (float& out : samples) {
        float mix = engineSample() + speechSample();
        for (const LoopingSound& loop : state_.loops) mix += loopSample(loop);
        for (Ringing& effect : effects_) {
            // An effect that ended inside this stretch stays silent until it is dropped.
            if (effect.age >= effect.length) continue;
            effect.phase = std::fmod(effect.phase + effect.frequency / rate_, 1.0f);
            const float fade = 1 - effect.age / effect.length;
            mix += 0.3f * effect.volume * fade * fade * std::sin(kTau * effect.phase);
            effect.age += 1 / rate_;
        }
        out = std::clamp(mix * master, -1.0f, 1.0f);
        clock_ += 1.0 / rate_;
    }
    std::erase_if(effects_, [](const Ringing& e) { return e.age >= e.length; });
    if (speechAt_ >= static_cast<double>(speech_.size())) hush();
}

}  // namespace velorin
