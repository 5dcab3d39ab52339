#pragma once

#include <istream>
#include <ostream>
#include <string_view>

#include "platform/common/result.h"

namespace velorin {

/// Prints a trace as a readable timeline, one event a line (`  7.000s  #420  show     HUD/a`);
/// a line that is not a trace event stops it with `file:line: ...`.
Status summarizeTrace(std::istream& trace, std::string_view file, std::ostream& out);

}  // namespace velorin
