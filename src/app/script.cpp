/*
 * Turns parsed actions, commands and whole scripts back into script text. printScript joins the
 * lines of printCommand, which writes the timing words and leaves the action to a Printer picked
 * by std::visit. Names and paths go through scriptWord, which adds quotes only where needed, while
 * free text goes through scriptString and is always quoted. The functions share no state and can
 * be called in any order.
 */
#include "app/script.h"

#include <type_traits>

#include "app/json_text.h"

namespace velorin {

namespace {

using namespace scenario;

// "int coins 700", as store lines write a key.
std::string storeEntry(std::string_view key, const StoreValue& value) {
    // The type word comes first so that equal-looking values stay apart: int 1 and float 1 differ
    // only by it. A string value is quoted even when it is a single plain word.
    const std::string word = scriptWord(key);
    if (const int* i = std::get_if<int>(&value)) return "int " + word + " " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value))
        return "float " + word + " " + shortestDecimal(*f);
    return "string " + word + " " + scriptString(std::get<std::string>(value));
}

std::string staticText(const StaticValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return std::to_string(std::get<int>(value));
}

// The switch has no default, so a compiler can warn when an enumerator is added without a word.
// The empty string after it covers values outside the enum.
std::string presenceWord(Presence presence) {
    switch (presence) {
        case Presence::Shown: return "shown";
        case Presence::Hidden: return "hidden";
        case Presence::Absent: return "absent";
    }
    return {};
}

// One overload for each action type, as std::visit requires. It sees only the action, so times and
// waits have to be added by printCommand.
struct Printer {
    std::string operator()(const SetStore& c) const {
        return "store " + storeEntry(c.key, c.value);
    }
    std::string operator()(const SetStatic& c) const {
        return "static " + std::string(c.name) + " " + staticText(c.value);
    }
    std::string operator()(const Load& c) const { return "load " + scriptWord(c.scene); }
    std::string operator()(const Until&) const { return "until"; }
    std::string operator()(const Press& c) const { return "press " + scriptWord(c.path); }
    std::string operator()(const Call& c) const {
        std::string text = "call " + scriptWord(c.path) + " " + scriptWord(c.operation);
        // Left out when absent, so the text keeps no argument apart from an explicit 0, although
        // the runner invokes the operation with 0 for both.
        if (c.argument) text += " " + std::to_string(*c.argument);
        return text;
    }
    std::string operator()(const Slide& c) const {
        return "slider " + scriptWord(c.path) + " " + shortestDecimal(c.value);
    }
    std::string operator()(const Type& c) const {
        return "type " + scriptWord(c.path) + " " + scriptString(c.text);
    }
    std::string operator()(const Enter& c) const { return "enter " + scriptWord(c.path); }
    std::string operator()(const Speed& c) const { return "speed " + shortestDecimal(c.kmh); }
    std::string operator()(const Drive& c) const {
        // The hand brake is written as a flag after three numbers: half throttle with the hand
        // brake on gives "drive 0.5 0 0 1".
        return "drive " + shortestDecimal(c.throttle) + " " + shortestDecimal(c.steer) + " " +
               shortestDecimal(c.brake) + (c.handBrake ? " 1" : " 0");
    }
    std::string operator()(const AutopilotRoute& c) const {
        // The optional part brings its own leading space, so leaving it out does not double the
        // space before the speed.
        const std::string breaks = c.breaks.empty() ? "" : " break " + c.breaks;
        return "autopilot route" + breaks + " " + shortestDecimal(c.speedKmh);
    }
    std::string operator()(const AutopilotOn& c) const {
        return "autopilot " + shortestDecimal(c.laneX) + " " + shortestDecimal(c.speedKmh);
    }
    std::string operator()(const AutopilotOff&) const { return "autopilot off"; }
    std::string operator()(const ExpectPresence& c) const {
        return "expect " + presenceWord(c.presence) + " " + scriptWord(c.path);
    }
    std::string operator()(const ExpectText& c) const {
        return "expect text " + scriptWord(c.path) + " " + scriptString(c.text);
    }
    std::string operator()(const ExpectStore& c) const {
        // Builds the matching store action and prints that, so both lines keep one format, as in
        // "expect store int coins 700". The static expectation does the same.
        return "expect " + (*this)(SetStore{c.key, c.value});
    }
    std::string operator()(const ExpectScene& c) const {
        return "expect scene " + scriptWord(c.scene);
    }
    std::string operator()(const ExpectStatic& c) const {
        return "expect " + (*this)(SetStatic{c.name, c.value});
    }
    std::string operator()(const ExpectRoutine& c) const {
        return "expect routine " + scriptWord(c.path) + " " + scriptWord(c.name) +
               (c.running ? " running" : " stopped");
    }
    std::string operator()(const ExpectNear& c) const {
        return "expect near " + scriptWord(c.path) + " " + shortestDecimal(c.x) + " " +
               shortestDecimal(c.z) + " " + shortestDecimal(c.within);
    }
    std::string operator()(const ExpectLamp& c) const {
        return std::string(c.lit ? "expect lit " : "expect dark ") + scriptWord(c.path);
    }
    std::string operator()(const ExpectErrors& c) const {
        return "expect errors " + std::to_string(c.count);
    }
    std::string operator()(const ExpectEvents& c) const {
        std::string text = "expect events " + std::to_string(c.count) + " " + scriptWord(c.event);
        // Only the value is quoted when it needs it, not the whole pair: a value of two words
        // gives key="a b".
        for (const FieldMatch& field : c.fields)
            text += " " + field.key + "=" + scriptWord(field.value);
        return text;
    }
};

// An empty word would vanish from the line without quotes. A # matters only at the front, so #a is
// quoted and a#b is not; the other characters count anywhere in the word.
bool needsQuotes(std::string_view word) {
    if (word.empty() || word.front() == '#') return true;
    for (const char c : word)
        if (c == '"' || c == '\\' || c == ' ' || c == '\t' || c == '\r' || c == '\n') return true;
    return false;
}

}  // namespace

std::string scriptWord(std::string_view word) {
    return needsQuotes(word) ? scriptString(word) : std::string(word);
}

// Puts a backslash before quotes and backslashes, so a"b becomes "a\"b". Other characters, tabs
// and line breaks among them, are copied unchanged.
std::string scriptString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string printAction(const Action& action) { return std::visit(Printer{}, action); }

// Until is handled first because its time follows the word and takes no "at"; a missing time
// prints as 0. Other commands put the optional parts in a fixed order, as in "at 2.5 within 3
// expect shown HUD/a".
std::string printCommand(const Command& command) {
    if (std::holds_alternative<Until>(command.action))
        return "until " + shortestDecimal(command.at.value_or(0.0));
    std::string line = command.at ? "at " + shortestDecimal(*command.at) + " " : "";
    if (command.within) line += "within " + shortestDecimal(*command.within) + " ";
    return line + printAction(command.action);
}

// Each command ends with a line break, the last one too, and an empty script gives an empty
// string. The script's file name and the commands' line numbers are not written.
std::string printScript(const Script& script) {
    std::string text;
    for (const Command& command : script.commands) text += printCommand(command) + "\n";
    return text;
}

}  // namespace velorin
