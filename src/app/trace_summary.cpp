/*
 * Turns a JSON Lines trace into aligned text. summarizeTrace reads the stream a line at a time and
 * gives each to summaryLine, which parses it, checks its time, frame and event name, and lays
 * these out ahead of the other fields. The first line that fails ends the run, with the lines
 * before it already on `out`.
 */
#include "app/trace_summary.h"

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace velorin {

namespace {

using Json = nlohmann::ordered_json;

// Wide enough for every event name the engine emits, so the paths line up.
constexpr std::size_t kEventWidth = 12;

// The object path reads best bare; every other field as key=value.
std::string fieldText(const std::string& key, const Json& value) {
    if (key == "obj" && value.is_string()) return value.get<std::string>();
    return key + "=" + value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<std::string> summaryLine(std::string_view line) {
    // Exceptions are off, so bad input comes back as a discarded value; a blank line counts as bad
    // input too.
    const Json event = Json::parse(line, nullptr, false);
    if (event.is_discarded()) return Error{"not valid JSON"};
    if (!event.is_object()) return Error{"expected a JSON object"};
    const auto t = event.find("t");
    const auto frame = event.find("frame");
    const auto ev = event.find("ev");
    if (t == event.end() || !t->is_number()) return Error{"expected a number \"t\""};
    // A negative or fractional frame is refused here, so the unsigned read below cannot change its
    // value.
    if (frame == event.end() || !frame->is_number_unsigned())
        return Error{"expected a frame number \"frame\""};
    if (ev == event.end() || !ev->is_string()) return Error{"expected an event name \"ev\""};
    std::array<char, 64> head{};
    std::snprintf(head.data(), head.size(), "%8.3fs  #%-5llu ", t->get<double>(),
                  static_cast<unsigned long long>(frame->get<std::uint64_t>()));
    std::string text = head.data();
    const auto& name = ev->get_ref<const std::string&>();
    text += name;
    // `show` gets 8 spaces to fill 12 columns, and the space before each field then puts the path
    // in the 14th; a longer name pushes it right.
    if (name.size() < kEventWidth) text.append(kEventWidth - name.size(), ' ');
    for (const auto& [key, value] : event.items())
        if (key != "t" && key != "frame" && key != "ev") text += " " + fieldText(key, value);
    // Removes the padding left behind an event that has no further fields.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

Status summarizeTrace(std::istream& trace, std::string_view file, std::ostream& out) {
    std::string line;
    for (int number = 1; std::getline(trace, line); ++number) {
        const Result<std::string> summary = summaryLine(line);
        if (!summary)
            return Error{std::string(file) + ":" + std::to_string(number) +
                         ": not a trace event: " + summary.error().message};
        out << summary.value() << '\n';
    }
    return {};
}

}  // namespace velorin
