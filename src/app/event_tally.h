#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/script.h"
#include "platform/engine/event_sink.h"

namespace velorin {

class Engine;

/// Counts the events that a script's `expect events` lines ask about since the last reset, and
/// keeps the last few events of each kind they name for failure reports. Events of other kinds
/// cost one look at a short list.
class EventTally : public EventSink {
public:
    /// How many events of a kind a failure report shows.
    static constexpr std::size_t kRecentEvents = 10;

    /// Watches every `expect events` line of `script`, stamping kept events with `engine`'s
    /// game time and frame.
    EventTally(const Engine& engine, const Script& script);

    /// Counts the event for every watched line it matches.
    void record(std::string_view event, std::span<const EventField> fields) override;

    /// Forgets everything counted and kept, as a script's `load` does.
    void reset();

    /// The events since the last reset that `expectation` matches.
    int count(const scenario::ExpectEvents& expectation) const;

    /// The last trace lines of kind `event` since the last reset, oldest first.
    const std::deque<std::string>& recent(std::string_view event) const;

    /// A field's value as a script compares it: strings as they are, numbers as the trace
    /// writes them (`5.5`, `0`), `true` or `false`.
    static std::string fieldText(const EventValue& value);

private:
    struct Watch {
        std::string event;
        std::vector<scenario::FieldMatch> fields;
        int seen = 0;
    };
    struct Kind {
        std::string event;
        std::deque<std::string> recent;
    };

    static bool matches(const Watch& watch, std::span<const EventField> fields);
    const Watch* find(const scenario::ExpectEvents& expectation) const;
    const Kind* findKind(std::string_view event) const;

    const Engine* engine_;
    std::vector<Watch> watches_;
    std::vector<Kind> kinds_;
};

}  // namespace velorin
