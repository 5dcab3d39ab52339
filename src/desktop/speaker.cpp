#include "desktop/speaker.h"

#include <cstdint>
#include <span>
#include <string>

#include <espeak-ng/speak_lib.h>

#include "desktop/speech_sink.h"

namespace velorin {

namespace {

// The library is one engine per process, so its sample rate is too; set when it starts,
// before any text is made.
int speechRate = 0;

// Called on the library's thread with each stretch of a text made; the text's sink rides in
// its events.
int deliver(short* samples, int count, espeak_EVENT* events) {
    if (samples && count > 0 && events && events->user_data)
        static_cast<SpeechSink*>(events->user_data)
            ->speech(std::span<const std::int16_t>(samples, static_cast<std::size_t>(count)), speechRate);
    return 0;
}

}  // namespace

Speaker::~Speaker() {
    if (state_ == State::Ready) espeak_Terminate();
}

// Made on the library's own thread and handed over a stretch at a time, so a frame never
// waits for a sentence.
bool Speaker::start() {
    if (state_ == State::Unstarted) {
        speechRate = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, 0, nullptr, 0);
        state_ = speechRate <= 0 ? State::Failed : State::Ready;
        if (state_ == State::Ready && espeak_SetVoiceByName("en") != EE_OK) {
            espeak_Terminate();
            state_ = State::Failed;
        }
        if (state_ == State::Ready) espeak_SetSynthCallback(&deliver);
    }
    return state_ == State::Ready;
}

void Speaker::say(std::string_view text) {
    if (!start()) return;
    const std::string words(text);
    espeak_Cancel();
    sink_->hush();
    espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 sink_);
}

void Speaker::finish() {
    if (state_ == State::Ready) espeak_Synchronize();
}

}  // namespace velorin
