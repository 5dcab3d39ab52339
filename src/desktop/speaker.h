#pragma once

#include <string_view>

namespace velorin {

class SpeechSink;

/// Reads texts aloud through espeak-ng into `sink`, the game's own mixer, so that the player's
/// sound volume and a pause apply to the voice as to every other sound; a new text cuts off the
/// one being read. Only built where the library is installed. The speech engine starts on the
/// first text, so a player who never turns the voice on never opens it.
class Speaker {
public:
    /// Speaks into `sink`, which outlives the speaker.
    explicit Speaker(SpeechSink& sink) : sink_(&sink) {}
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    /// Starts reading `text` and returns at once; nothing when the engine could not start.
    void say(std::string_view text);
    /// Waits until every text said so far has been made and handed to the sink.
    void finish();

private:
    enum class State { Unstarted, Ready, Failed };
    bool start();

    SpeechSink* sink_;
    State state_ = State::Unstarted;
};

}  // namespace velorin
