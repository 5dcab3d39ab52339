/*
 * Opens an SDL device whose callback pulls samples from synth_. The game thread changes synth_
 * through follow, click, speech and hush, while the audio thread renders from it in fill. SDL
 * holds the device lock while the callback runs, so each change takes that lock. Without a device
 * these calls return without touching synth_.
 */
#include "desktop/audio_output.h"

#include <algorithm>
#include <span>
#include <vector>

#include "game/progress/store_keys.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace velorin {

namespace {

// The player's sound volume: effects, clicks and speech.
float soundVolume(const Store& store) {
    // The saved level counts only once its stored flag is 1, so a player who never set one hears
    // full volume, and a saved 0 is silence.
    return read(store, keys::kSoundStored) == 1.0f ? read(store, keys::kSound) : 1.0f;
}

}  // namespace

AudioOutput::AudioOutput(std::ostream& err) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        err << "velorin: no sound: " << SDL_GetError() << "\n";
        return;
    }
    // Set before the device is opened, so that the destructor quits the subsystem even when
    // opening fails.
    started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &AudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // SDL converts from our format to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        err << "velorin: no sound: " << SDL_GetError() << "\n";
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    // Closing comes first: it ends the callback before synth_ is destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::follow(Engine& engine) {
    startedEffects_.clear();
    SoundState state = watch_.look(engine, startedEffects_);
    state.speechVolume = soundVolume(engine.store());
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    // State and new effects go in under one lock, so no buffer is rendered between them.
    synth_.set(std::move(state));
    for (const SoundEffect& effect : startedEffects_) synth_.play(effect);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::click(Engine& engine) {
    if (device_ == 0) return;
    const float volume = soundVolume(engine.store());
    SDL_LockAudioDevice(device_);
    synth_.play({.tone = kClickTone, .volume = 0.5f * volume, .click = true});
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::speech(std::span<const std::int16_t> samples, int sampleRate) {
    if (device_ == 0) return;
    // Converted before the lock is taken, to hold up the audio thread less; 16384 becomes 0.5 and
    // -32768 becomes -1.
    std::vector<float> heard(samples.size());
    std::transform(samples.begin(), samples.end(), heard.begin(),
                   [](std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
    SDL_LockAudioDevice(device_);
    synth_.speak(heard, sampleRate);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::hush() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    synth_.hush();
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::fill(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    const std::span<float> samples(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(bytes) / sizeof(float));
    output->synth_.render(samples);
}

}  // namespace velorin
