#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>

namespace CLI {
class App;
class Validator;
}

namespace velorin {

/// Exit statuses of `velorin`.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// Refuses an empty folder name, which would put the store in the working directory.
const CLI::Validator& folderNameCheck();

/// The game window's part of the command line: its options on the main command, and what
/// runs when no command is given.
struct WindowCommand {
    std::function<void(CLI::App&)> addOptions;
    std::function<int()> run;
};

/// Runs `velorin` with `args` (without the program name): help and results go to `out`,
/// problems to `err`. Returns the exit status: 0 ok, 1 failure, 2 usage error. Without a
/// command it runs `window`, or prints the help when there is none.
int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                   const WindowCommand* window = nullptr);

}  // namespace velorin
