/*
 * Turns the text of a scenario script into a list of commands, one line at a time. Each line is
 * cut into tokens, and a new LineParser reads them from left to right, choosing a reader by the
 * line's first words. A reader that fails returns an empty optional or false and leaves its
 * message in the parser's one error slot, where the first message stays. The only thing carried
 * from line to line is the latest time, which keeps times from going back. A bad line does not end
 * the reading: the errors of all lines are gathered, and a single one makes the whole parse fail.
 */
#include "app/script_parser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/json_text.h"
#include "app/route_driver.h"

namespace velorin {

namespace {

using namespace scenario;

// `quoted` is true only when the token began with a quote. `title="Hey!"` becomes the one text
// `title=Hey!` with `quoted` false, so it can still be split at its `=`, while a quoted token is
// refused as a number and as a KEY=VALUE pair.
struct Token {
    std::string text;
    bool quoted = false;
};

// For messages only: quotes inside the text are not escaped, so the result need not parse back as
// a script word.
std::string quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The carriage return counts as a space so that lines ending in \r\n do not leave it stuck to
// their last word.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads a quoted string from just after its opening quote to just after its closing one, which
// must end the word.
Status readQuoted(std::string_view line, std::size_t& i, std::string& text) {
    while (true) {
        // Tested before every read, so a line that ends right after the opening quote fails here
        // too instead of being read past its end.
        if (i == line.size()) return Error{"unterminated string: expected a closing \""};
        const char c = line[i++];
        if (c == '"') break;
        if (c == '\\') {
            // `i` already stands past the backslash. The size test comes first because a backslash
            // may be the last character of the line.
            if (i == line.size() || (line[i] != '"' && line[i] != '\\'))
                return Error{"unknown escape in string: only \\\" and \\\\ are allowed"};
            text += line[i++];
            continue;
        }
        text += c;
    }
    // Without this, `"Ana"x` would pass as two tokens. A comment directly after the closing quote
    // is refused as well, since `#` is not a space.
    if (i < line.size() && !isSpace(line[i]))
        return Error{"expected a space after the closing \" of a string"};
    return {};
}

// Only a quote straight after an `=` opens a value; any other quote inside a bare word, as in
// `a"b`, is an ordinary character. `i` must be inside the line.
bool valueQuoteAt(std::string_view line, std::size_t i) {
    return line[i] == '"' && i > 0 && line[i - 1] == '=';
}

// Splits one line into words and quoted strings, dropping a trailing `#` comment. A word may
// end in a quoted value after an `=` (`title="Hey! Come back!"`).
Result<std::vector<Token>> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isSpace(line[i])) ++i;
        // A `#` counts as a comment only where a token would start: `a #b` gives the word `a`, but
        // `a#b` stays one word, and a `#` inside quotes is text.
        if (i == line.size() || line[i] == '#') return tokens;
        Token token;
        token.quoted = line[i] == '"';
        if (!token.quoted) {
            while (i < line.size() && !isSpace(line[i]) && !valueQuoteAt(line, i))
                token.text += line[i++];
            // The loop above stops at the end, at a space or at a value's opening quote. Only in
            // the last case does the token go on, with the string read below.
            if (i == line.size() || line[i] != '"') {
                tokens.push_back(std::move(token));
                continue;
            }
        }
        ++i;
        // Appends to what the token already holds: for `title="Come back!"` the text is `title=`
        // before the call and `title=Come back!` after it. An empty string still yields a token,
        // with empty text.
        const Status read = readQuoted(line, i, token.text);
        if (!read) return read.error();
        tokens.push_back(std::move(token));
    }
}

// Reads one line's tokens in order; the first problem is kept as the line's error.
class LineParser {
public:
    // Keeps a pointer to `statics`, which must outlive the parser.
    LineParser(std::vector<Token> tokens, const SharedStatics& statics)
        : tokens_(std::move(tokens)), statics_(&statics) {}

    // To be called once per parser, since the position and the error are not reset. `lastTime` is
    // read as the lower limit for this line's time and moved on only when the line parses.
    std::optional<Command> command(std::optional<double>& lastTime);
    // Filled whenever `command` returns nothing.
    const std::string& error() const { return error_; }

private:
    std::optional<Action> action(std::string_view verb);
    std::optional<Action> expectation();
    std::optional<Action> drive();
    std::optional<Action> autopilot();
    std::optional<double> numberIn(std::string_view what, double lo, double hi);
    std::optional<Action> expectEvents();
    std::optional<FieldMatch> fieldMatch(std::span<const FieldMatch> earlier);
    bool storeValue(std::string_view type, StoreValue& value);
    bool typedValue(std::string& key, StoreValue& value);
    std::optional<std::string> staticName();
    std::optional<StaticValue> staticValue(const std::string& name);

    std::optional<std::string> word(std::string_view what);
    std::optional<double> number(std::string_view what);
    std::optional<int> integer(std::string_view what);
    std::optional<double> time();
    bool atEnd() const { return next_ == tokens_.size(); }
    // Takes the next token when it is exactly `keyword`.
    bool accept(std::string_view keyword) {
        // Compares the text alone, so a quoted word matches too. When it does not match, nothing
        // is consumed and another keyword can be tried on the same token.
        if (atEnd() || tokens_[next_].text != keyword) return false;
        ++next_;
        return true;
    }
    bool finish(std::string_view after);
    // The twin of `fail` for readers that return bool. Both keep an earlier message, because the
    // first failure is the closest to the cause.
    bool reject(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    template <class T>
    std::optional<T> fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return std::nullopt;
    }
    // Names the token at `next_`, so a reader that wants the offending token shown must not have
    // moved past it, or must step back first.
    std::string expected(std::string_view what) const {
        if (atEnd()) return "expected " + std::string(what) + " at the end of the line";
        return "expected " + std::string(what) + ", found " + quote(tokens_[next_].text);
    }

    std::vector<Token> tokens_;
    // Index of the next unread token, never above the number of tokens; equal to it at the end of
    // the line.
    std::size_t next_ = 0;
    const SharedStatics* statics_;
    std::string error_;
};

// Takes bare and quoted tokens alike, so a name with spaces can be given in quotes.
std::optional<std::string> LineParser::word(std::string_view what) {
    if (atEnd()) return fail<std::string>(expected(what));
    return tokens_[next_++].text;
}

std::optional<double> LineParser::number(std::string_view what) {
    // Quotes mark a text, so `"5"` is not taken as a number.
    if (atEnd() || tokens_[next_].quoted) return fail<double>(expected(what));
    const std::string& text = tokens_[next_].text;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses a number followed by anything else, such as `12km`, and also `inf` and `nan`, which
    // from_chars accepts for a double. The token is consumed only on success, so the message can
    // name it.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return fail<double>(expected(what));
    ++next_;
    return value;
}

std::optional<int> LineParser::integer(std::string_view what) {
    if (atEnd() || tokens_[next_].quoted) return fail<int>(expected(what));
    const std::string& text = tokens_[next_].text;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `3.5` stops at the dot and is refused, as is a value too large for an int, which from_chars
    // reports through `ec`.
    if (ec != std::errc() || end != text.data() + text.size()) return fail<int>(expected(what));
    ++next_;
    return value;
}

std::optional<double> LineParser::time() {
    const std::size_t at = next_;
    const auto seconds = number("a time in seconds");
    if (!seconds) return std::nullopt;
    if (*seconds < 0 || *seconds > kLongestScriptTime) {
        // `number` has moved past the token; stepping back makes the message for `at -3` say that
        // it found "-3" and not whatever follows it.
        next_ = at;
        return fail<double>(expected("a time from 0 to 86400 seconds"));
    }
    return seconds;
}

// Refuses leftover tokens, so `load gameplay now` is an error rather than a load with a word
// ignored. `after` says what came before them.
bool LineParser::finish(std::string_view after) {
    if (atEnd()) return true;
    return reject("expected the end of the line after " + std::string(after) + ", found " +
                  quote(tokens_[next_].text));
}

// Reads an optional `at T`, then an optional `within S`, then the verb with its arguments, and
// demands the end of the line. `at 7 within 2 expect shown HUD` fills `at` with 7 and `within`
// with 2, and the action is read by `expectation`.
std::optional<Command> LineParser::command(std::optional<double>& lastTime) {
    Command command;
    const auto first = word("a command");
    if (!first) return std::nullopt;
    std::string verb = *first;
    if (verb == "until" || verb == "at") {
        const auto t = time();
        if (!t) return std::nullopt;
        // Equal times pass: after a line at 10, another at 10 is fine and one at 9 fails. The
        // first timed line has no limit to meet.
        if (lastTime && *t < *lastTime)
            return fail<Command>("time " + shortestDecimal(*t) + " is before the time " +
                                 shortestDecimal(*lastTime) +
                                 " of an earlier line; times must not go back");
        command.at = *t;
        // An `until` is complete with its time, which is kept in `at` because the Until action has
        // no field for it.
        if (verb == "until") {
            if (!finish("until T")) return std::nullopt;
            command.action = Until{};
            lastTime = t;
            return command;
        }
        const auto timedVerb = word("a command after \"at T\"");
        if (!timedVerb) return std::nullopt;
        verb = *timedVerb;
    }
    if (verb == "within") {
        command.within = numberIn("a wait from 0 to 86400 seconds", 0, kLongestScriptTime);
        if (!command.within) return std::nullopt;
        // The wait is kept on the command and not in the action, so the word after it has to be
        // checked here; `within 5 press HUD/pause` fails.
        if (!accept("expect"))
            return fail<Command>(expected("expect after \"within S\": only an expectation waits"));
        verb = "expect";
    }
    auto parsed = action(verb);
    if (!parsed || !finish(quote(verb) + " and its arguments")) return std::nullopt;
    command.action = std::move(*parsed);
    // Set only after the whole line has been accepted, so the time of a line with an error does
    // not count against later lines.
    if (command.at) lastTime = command.at;
    return command;
}

// Values are filled in place: GCC 12 mistakes a moved-from optional variant holding a string
// for an uninitialised one under the sanitizers.
bool LineParser::storeValue(std::string_view type, StoreValue& value) {
    if (type == "int") {
        const auto v = integer("an int value");
        if (v) value = *v;
        return v.has_value();
    }
    if (type == "float") {
        const auto v = number("a float value");
        if (!v) return false;
        const float f = static_cast<float>(*v);
        // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so the narrowed
        // value has to be tested again.
        if (!std::isfinite(f)) return reject("float value out of range");
        value = f;
        return true;
    }
    // Whatever is neither int nor float is read as a string; `typedValue` passes only the three
    // known types.
    auto v = word("a string value");
    if (v) value = std::move(*v);
    return v.has_value();
}

// `int coins 700`, `float Music 0.5`, `string name "Ana"`.
bool LineParser::typedValue(std::string& key, StoreValue& value) {
    std::string_view type;
    for (const std::string_view known : {"int", "float", "string"})
        if (type.empty() && accept(known)) type = known;
    if (type.empty())
        return reject(expected("a store type: int, float or string"));
    auto k = word("a store key");
    if (!k) return false;
    key = std::move(*k);
    return storeValue(type, value);
}

std::optional<std::string> LineParser::staticName() {
    const auto name = word("a static, e.g. mainmenu.levlno");
    if (!name) return std::nullopt;
    // Refusing unknown names here is what lets `staticValue` use the result of `find` without a
    // null check.
    if (statics_->find(*name)) return name;
    std::string known;
    for (const auto& entry : statics_->entries())
        known += (known.empty() ? "" : ", ") + std::string(entry.name);
    return fail<std::string>("unknown static " + quote(*name) +
                             (known.empty() ? "; no statics are known"
                                            : "; expected one of: " + known));
}

// `name` must have come through `staticName`. The table entry, not the look of the value, decides
// the type, so `1` is refused for a bool static and `true` for an int one.
std::optional<StaticValue> LineParser::staticValue(const std::string& name) {
    if (!statics_->find(name)->isBool) {
        const auto v = integer("an int value for " + name);
        if (v) return StaticValue{*v};
        return std::nullopt;
    }
    if (accept("true")) return StaticValue{true};
    if (accept("false")) return StaticValue{false};
    return fail<StaticValue>(expected("true or false for " + name));
}

// The verb is already consumed. A branch that cannot read its arguments drops through to the empty
// return at the end, with the message set by the reader that failed.
std::optional<Action> LineParser::action(std::string_view verb) {
    if (verb == "store") {
        SetStore set;
        if (typedValue(set.key, set.value)) return set;
    } else if (verb == "static") {
        const auto name = staticName();
        // Each argument is read only if the one before it was, so a failed reader is not followed
        // by one that would look at the wrong token.
        const auto value = name ? staticValue(*name) : std::nullopt;
        if (value) return SetStatic{*name, *value};
    } else if (verb == "load") {
        const auto scene = word("a scene name");
        if (scene) return Load{*scene};
    } else if (verb == "press" || verb == "enter") {
        const auto path = word("an object path");
        if (path && verb == "press") return Press{*path};
        if (path) return Enter{*path};
    } else if (verb == "call") {
        const auto path = word("an object path");
        const auto operation = path ? word("Class.operation") : std::nullopt;
        if (!operation) return std::nullopt;
        const auto dot = operation->find('.');
        // There must be text on both sides of the first dot: `gameplay.pause` passes, `.pause` and
        // `gameplay.` do not.
        if (dot == std::string::npos || dot == 0 || dot + 1 == operation->size())
            return fail<Action>("expected Class.operation, e.g. gameplay.pause, found " +
                                quote(*operation));
        Call call{*path, *operation, std::nullopt};
        // No argument leaves the optional empty, which is distinct from an argument of 0. Anything
        // that does follow must be an int.
        if (atEnd()) return call;
        call.argument = integer("an int argument or the end of the line");
        if (call.argument) return call;
    } else if (verb == "slider") {
        const auto path = word("an object path");
        const auto value = path ? number("a slider value from 0 to 1") : std::nullopt;
        if (value && (*value < 0 || *value > 1))
            return fail<Action>("expected a slider value from 0 to 1, found " +
                                shortestDecimal(*value));
        if (value) return Slide{*path, static_cast<float>(*value)};
    } else if (verb == "type") {
        const auto path = word("an object path");
        const auto text = path ? word("the text to type") : std::nullopt;
        if (text) return Type{*path, *text};
    } else if (verb == "speed") {
        const auto kmh = number("a speed in km/h");
        // No range is checked here: any finite number is accepted, negative ones included.
        if (kmh) return Speed{*kmh};
    } else if (verb == "drive") {
        return drive();
    } else if (verb == "autopilot") {
        return autopilot();
    } else if (verb == "expect") {
        return expectation();
    } else {
        return fail<Action>("unknown command " + quote(verb) +
                            "; expected at, until, within, store, static, load, press, call, "
                            "slider, type, enter, speed, drive, autopilot or expect");
    }
    return std::nullopt;
}

// A number that must lie in lo..hi; `what` names it and its range.
std::optional<double> LineParser::numberIn(std::string_view what, double lo, double hi) {
    const std::size_t at = next_;
    const auto value = number(what);
    // Both bounds are allowed. NaN would slip through these comparisons, but `number` has already
    // refused it.
    if (value && (*value < lo || *value > hi)) {
        next_ = at;
        return fail<double>(expected(what));
    }
    return value;
}

// `drive THROTTLE STEER [BRAKE [HANDBRAKE]]`
std::optional<Action> LineParser::drive() {
    const auto throttle = numberIn("a throttle from 0 to 1", 0, 1);
    const auto steer = throttle ? numberIn("a steer from -1 to 1", -1, 1) : std::nullopt;
    if (!steer) return std::nullopt;
    // Brake and hand brake start released, so `drive 1 -0.2` is complete as it stands; the two may
    // be added only in that order.
    Drive drive{static_cast<float>(*throttle), static_cast<float>(*steer), 0, false};
    if (atEnd()) return drive;
    const auto brake = numberIn("a brake from 0 to 1", 0, 1);
    if (!brake) return std::nullopt;
    drive.brake = static_cast<float>(*brake);
    if (atEnd()) return drive;
    // Compared as text, so only `1` and `0` will do; `1.0` is refused.
    if (accept("1")) drive.handBrake = true;
    else if (!accept("0")) return fail<Action>(expected("a hand brake of 0 or 1"));
    return drive;
}

// `autopilot LANE_X [SPEED_KMH]`, `autopilot route [break RULE] [SPEED_KMH]` or `autopilot off`
std::optional<Action> LineParser::autopilot() {
    // The keywords have to be tried before the lane, because `number` would report them as an
    // error.
    if (accept("off")) return AutopilotOff{};
    if (accept("route")) {
        AutopilotRoute route;
        // In `autopilot route break stop 30` the rule is `stop` and the speed 30. Without `break`,
        // `breaks` stays empty, and without a speed the struct's default of 30 holds.
        if (accept("break")) {
            const auto rule = word("a rule to break");
            if (!rule) return std::nullopt;
            // Checked while parsing, so a misspelt rule is reported with its line and the list of
            // names from the route driver.
            if (!ruleBreakNamed(*rule))
                return fail<Action>("expected a rule to break: " + std::string(ruleBreakNames()) +
                                    ", found " + quote(*rule));
            route.breaks = *rule;
        }
        if (atEnd()) return route;
        const auto kmh = numberIn("a speed from 0 to 300 km/h", 0, 300);
        if (!kmh) return std::nullopt;
        route.speedKmh = *kmh;
        return route;
    }
    const auto lane = number("a lane's world x, route or off");
    if (!lane) return std::nullopt;
    // The speed is 30 km/h unless the line gives one.
    AutopilotOn on{*lane, 30};
    if (atEnd()) return on;
    const auto kmh = numberIn("a speed from 0 to 300 km/h", 0, 300);
    if (!kmh) return std::nullopt;
    on.speedKmh = *kmh;
    return on;
}

std::optional<Action> LineParser::expectation() {
    const auto what = word("what to expect: shown, hidden, absent, text, store, scene, "
                           "static, routine, near, lit, dark, errors or events");
    if (!what) return std::nullopt;
    if (*what == "shown" || *what == "hidden" || *what == "absent") {
        const Presence presence = *what == "shown"    ? Presence::Shown
                                  : *what == "hidden" ? Presence::Hidden
                                                      : Presence::Absent;
        const auto path = word("an object path");
        if (path) return ExpectPresence{presence, *path};
    } else if (*what == "text") {
        const auto path = word("a label path");
        const auto text = path ? word("the text the label should show") : std::nullopt;
        if (text) return ExpectText{*path, *text};
    } else if (*what == "store") {
        ExpectStore expect;
        if (typedValue(expect.key, expect.value)) return expect;
    } else if (*what == "scene") {
        const auto scene = word("a scene name");
        if (scene) return ExpectScene{*scene};
    } else if (*what == "static") {
        const auto name = staticName();
        const auto value = name ? staticValue(*name) : std::nullopt;
        if (value) return ExpectStatic{*name, *value};
    } else if (*what == "routine") {
        const auto path = word("an object path");
        const auto name = path ? word("a routine name") : std::nullopt;
        if (!name) return std::nullopt;
        if (accept("running")) return ExpectRoutine{*path, *name, true};
        if (accept("stopped")) return ExpectRoutine{*path, *name, false};
        // Nothing was consumed by the two failed `accept` calls, so the message names the word
        // that stood in their place.
        return fail<Action>(expected("running or stopped"));
    } else if (*what == "near") {
        const auto path = word("an object path");
        const auto x = path ? number("a world x") : std::nullopt;
        const auto z = x ? number("a world z") : std::nullopt;
        const auto within = z ? numberIn("a distance from 0 to 1000 m", 0, 1000) : std::nullopt;
        if (within) return ExpectNear{*path, *x, *z, *within};
    } else if (*what == "lit" || *what == "dark") {
        const auto path = word("a lamp's object path");
        if (path) return ExpectLamp{*path, *what == "lit"};
    } else if (*what == "errors") {
        const auto count = integer("a number of errors");
        if (count && *count < 0) return fail<Action>("expected a number of errors of 0 or more");
        if (count) return ExpectErrors{*count};
    } else if (*what == "events") {
        return expectEvents();
    } else {
        // Steps back over the word just read, so that the message shows the unknown word itself.
        // `word` succeeded, so `next_` is at least 1.
        --next_;
        return fail<Action>(expected("what to expect: shown, hidden, absent, text, store, "
                                     "scene, static, routine, near, lit, dark, errors or events"));
    }
    return std::nullopt;
}

// `expect events N EV [KEY=VALUE ...]`
std::optional<Action> LineParser::expectEvents() {
    const auto count = integer("a number of events");
    // Zero is allowed and states that no such event is expected.
    if (count && *count < 0) return fail<Action>("expected a number of events of 0 or more");
    const auto event = count ? word("an event kind such as advert") : std::nullopt;
    if (!event) return std::nullopt;
    ExpectEvents expect{*count, *event, {}};
    // Ends because each successful `fieldMatch` consumes exactly one token and a failed one leaves
    // the function.
    while (!atEnd()) {
        auto field = fieldMatch(expect.fields);
        if (!field) return std::nullopt;
        expect.fields.push_back(std::move(*field));
    }
    return expect;
}

// Must not be called at the end of the line, as it reads the token at once. `earlier` holds the
// fields already taken from this line.
std::optional<FieldMatch> LineParser::fieldMatch(std::span<const FieldMatch> earlier) {
    const Token& token = tokens_[next_];
    // Splits at the first `=`: `a=b=c` gives the key `a` and the value `b=c`. The key must not be
    // empty, but the value may be.
    const auto equals = token.text.find('=');
    if (token.quoted || equals == std::string::npos || equals == 0)
        return fail<FieldMatch>(expected("KEY=VALUE, e.g. value=5.5"));
    FieldMatch field{token.text.substr(0, equals), token.text.substr(equals + 1)};
    // A repeated key is an error even when both values are the same.
    for (const FieldMatch& before : earlier)
        if (before.key == field.key)
            return fail<FieldMatch>("field " + quote(field.key) + " is matched twice");
    ++next_;
    return field;
}

}  // namespace

Result<Script> parseScript(std::string_view text, std::string_view file,
                           const SharedStatics& statics) {
    Script script{std::string(file), {}};
    std::string errors;
    // Empty until the first line with a time has parsed.
    std::optional<double> lastTime;
    int lineNumber = 0;
    // The second condition lets an empty text through once, as a single blank line; the result is
    // a script without commands, not an error. A newline at the very end adds no further line.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const auto newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // `line` is a view into the caller's text, so moving `text` on does not disturb it. The
        // last line may lack a newline.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        const std::string where = std::string(file) + ":" + std::to_string(lineNumber) + ": ";
        auto tokens = tokenize(line);
        if (!tokens) {
            errors += where + tokens.error().message + "\n";
            continue;
        }
        // Blank lines and pure comments yield no command but have been counted, so the numbers in
        // messages match the file.
        if (tokens->empty()) continue;
        // A parser of its own for each line starts with no error and at the first token.
        LineParser parser(std::move(*tokens), statics);
        auto command = parser.command(lastTime);
        if (!command) {
            errors += where + parser.error() + "\n";
            continue;
        }
        command->line = lineNumber;
        script.commands.push_back(std::move(*command));
    }
    if (!errors.empty()) {
        // Every message was added with a newline; the last one is dropped so that the error does
        // not end in an empty line.
        errors.pop_back();
        return Error{std::move(errors)};
    }
    return script;
}

}  // namespace velorin
