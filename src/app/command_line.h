#pragma once

#include <ostream>
#include <span>
#include <string>

namespace velorin {

/// Exit statuses of `velorin`.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// Runs `velorin` with `args` (without the program name): help and results go to `out`,
/// problems to `err`. Returns the exit status: 0 ok, 1 failure, 2 usage error.
int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace velorin
