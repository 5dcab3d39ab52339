#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velorin {

/// Appends `text` as a JSON string: quotes, backslashes and control characters escaped, every
/// character beyond ASCII written as \u escapes, invalid UTF-8 bytes as U+FFFD.
void appendJsonString(std::string& out, std::string_view text);

/// Appends the shortest decimal that reads back as exactly `value`; null when not finite.
void appendJsonNumber(std::string& out, double value);

/// Appends an integer in plain decimal.
void appendJsonNumber(std::string& out, std::int64_t value);

/// The shortest decimal that reads back as exactly `value` (no JSON null; "nan", "inf" as is).
std::string shortestDecimal(double value);
/// The shortest decimal that reads back as exactly the float `value`.
std::string shortestDecimal(float value);

}  // namespace velorin
