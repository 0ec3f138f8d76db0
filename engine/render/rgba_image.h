#pragma once
// CPU-side pictures: screenshots read back from the GPU, written out as PNG.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rm {

/// RGBA8 pixels, rows top to bottom, tightly packed.
struct RgbaImage {
    int width = 0;              ///< pixels across
    int height = 0;             ///< pixels down
    std::vector<uint8_t> rgba;  ///< width × height × 4 bytes

    /// The pixel at (x, y), origin top-left; throws std::out_of_range outside the image.
    glm::u8vec4 pixel(int x, int y) const;
};

/// Writes `image` as a PNG file. Returns false (and logs one error line) when it cannot.
bool writePng(const RgbaImage& image, const std::string& path);

}  // namespace rm
