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
constexpr float kNoteSeconds = 0.2f;
// Semitones of a major pentatonic scale, two octaves.
constexpr std::array<int, 10> kScale{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};

float unit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

float triangle(float phase) { return 4 * std::abs(phase - std::floor(phase + 0.5f)) - 1; }

}  // namespace

void Synth::play(SoundEffect effect) {
    const float frequency = 520.0f * std::pow(2.0f, static_cast<float>(effect.tone % 12) / 12);
    effects_.push_back({frequency, unit(effect.volume)});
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

float Synth::loopSample(const LoopingSound& loop) const {
    const auto note = static_cast<std::uint64_t>(clock_ / kNoteSeconds);
    const float intoNote = static_cast<float>(clock_ - static_cast<double>(note) * kNoteSeconds);
    // Eight notes from the tune's number, then again.
    const std::uint32_t step = static_cast<std::uint32_t>(note % 8);
    const std::uint32_t pick = (loop.tune >> ((step * 4) % 28)) + step * 7;
    const int semitone = kScale[pick % kScale.size()];
    const float frequency = 262.0f * std::pow(2.0f, static_cast<float>(semitone) / 12);
    const float envelope = std::exp(-intoNote * 9);
    return 0.12f * unit(loop.volume) * envelope *
           triangle(static_cast<float>(std::fmod(clock_ * frequency, 1.0)));
}

void Synth::render(std::span<float> samples) {
    const float master = unit(state_.master);
    for (float& out : samples) {
        float mix = engineSample();
        for (const LoopingSound& loop : state_.loops) mix += loopSample(loop);
        for (Ringing& effect : effects_) {
            effect.phase = std::fmod(effect.phase + effect.frequency / rate_, 1.0f);
            const float fade = 1 - effect.age / kEffectSeconds;
            mix += 0.3f * effect.volume * fade * fade * std::sin(kTau * effect.phase);
            effect.age += 1 / rate_;
        }
        out = std::clamp(mix * master, -1.0f, 1.0f);
        clock_ += 1.0 / rate_;
    }
    std::erase_if(effects_, [](const Ringing& e) { return e.age >= kEffectSeconds; });
}

}  // namespace velorin
