#pragma once

#include <string_view>

#include "app/script.h"
#include "app/shared_statics.h"
#include "platform/common/result.h"

namespace velorin {

/// Longest game time a script may name, in seconds: a day, far beyond any lesson.
inline constexpr double kLongestScriptTime = 86400.0;

/// Reads a scenario script. On failure the error holds every bad line, one per line of the
/// message, as `file:line: what was expected`. Statics are checked against `statics`.
Result<Script> parseScript(std::string_view text, std::string_view file,
                           const SharedStatics& statics);

}  // namespace velorin
