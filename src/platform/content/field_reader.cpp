/*
 * Converts parsed JSON values into the typed values that component fields hold, or into an error
 * text. readFieldValue picks a reader by the field's kind; the plain readers check the node's type
 * and, for numbers, the range, and widen wraps their results in the common FieldValue. References
 * pass through expandPath and come out as a path with the line it was written on; no object is
 * looked up here. No state is kept between calls, and the first bad entry ends the reading of a
 * list.
 */
#include "platform/content/field_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velorin {

namespace {

// Longer generated lists than any scene has are a slip of the pen (or a hostile file).
constexpr int kMaxGenerated = 1000;

// Worded without a subject so that a caller can put one in front, as readList does: "entry 2
// should be a whole number, not a string".
std::string wrongType(std::string_view wanted, const JsonNode& value) {
    return "should be " + std::string(wanted) + ", not " + std::string(value.typeName());
}

Result<int> readInt(const JsonNode& value) {
    if (value.type != JsonNode::Type::Integer) return Error{wrongType("a whole number", value)};
    // The node holds 64 bits, so the range must be tested before the cast narrows it. Numbers that
    // the parser clamped to the 64-bit limits fail here too.
    if (value.integer < std::numeric_limits<int>::min() ||
        value.integer > std::numeric_limits<int>::max())
        return Error{std::to_string(value.integer) + " is out of range"};
    return static_cast<int>(value.integer);
}

Result<float> readFloat(const JsonNode& value) {
    // `number` is filled only for Float nodes. A whole number such as 3 sits in `integer` and must
    // be taken from there, or it would read as 0.
    double number = value.number;
    if (value.type == JsonNode::Type::Integer)
        number = static_cast<double>(value.integer);
    else if (value.type != JsonNode::Type::Float)
        return Error{wrongType("a number", value)};
    // Converting a double beyond float's range is undefined behaviour, so the test has to precede
    // the cast.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return Error{"the number is out of range"};
    return static_cast<float>(number);
}

Result<bool> readBool(const JsonNode& value) {
    if (value.type != JsonNode::Type::Bool) return Error{wrongType("true or false", value)};
    return value.boolean;
}

Result<std::string> readString(const JsonNode& value) {
    if (value.type != JsonNode::Type::String) return Error{wrongType("a string", value)};
    return value.text;
}

// `entry` is a plain function pointer, which lets the compiler deduce T from the reader passed in.
// Entries are numbered from 0 in messages.
template <class T>
Result<std::vector<T>> readList(const JsonNode& value, Result<T> (*entry)(const JsonNode&)) {
    if (value.type != JsonNode::Type::Array) return Error{wrongType("a list", value)};
    std::vector<T> list;
    list.reserve(value.items.size());
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        Result<T> read = entry(value.items[i]);
        if (!read) return Error{"entry " + std::to_string(i) + " " + read.error().message};
        list.push_back(std::move(read).value());
    }
    return list;
}

// Lifts a result of one concrete type to the FieldValue that all kinds share, passing an error
// through unchanged.
template <class T>
Result<FieldValue> widen(Result<T> read) {
    if (!read) return read.error();
    return FieldValue(std::move(read).value());
}

Result<PathRef> readPath(const JsonNode& value, std::string_view base) {
    // Null becomes an empty path. Since expandPath refuses an empty string, an empty path in a
    // PathRef from here can only mean that null was written.
    if (value.type == JsonNode::Type::Null) return PathRef{{}, value.line};
    if (value.type != JsonNode::Type::String)
        return Error{wrongType("an object path or null", value)};
    Result<std::string> path = expandPath(value.text, base);
    if (!path) return path.error();
    return PathRef{std::move(path).value(), value.line};
}

bool parseNumber(std::string_view text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is no digit, so the end is compared as well:
    // "3x" is refused, not read as 3. Blanks and a leading plus sign are refused too.
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// {"each": "levels/{0..39}"}: one path per number of the range, in order.
Status generate(const JsonNode& value, std::string_view base, std::vector<PathRef>& out) {
    const JsonNode* pattern = value.find("each");
    if (!pattern || value.members.size() != 1 || pattern->type != JsonNode::Type::String)
        return Error{"a generated list reads {\"each\": \"levels/{0..39}\"}"};
    const std::string_view text = pattern->text;
    const auto open = text.find('{');
    // Each search starts where the one before stopped, so the marks must come in this order. A
    // search starting at npos finds nothing, so one missing mark leaves the later positions npos
    // as well.
    const auto dots = text.find("..", open);
    const auto close = text.find('}', dots);
    int first = 0;
    int last = 0;
    // The npos tests come first because the substr calls need real positions. In "levels/{0..39}"
    // `open` is 7, `dots` 9 and `close` 13, which cuts out "0" and "39".
    if (open == std::string_view::npos || dots == std::string_view::npos ||
        close == std::string_view::npos ||
        !parseNumber(text.substr(open + 1, dots - open - 1), first) ||
        !parseNumber(text.substr(dots + 2, close - dots - 2), last) || first < 0 || last < first)
        return Error{"\"" + std::string(text) + "\" should hold one range {FIRST..LAST}, e.g. " +
                     "\"levels/{0..39}\""};
    // Both ends belong to the range: 0..999 makes the permitted 1000 entries, while 0..1000 is
    // refused. The subtraction cannot overflow, because 0 <= first <= last holds by now.
    if (last - first >= kMaxGenerated)
        return Error{"\"" + std::string(text) + "\" makes more than " +
                     std::to_string(kMaxGenerated) + " entries"};
    for (int n = first; n <= last; ++n) {
        // The number goes in before the path is expanded, so a pattern may start with "./": with
        // base "menu", "./slot{1..2}/icon" makes menu/slot1/icon and menu/slot2/icon. Numbers are
        // written without padding zeros.
        const std::string written = std::string(text.substr(0, open)) + std::to_string(n) +
                                    std::string(text.substr(close + 1));
        Result<std::string> path = expandPath(written, base);
        if (!path) return path.error();
        out.push_back(PathRef{std::move(path).value(), pattern->line});
    }
    return {};
}

Result<FieldValue> readPathList(const JsonNode& value, std::string_view base) {
    std::vector<PathRef> paths;
    if (value.type == JsonNode::Type::Object) {
        if (Status made = generate(value, base, paths); !made) return made.error();
        return FieldValue(std::move(paths));
    }
    if (value.type != JsonNode::Type::Array)
        return Error{wrongType("a list of object paths", value)};
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        const JsonNode& item = value.items[i];
        // Generated ranges may stand among ordinary paths; their entries are appended at this
        // point, so the written order is kept.
        if (item.type == JsonNode::Type::Object) {
            if (Status made = generate(item, base, paths); !made)
                return Error{"entry " + std::to_string(i) + ": " + made.error().message};
            continue;
        }
        Result<PathRef> path = readPath(item, base);
        if (!path) return Error{"entry " + std::to_string(i) + " " + path.error().message};
        paths.push_back(std::move(path).value());
    }
    return FieldValue(std::move(paths));
}

}  // namespace

Result<std::string> expandPath(std::string_view written, std::string_view base) {
    if (written.empty()) return Error{"is an empty path; write null for no object"};
    // Other paths are returned as written, and that includes one starting with "../", which gets
    // no special treatment here.
    if (written != "." && !written.starts_with("./")) return std::string(written);
    if (base.empty())
        return Error{"\"" + std::string(written) +
                     "\" starts from a template instance's root, and this is not inside one"};
    if (written == ".") return std::string(base);
    // Dropping only the dot keeps the slash as the separator: "./door" with base "hall/stop" gives
    // "hall/stop/door".
    return std::string(base) + std::string(written.substr(1));
}

Result<Vec3> readVec3(const JsonNode& value) {
    if (value.type != JsonNode::Type::Array || value.items.size() != 3)
        return Error{wrongType("[x, y, z]", value)};
    float xyz[3];
    for (std::size_t i = 0; i < 3; ++i) {
        Result<float> read = readFloat(value.items[i]);
        if (!read) return Error{"entry " + std::to_string(i) + " " + read.error().message};
        xyz[i] = *read;
    }
    return Vec3{xyz[0], xyz[1], xyz[2]};
}

Result<FieldValue> readFieldValue(const FieldEntry& field, const JsonNode& value,
                                  std::string_view base) {
    switch (field.kind) {
        case FieldKind::Int: return widen(readInt(value));
        case FieldKind::Float: return widen(readFloat(value));
        case FieldKind::Bool: return widen(readBool(value));
        case FieldKind::String: return widen(readString(value));
        case FieldKind::IntList: return widen(readList(value, &readInt));
        case FieldKind::FloatList: return widen(readList(value, &readFloat));
        case FieldKind::StringList: return widen(readList(value, &readString));
        case FieldKind::ObjectList: return readPathList(value, base);
        case FieldKind::Object:
        case FieldKind::Component: {
            Result<PathRef> path = readPath(value, base);
            if (!path) return path.error();
            // A single reference is stored as a list of one, the same form that ObjectList uses.
            // Null still gives one entry, with an empty path.
            return FieldValue(std::vector<PathRef>{std::move(path).value()});
        }
    }
    // Reached only when `kind` matches none of the cases; there is no default label, so compilers
    // can warn about an enumerator left out.
    return Error{"has a kind this loader does not know"};
}

}  // namespace velorin
