#pragma once

#include <string>

#include "platform/render/DrawList.h"

namespace platform {

// Writes images as PNG files (stb_image_write).
struct PngWriter {
    // 24-bit RGB (alpha dropped) or 32-bit RGBA; false when the file cannot be written.
    static bool Save(const Image& image, const std::string& path, bool keepAlpha = false);
};

}  // namespace platform
