#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace velorin {

/// A value carried by a trace event.
using EventValue = std::variant<std::int64_t, double, bool, std::string_view>;

/// One key of a trace event, in the order the event lists them.
struct EventField {
    std::string_view key;
    EventValue value;
};

/// Receives the events of the game as they happen (the scenario trace, a debugging overlay).
class EventSink {
public:
    virtual ~EventSink() = default;
    /// One event: its kind (`show`, `text`, `store`...) and its fields; the sink adds time and
    /// frame. The views are valid only during the call.
    virtual void record(std::string_view event, std::span<const EventField> fields) = 0;
};

}  // namespace velorin
