#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/common/result.h"
#include "platform/visual/shape.h"

namespace velorin {

/// A captured frame: rows of 8-bit RGB pixels from the top of the picture down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    /// The colour at column x, row y (from the top); black outside the picture.
    Colour at(int x, int y) const;
    /// Saves it as a PNG file.
    Status savePng(const std::filesystem::path& path) const;
    /// Reads a PNG (or any picture stb can read) as RGB.
    static Result<Picture> loadPng(const std::filesystem::path& path);
};

}  // namespace velorin
