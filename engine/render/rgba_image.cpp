#include "engine/render/rgba_image.h"

#include <stb_image_write.h>

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

// Debian's libstb carries the writer's implementation; defining STB_IMAGE_WRITE_IMPLEMENTATION
// here would duplicate it.

namespace rm {

glm::u8vec4 RgbaImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside a " + std::to_string(width) + "x" +
                                std::to_string(height) + " image");
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    if (i + 3 >= rgba.size()) throw std::out_of_range("image holds fewer pixels than its size");
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool writePng(const RgbaImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        logError("Cannot write " + path + ": empty or malformed image");
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        logError("Cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace rm
