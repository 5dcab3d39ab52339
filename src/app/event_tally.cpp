/*
 * Turns the stream of engine events into counts and short histories that a script's expectations
 * can be checked against. The constructor fixes what is watched; after that, recording only
 * updates those entries, and resetting clears their contents but keeps the entries. Counts and
 * histories are looked up separately, by whole expectation and by event name.
 */
#include "app/event_tally.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "app/json_text.h"
#include "app/trace_writer.h"
#include "platform/engine/engine.h"

namespace velorin {

namespace {

using namespace scenario;

// Non-string values are compared as formatted text, so a number 5.5 matches "5.5" but not "5.50".
bool fieldEquals(const EventValue& value, std::string_view text) {
    if (const auto* s = std::get_if<std::string_view>(&value)) return *s == text;
    return EventTally::fieldText(value) == text;
}

}  // namespace

// Only the engine's address is kept, so the engine must outlive the tally.
EventTally::EventTally(const Engine& engine, const Script& script) : engine_(&engine) {
    for (const Command& command : script.commands) {
        const auto* expectation = std::get_if<ExpectEvents>(&command.action);
        // Equal expectations share one watch, since a lookup stops at the first match and would
        // never read a second.
        if (!expectation || find(*expectation)) continue;
        watches_.push_back({expectation->event, expectation->fields, 0});
        if (!findKind(expectation->event)) kinds_.push_back({expectation->event, {}});
    }
}

std::string EventTally::fieldText(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string_view>)
                return std::string(v);
            else {
                std::string text;
                // A floating-point value that is not finite becomes "null" here.
                appendJsonNumber(text, v);
                return text;
            }
        },
        value);
}

void EventTally::record(std::string_view event, std::span<const EventField> fields) {
    const auto kind = std::find_if(kinds_.begin(), kinds_.end(),
                                   [&](const Kind& k) { return k.event == event; });
    // Each watch's event has a kind, so leaving here cannot skip a watch.
    if (kind == kinds_.end()) return;
    // Dropping the oldest line before adding keeps the history within its limit.
    if (kind->recent.size() == kRecentEvents) kind->recent.pop_front();
    kind->recent.push_back(
        TraceWriter::formatLine(engine_->clock().seconds(), engine_->frame(), event, fields));
    for (Watch& watch : watches_)
        if (watch.event == event && matches(watch, fields)) ++watch.seen;
}

void EventTally::reset() {
    for (Watch& watch : watches_) watch.seen = 0;
    for (Kind& kind : kinds_) kind.recent.clear();
}

int EventTally::count(const ExpectEvents& expectation) const {
    const Watch* watch = find(expectation);
    return watch ? watch->seen : 0;
}

const std::deque<std::string>& EventTally::recent(std::string_view event) const {
    // Static, so the returned reference stays valid for an event nobody watches.
    static const std::deque<std::string> kNone;
    const Kind* kind = findKind(event);
    return kind ? kind->recent : kNone;
}

// Fields the watch does not name are ignored, and a watch without fields matches each event of its
// kind.
bool EventTally::matches(const Watch& watch, std::span<const EventField> fields) {
    return std::all_of(watch.fields.begin(), watch.fields.end(), [&](const FieldMatch& match) {
        return std::any_of(fields.begin(), fields.end(), [&](const EventField& field) {
            return field.key == match.key && fieldEquals(field.value, match.value);
        });
    });
}

// Fields are compared in order, so the same fields listed differently make a separate watch.
const EventTally::Watch* EventTally::find(const ExpectEvents& expectation) const {
    for (const Watch& watch : watches_)
        if (watch.event == expectation.event && watch.fields == expectation.fields) return &watch;
    return nullptr;
}

const EventTally::Kind* EventTally::findKind(std::string_view event) const {
    for (const Kind& kind : kinds_)
        if (kind.event == event) return &kind;
    return nullptr;
}

}  // namespace velorin
