#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/common/result.h"

namespace velorin {

/// A problem in one of the game's small data files: "FILE: WHERE: WHAT", or "FILE: WHAT"
/// when it lies in no one place of the file.
Error dataFileProblem(std::string_view file, std::string_view where, std::string_view what);
/// The same at `line` of the file, as the scene checker places its problems:
/// "FILE:LINE: WHERE: WHAT".
Error dataFileProblem(std::string_view file, int line, std::string_view where, std::string_view what);

/// The text of the data file `file`; `holds` says what lives there, for the error. A FIFO or
/// a device in its place is refused rather than read, since it would wait for a writer.
Result<std::string> readDataFile(const std::filesystem::path& file, std::string_view holds);

}  // namespace velorin
