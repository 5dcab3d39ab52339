#pragma once

#include <filesystem>
#include <string>

#include "platform/common/result.h"

namespace velorin {

/// The whole of the regular file at `path`; a folder, a FIFO or a device in its place is
/// refused rather than read (a FIFO would wait for a writer forever).
Result<std::string> readTextFile(const std::filesystem::path& path);

}  // namespace velorin
