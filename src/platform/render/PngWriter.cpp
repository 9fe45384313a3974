/*
 * Checks an image's size and buffer, then hands it to stb as four-channel rows or as a repacked
 * three-channel copy. Bad input returns false before the path is used.
 */
#include "platform/render/PngWriter.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {

bool PngWriter::Save(const Image& image, const std::string& path, bool keepAlpha) {
    if (image.width <= 0 || image.height <= 0) return false;
    size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    // A larger buffer is accepted; only the first width * height pixels are written.
    if (image.rgba.size() < pixels * 4) return false;
    if (keepAlpha) {
        return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
    }
    // Pixel 2, for example, moves from bytes 8..10 to bytes 6..8, so the rows below are width * 3
    // bytes apart.
    std::vector<uint8_t> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        rgb[i * 3 + 0] = image.rgba[i * 4 + 0];
        rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
        rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
    }
    return stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

}  // namespace platform
