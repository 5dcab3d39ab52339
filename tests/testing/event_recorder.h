#pragma once

// The events a test's engine emits, kept as text lines for the test to compare.

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event_sink.h"

namespace velorin::testing {

/// One event as it was emitted.
struct RecordedEvent {
    /// The game time it happened at; 0 for a recorder without an engine.
    double t = 0;
    /// Its kind (`show`, `store`...).
    std::string kind;
    /// "kind value value ...".
    std::string line;
    /// "kind key=value key=value ...".
    std::string keyed;
};

/// Records every event of the engine it is set on as text: strings as they are, numbers as
/// printf's %g writes them, flags as true or false.
class EventRecorder : public EventSink {
public:
    EventRecorder() = default;
    /// Stamps each event with `engine`'s game time.
    explicit EventRecorder(const Engine& engine) : engine_(&engine) {}

    void record(std::string_view event, std::span<const EventField> fields) override {
        RecordedEvent recorded{engine_ ? engine_->clock().seconds() : 0.0, std::string(event),
                               std::string(event), std::string(event)};
        for (const EventField& field : fields) {
            const std::string value = text(field.value);
            recorded.line += " " + value;
            recorded.keyed += " " + std::string(field.key) + "=" + value;
        }
        events.push_back(std::move(recorded));
    }

    /// The lines of the events from the `from`th on.
    std::vector<std::string> lines(std::size_t from = 0) const {
        std::vector<std::string> kept;
        for (std::size_t k = from; k < events.size(); ++k) kept.push_back(events[k].line);
        return kept;
    }
    /// The keyed lines of every event.
    std::vector<std::string> keyedLines() const {
        std::vector<std::string> kept;
        for (const RecordedEvent& e : events) kept.push_back(e.keyed);
        return kept;
    }
    /// The values of the events of one kind, without the kind ("advert" gives
    /// "show_interstitial").
    std::vector<std::string> of(std::string_view kind) const {
        std::vector<std::string> kept;
        for (const RecordedEvent& e : events)
            if (e.kind == kind)
                kept.push_back(e.line.substr(std::min(e.line.size(), kind.size() + 1)));
        return kept;
    }
    /// The keyed lines of the events of one kind.
    std::vector<std::string> keyedOf(std::string_view kind) const {
        std::vector<std::string> kept;
        for (const RecordedEvent& e : events)
            if (e.kind == kind) kept.push_back(e.keyed);
        return kept;
    }

    std::vector<RecordedEvent> events;

private:
    static std::string text(const EventValue& value) {
        if (const auto* s = std::get_if<std::string_view>(&value)) return std::string(*s);
        if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
        if (const auto* d = std::get_if<double>(&value)) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", *d);
            return buffer;
        }
        return std::to_string(std::get<std::int64_t>(value));
    }

    const Engine* engine_ = nullptr;
};

}  // namespace velorin::testing
