#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

namespace velorin {

/// The folder of the running executable, wherever it was started from.
std::optional<std::filesystem::path> programFolder();

/// Replaces this process by `program` from the running executable's own folder, with the same
/// arguments `argv` (never a program found through PATH or the environment). Returns only when
/// that fails, with the exit status, having told `err` why.
int execFromProgramFolder(std::string_view program, char** argv, std::ostream& err);

}  // namespace velorin
