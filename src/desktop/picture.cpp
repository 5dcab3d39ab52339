/*
 * Reads pixels from, and moves them to and from files through, a tightly packed RGB buffer using
 * stb.
 */
#include "desktop/picture.h"

#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

namespace velorin {

Colour Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
    // Widened before multiplying, so a large picture does not overflow int. In a picture 4 wide, x
    // = 2, y = 1 starts at byte 18.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Status Picture::savePng(const std::filesystem::path& path) const {
    if (width <= 0 || height <= 0) return Error{"no picture to save as " + path.string()};
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3))
        return Error{"cannot write the picture " + path.string()};
    return {};
}

Result<Picture> Picture::loadPng(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 3 channels makes stb convert other formats, so the copy below can count on three
    // bytes a pixel; the pointer frees stb's buffer on either return.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 3), &stbi_image_free);
    if (!pixels) return Error{"cannot read the picture " + path.string()};
    Picture picture{width, height, {}};
    picture.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 3);
    return picture;
}

}  // namespace velorin
