#include "desktop/speaker.h"

#include <string>

#include <espeak-ng/speak_lib.h>

namespace velorin {

std::unique_ptr<Speaker> Speaker::open() {
    // Played by the library itself, asynchronously, so a frame never waits for a sentence.
    if (espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0) < 0) return nullptr;
    if (espeak_SetVoiceByName("en") != EE_OK) {
        espeak_Terminate();
        return nullptr;
    }
    return std::unique_ptr<Speaker>(new Speaker());
}

Speaker::~Speaker() { espeak_Terminate(); }

void Speaker::say(std::string_view text) {
    const std::string words(text);
    espeak_Cancel();
    espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
}

}  // namespace velorin
