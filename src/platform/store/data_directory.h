#pragma once

#include <filesystem>
#include <optional>

namespace velorin {

/// The folder for the player's saved data: the override if given, else $VELORIN_DATA_DIR, else
/// $XDG_DATA_HOME/velorin (when absolute), else ~/.local/share/velorin.
std::filesystem::path dataDirectory(const std::optional<std::filesystem::path>& override = std::nullopt);

}  // namespace velorin
