#pragma once

#include <cstddef>
#include <deque>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/event_sink.h"

namespace velorin {

class Engine;

/// Writes the engine's events as JSON Lines (`{"t":7.0,"frame":420,"ev":"show",...}`), in the
/// order the engine lists the fields, and keeps the last few lines for failure reports.
class TraceWriter : public EventSink {
public:
    /// How many recent lines a failure report shows.
    static constexpr std::size_t kRecentLines = 10;

    /// Stamps events with `engine`'s game time and frame; writes to `out` unless it is null.
    TraceWriter(const Engine& engine, std::ostream* out);

    /// Formats one event as a line and writes it.
    void record(std::string_view event, std::span<const EventField> fields) override;

    /// The last lines written (without their newline), oldest first.
    const std::deque<std::string>& recent() const { return recent_; }

    /// Formats one event line: game time always with a fraction (`7.0`), then the frame and
    /// the fields; doubles in their shortest exact form, strings escaped to plain ASCII.
    static std::string formatLine(double seconds, std::uint64_t frame, std::string_view event,
                                  std::span<const EventField> fields);

private:
    const Engine* engine_;
    std::ostream* out_;
    std::deque<std::string> recent_;
};

}  // namespace velorin
