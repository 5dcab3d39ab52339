#pragma once

#include <string_view>

namespace velorin {

/// Reads texts aloud through espeak-ng, straight to the sound device; a new text cuts off the
/// one being read. Only built where the library is installed. The speech engine starts on the
/// first text, so a player who never turns the voice on never opens it.
class Speaker {
public:
    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    /// Starts reading `text` and returns at once; nothing when the engine could not start.
    void say(std::string_view text);

private:
    enum class State { Unstarted, Ready, Failed };
    bool start();

    State state_ = State::Unstarted;
};

}  // namespace velorin
