#pragma once

// A small JSON tree that remembers the line each value and key was written on, so that every
// message about a scene file can point at the line to fix.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velorin {

struct JsonMember;

/// One parsed JSON value and the line it was written on.
struct JsonNode {
    /// The JSON types; numbers are split into whole and other numbers.
    enum class Type : std::uint8_t { Null, Bool, Integer, Float, String, Array, Object };

    Type type = Type::Null;
    int line = 0;
    bool boolean = false;
    /// Whole numbers; those beyond the 64-bit range read as its limits.
    std::int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<JsonNode> items;
    std::vector<JsonMember> members;

    /// The value of member `key` of an object, or null.
    const JsonNode* find(std::string_view key) const;
    /// How a message names this value's type ("a string", "a whole number").
    std::string_view typeName() const;
};

/// One key of a JSON object, the line it was written on, and its value.
struct JsonMember {
    std::string key;
    int line = 0;
    JsonNode value;
};

/// Where a text stops being JSON, and why.
struct JsonSyntaxError {
    int line = 0;
    int column = 0;
    std::string what;
};

/// The tree of `text` (comments allowed), or where and why it is not JSON.
std::variant<JsonNode, JsonSyntaxError> parseJson(std::string_view text);

}  // namespace velorin
