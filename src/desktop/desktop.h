#pragma once

#include <ostream>

#include "desktop/desktop_options.h"

namespace velorin {

/// Opens the game window and plays until the player quits (or the benchmark or the script
/// ends); messages go to `out`, problems to `err`. Returns the exit status.
int runDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velorin
