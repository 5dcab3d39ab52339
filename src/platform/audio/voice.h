#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velorin {

/// A voice that reads short texts aloud, from `engine.service<Voice>()`. It speaks only once
/// a front end able to speak has lent it a speaker; until then it is absent, and the game
/// offers nothing that needs it.
class Voice {
public:
    using Speaker = std::function<void(std::string_view)>;

    /// Lends the voice a way to speak; an empty one takes it away again.
    void setSpeaker(Speaker speaker) { speaker_ = std::move(speaker); }
    /// True while there is a speaker.
    bool available() const { return static_cast<bool>(speaker_); }
    /// Reads `text` aloud; nothing without a speaker or with nothing to say.
    void say(std::string_view text) const {
        if (speaker_ && !text.empty()) speaker_(text);
    }

private:
    Speaker speaker_;
};

}  // namespace velorin
