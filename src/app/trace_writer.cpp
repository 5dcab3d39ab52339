/*
 * Formats engine events as JSON lines. record stamps an event with the engine's clock and frame,
 * has formatLine build the text, writes it to the stream if there is one and keeps it in a short
 * queue. The engine and the stream are held by pointer and must outlive the writer.
 */
#include "app/trace_writer.h"

#include <type_traits>

#include "app/json_text.h"
#include "platform/engine/engine.h"

namespace velorin {

namespace {

void appendValue(std::string& out, const EventValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The last branch takes whatever is neither bool nor text, so true and false have to
            // be caught before it.
            if constexpr (std::is_same_v<V, bool>)
                out += v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string_view>)
                appendJsonString(out, v);
            else
                appendJsonNumber(out, v);
        },
        value);
}

// Times read as times even on whole seconds ("t":7.0), so a reader never mistakes them for
// frame counts.
void appendTime(std::string& out, double seconds) {
    const std::size_t start = out.size();
    appendJsonNumber(out, seconds);
    // Searching from `start` skips what the line already holds. A 7 becomes 7.0, while texts like
    // 0.5 or 1e+20 stay as they are.
    if (out.find_first_of(".en", start) == std::string::npos) out += ".0";
}

}  // namespace

TraceWriter::TraceWriter(const Engine& engine, std::ostream* out) : engine_(&engine), out_(out) {}

std::string TraceWriter::formatLine(double seconds, std::uint64_t frame, std::string_view event,
                                    std::span<const EventField> fields) {
    std::string line = "{\"t\":";
    appendTime(line, seconds);
    line += ",\"frame\":";
    appendJsonNumber(line, static_cast<std::int64_t>(frame));
    line += ",\"ev\":";
    appendJsonString(line, event);
    for (const EventField& field : fields) {
        line += ',';
        appendJsonString(line, field.key);
        line += ':';
        appendValue(line, field.value);
    }
    line += '}';
    return line;
}

void TraceWriter::record(std::string_view event, std::span<const EventField> fields) {
    std::string line = formatLine(engine_->clock().seconds(), engine_->frame(), event, fields);
    if (out_) *out_ << line << '\n';
    // Dropping the oldest line first keeps the queue at ten at most, with or without a stream.
    if (recent_.size() == kRecentLines) recent_.pop_front();
    recent_.push_back(std::move(line));
}

}  // namespace velorin
