#include "desktop/speaker.h"

#include <string>

#include <espeak-ng/speak_lib.h>

namespace velorin {

Speaker::~Speaker() {
    if (state_ == State::Ready) espeak_Terminate();
}

// Played by the library itself, asynchronously, so a frame never waits for a sentence.
bool Speaker::start() {
    if (state_ == State::Unstarted) {
        state_ = espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0) < 0 ? State::Failed : State::Ready;
        if (state_ == State::Ready && espeak_SetVoiceByName("en") != EE_OK) {
            espeak_Terminate();
            state_ = State::Failed;
        }
    }
    return state_ == State::Ready;
}

void Speaker::say(std::string_view text) {
    if (!start()) return;
    const std::string words(text);
    espeak_Cancel();
    espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
}

}  // namespace velorin
