#include "platform/content/json_node.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace velorin {

namespace {

// Deeper nesting than any scene needs; the limit keeps hostile files from exhausting the stack
// while they are read, walked or freed.
constexpr std::size_t kMaxDepth = 64;
// Objects with fewer keys are searched for a key written twice without an index.
constexpr std::size_t kKeysCompared = 16;

// Shared by word() and number(). Since value() sends every unrecognised character to number(), a
// stray letter or bracket ends up with this message too.
constexpr const char* kNotAValue =
    "true, false, null, a number, a string, a list or an object should be here";

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits the code into groups of six bits from the low end, with the lead byte telling the length.
// U+00E9 takes the second branch: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9. Surrogates are not
// filtered here; unicodeEscape() has combined or refused them.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at the start of [at, end), or 0.
std::size_t utf8Length(const char* at, const char* end) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(at[i]); };
    const auto follows = [&](std::size_t i, unsigned char low, unsigned char high) {
        return at + i < end && byte(i) >= low && byte(i) <= high;
    };
    // Read without a bounds check, so the caller must make sure that `at` lies before `end`.
    const unsigned char lead = byte(0);
    // C0 and C1 could only spell an ASCII character in two bytes, and 80 to BF never start a
    // sequence; they match no range and give 0.
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a second byte below A0 would spell a character that fits in two bytes; after ED
        // one above 9F would spell a surrogate, which UTF-8 does not allow.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // The same idea for four bytes: F0 followed by less than 90 would fit in three, and F4
        // followed by more than 8F would pass U+10FFFF, the last code point.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Reads JSON with comments into a tree in one pass over the text, without copying a token
// twice: scene files are read at every start, and this is most of their cost. Each value keeps
// the line its token starts on; an error keeps the line and the column of the character that
// broke the text (the line's length when the text ended too soon).
class JsonParser {
public:
    explicit JsonParser(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()), lineStart_(text.data()) {
        // A byte order mark is no JSON token, so it is stepped over before the first value is
        // looked for.
        if (text.starts_with("\xEF\xBB\xBF")) at_ += 3;
    }

    std::variant<JsonNode, JsonSyntaxError> document() {
        JsonNode root;
        if (!skipBlank() || !value(root, 0)) return std::move(error_);
        if (!skipBlank()) return std::move(error_);
        if (at_ != end_) {
            fail("more text after the end of the document");
            return std::move(error_);
        }
        return root;
    }

private:
    bool value(JsonNode& node, std::size_t depth) {
        // Set before anything is consumed, so a list or object spread over several lines is placed
        // at its opening bracket.
        node.line = line_;
        if (at_ == end_) return fail("the text ends where a value should be");
        switch (*at_) {
            case '{': return object(node, depth);
            case '[': return array(node, depth);
            case '"': node.type = JsonNode::Type::String; return string(node.text);
            // Only this case sets the flag; `false` leaves the node's initial value as it is.
            case 't': node.boolean = true; return word(node, JsonNode::Type::Bool, "true");
            case 'f': return word(node, JsonNode::Type::Bool, "false");
            case 'n': return word(node, JsonNode::Type::Null, "null");
            default: return number(node);
        }
    }

    bool object(JsonNode& node, std::size_t depth) {
        if (!open(node, JsonNode::Type::Object, depth)) return false;
        if (!skipBlank()) return false;
        if (sees('}')) return close();
        // Stays empty until the object has kKeysCompared members; see earlierLine().
        std::unordered_map<std::string, int> keyLines;
        while (true) {
            if (!sees('"')) return fail("a key in double quotes should be here");
            const int keyLine = line_;
            std::string key;
            if (!string(key)) return false;
            // Lines count from 1, which leaves 0 free to mean a new key.
            if (const int earlier = earlierLine(node.members, keyLines, key, keyLine)) {
                fail("the key \"" + key + "\" is written twice in one object (first on line " +
                         std::to_string(earlier) + ")",
                     at_);
                return false;
            }
            if (!skipBlank()) return false;
            if (!sees(':')) return fail("a ':' should follow the key");
            ++at_;
            // The reference stays good during the nested value() call, since that call fills
            // member.value and never adds to this node's own members.
            JsonMember& member = node.members.emplace_back(JsonMember{std::move(key), keyLine, {}});
            if (!skipBlank() || !value(member.value, depth + 1) || !skipBlank()) return false;
            if (sees('}')) return close();
            if (!sees(',')) return fail("a ',' or '}' should be here");
            ++at_;
            // Back at the top a key is required, so a comma before the closing brace is an error.
            if (!skipBlank()) return false;
        }
    }

    bool array(JsonNode& node, std::size_t depth) {
        if (!open(node, JsonNode::Type::Array, depth)) return false;
        if (!skipBlank()) return false;
        if (sees(']')) return close();
        while (true) {
            // After a comma this runs again without looking for ']', so `[1,]` fails inside
            // value().
            if (!value(node.items.emplace_back(), depth + 1) || !skipBlank()) return false;
            if (sees(']')) return close();
            if (!sees(',')) return fail("a ',' or ']' should be here");
            ++at_;
            if (!skipBlank()) return false;
        }
    }

    bool open(JsonNode& node, JsonNode::Type type, std::size_t depth) {
        // The document's own value has depth 0, so 64 containers may be nested and the 65th fails.
        // Plain values do not pass through here and may sit inside the innermost one.
        if (depth == kMaxDepth)
            return fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        node.type = type;
        ++at_;
        return true;
    }
    bool close() {
        ++at_;
        return true;
    }

    // The line `key` was first written on in the object being filled, or 0 when it is new.
    // The few keys of an ordinary object are compared one by one; a large one is indexed.
    static int earlierLine(const std::vector<JsonMember>& members,
                           std::unordered_map<std::string, int>& index, const std::string& key,
                           int line) {
        if (members.size() < kKeysCompared) {
            const auto same = std::find_if(members.begin(), members.end(),
                                           [&](const JsonMember& m) { return m.key == key; });
            return same == members.end() ? 0 : same->line;
        }
        // Runs once, at the seventeenth key, when sixteen members already exist. From then on
        // try_emplace() below both looks up and records each key, so the index keeps up with the
        // members.
        if (index.empty())
            for (const JsonMember& member : members) index.emplace(member.key, member.line);
        const auto [earlier, added] = index.try_emplace(key, line);
        return added ? 0 : earlier->second;
    }

    bool word(JsonNode& node, JsonNode::Type type, std::string_view expected) {
        node.type = type;
        // Stops after the last expected letter without looking further; in `truex` the x is left
        // for the caller, which fails on it.
        for (const char c : expected) {
            if (!sees(c)) return fail(kNotAValue);
            ++at_;
        }
        return true;
    }

    bool string(std::string& out) {
        // Steps over the opening quote, which the caller must have seen.
        ++at_;
        while (true) {
            // Plain ASCII is gathered into a run and appended in one go. What ends a run is
            // handled once below: the closing quote, an escape, a control character or a longer
            // UTF-8 sequence. A raw line break counts as a control character, so a string never
            // spans lines and line_ needs no care here.
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' &&
                   static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80)
                ++at_;
            out.append(run, at_);
            if (at_ == end_) return fail("the text ends inside a string");
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                if (!escape(out)) return false;
            } else if (c < 0x20) {
                return fail(
                    "a control character inside a string should be written as "
                    "an escape");
            } else {
                const std::size_t length = utf8Length(at_, end_);
                if (length == 0) return fail("a string holds bytes that are not UTF-8");
                out.append(at_, length);
                at_ += length;
            }
        }
    }

    bool escape(std::string& out) {
        ++at_;
        if (at_ == end_) return fail("the text ends inside a string");
        const char c = *at_++;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': return unicodeEscape(out);
            // Steps back so that the column points at the unknown letter and not at the one after
            // it.
            default: --at_; return fail("an unknown escape in a string");
        }
    }

    // \uXXXX, with a surrogate pair for a character beyond the first 65,536.
    bool unicodeEscape(std::string& out) {
        // hex4() shifts digits into what is already there, so it needs a zero to start from.
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF)
            return fail("a \\u escape of a lone low surrogate", at_);
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
                return fail("a high surrogate should be followed by a \\u escape of a low one");
            at_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return fail("a high surrogate should be followed by a \\u escape of a low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }
    bool hex4(std::uint32_t& code) {
        for (int i = 0; i < 4; ++i) {
            // The end of the text counts as a wrong digit, so a cut-off escape fails here without
            // reading past the end.
            const int value = at_ == end_ ? -1 : hexValue(*at_);
            if (value < 0) return fail("a \\u escape needs four hexadecimal digits");
            code = code * 16 + static_cast<std::uint32_t>(value);
            ++at_;
        }
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? : a whole number when it has neither a
    // fraction nor an exponent and fits 64 bits (a positive one beyond saturates).
    bool number(JsonNode& node) {
        const char* first = at_;
        if (sees('-')) ++at_;
        if (!seesDigit()) return fail(kNotAValue);
        // A leading zero stands alone: in `012` only the 0 is taken, and the caller fails on the
        // 1.
        if (*at_ == '0')
            ++at_;
        else
            skipDigits();
        bool whole = true;
        if (sees('.')) {
            ++at_;
            if (!seesDigit()) return fail("a digit should follow the decimal point");
            skipDigits();
            whole = false;
        }
        if (sees('e') || sees('E')) {
            ++at_;
            if (sees('+') || sees('-')) ++at_;
            if (!seesDigit()) return fail("a digit should follow the exponent");
            skipDigits();
            whole = false;
        }
        // When the digits do not fit a whole number, the same text is read again below as a Float,
        // replacing the type that wholeNumber() set.
        if (whole && wholeNumber(first, node)) return true;
        node.type = JsonNode::Type::Float;
        // The grammar was checked above, so what remains to fail is the size: 1e400 is well formed
        // but out of range.
        const auto [end, problem] = std::from_chars(first, at_, node.number);
        if (problem != std::errc() || end != at_)
            return fail("the number " + std::string(first, at_) + " is out of range", at_);
        return true;
    }
    void skipDigits() {
        while (seesDigit()) ++at_;
    }
    bool wholeNumber(const char* first, JsonNode& node) const {
        node.type = JsonNode::Type::Integer;
        // A negative number is not saturated: one below the 64-bit minimum returns false and
        // becomes a Float.
        if (*first == '-') return std::from_chars(first, at_, node.integer).ec == std::errc();
        // Read unsigned to tell slightly too large from far too large. 9223372036854775808 fits
        // here and is cut to 9223372036854775807, while 18446744073709551616 does not fit and
        // becomes a Float.
        std::uint64_t value = 0;
        if (std::from_chars(first, at_, value).ec != std::errc()) return false;
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        node.integer = static_cast<std::int64_t>(std::min(value, kMax));
        return true;
    }

    // Blanks and comments, counting lines; false on a comment that is not one.
    bool skipBlank() {
        while (at_ != end_) {
            // Tested before blank(), which also accepts a line feed but would not count it. A
            // carriage return is a mere blank, so CR LF counts as one line.
            if (*at_ == '\n') {
                newLine();
            } else if (blank(*at_)) {
                ++at_;
            } else if (*at_ == '/') {
                if (!comment()) return false;
            } else {
                return true;
            }
        }
        return true;
    }
    bool comment() {
        if (end_ - at_ < 2 || (at_[1] != '/' && at_[1] != '*'))
            return fail("a comment starts with // or /*");
        const bool block = at_[1] == '*';
        at_ += 2;
        while (at_ != end_) {
            // Leaves the line feed for skipBlank() to count.
            if (!block && *at_ == '\n') return true;
            if (block && *at_ == '*' && at_ + 1 != end_ && at_[1] == '/') {
                at_ += 2;
                return true;
            }
            if (*at_ == '\n')
                newLine();
            else
                ++at_;
        }
        // A // comment may be ended by the end of the text; a block comment may not.
        return block ? fail("the text ends inside a comment") : true;
    }
    void newLine() {
        // Every line feed that is passed must go through here, or later errors and node lines
        // would be off.
        ++at_;
        ++line_;
        lineStart_ = at_;
    }

    // True when the next character is `c`.
    bool sees(char c) const { return at_ != end_ && *at_ == c; }
    bool seesDigit() const { return at_ != end_ && digit(*at_); }

    // Fails at the current character; the column counts it, as an editor does.
    bool fail(std::string what) { return fail(std::move(what), at_ == end_ ? end_ : at_ + 1); }
    // Fails with the column just before `through`.
    bool fail(std::string what, const char* through) {
        // The distance from the line's start to `through` is the column, counted in bytes from 1.
        // With at_ four bytes into the line, the one-argument form passes five. Callers that have
        // already consumed the faulty text pass at_ itself, which names the last character read.
        error_ = JsonSyntaxError{line_, static_cast<int>(through - lineStart_), std::move(what)};
        return false;
    }

    const char* at_;
    const char* end_;
    const char* lineStart_;
    int line_ = 1;
    JsonSyntaxError error_;
};

}  // namespace

const JsonNode* JsonNode::find(std::string_view key) const {
    // A linear search, null when the key is absent. The parser refuses repeated keys, so in its
    // trees there is at most one match. The pointer leads into this node's members and lasts only
    // as long as they stay in place.
    const auto it = std::find_if(members.begin(), members.end(),
                                 [&](const JsonMember& m) { return m.key == key; });
    return it == members.end() ? nullptr : &it->value;
}

std::string_view JsonNode::typeName() const {
    // The names carry their article so that they fit straight into a sentence of an error message.
    switch (type) {
        case Type::Null: return "null";
        case Type::Bool: return "true or false";
        case Type::Integer: return "a whole number";
        case Type::Float: return "a number with a fraction";
        case Type::String: return "a string";
        case Type::Array: return "a list";
        case Type::Object: return "an object";
    }
    // Reached only by a value outside the enumeration; it keeps the function from ending without a
    // result.
    return "a value";
}

std::variant<JsonNode, JsonSyntaxError> parseJson(std::string_view text) {
    // The parser only points into `text`, which must stay alive during this call.
    return JsonParser(text).document();
}

}  // namespace velorin
