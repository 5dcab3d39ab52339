#pragma once

#include <filesystem>
#include <optional>

namespace velorin {

/// The content folder to read scenes from: `option` when given, else $VELORIN_CONTENT, else
/// content/ in the working directory, else the installed share/velorin/content beside the
/// program's bin/ folder.
std::filesystem::path contentRoot(const std::optional<std::filesystem::path>& option);

}  // namespace velorin
