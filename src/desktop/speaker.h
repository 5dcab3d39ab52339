#pragma once

#include <memory>
#include <string_view>

namespace velorin {

/// Reads texts aloud through espeak-ng, straight to the sound device; a new text cuts off the
/// one being read. Only built where the library is installed.
class Speaker {
public:
    /// A speaker, or null when the speech engine cannot start (no voice data, say).
    static std::unique_ptr<Speaker> open();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    /// Starts reading `text` and returns at once.
    void say(std::string_view text);

private:
    Speaker() = default;
};

}  // namespace velorin
