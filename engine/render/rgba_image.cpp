#include "engine/render/rgba_image.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>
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
    // Encoded in memory first: stb's own file writer ignores write errors, and a full disk would
    // leave an empty PNG behind a reported success.
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        logError("Cannot write " + path + ": the image could not be encoded");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logError("Cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    errno = 0;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    int error = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        if (error == 0) error = errno;
        std::error_code ec;  // no truncated picture left behind (but never remove a device node)
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        logError("Cannot write " + path + ": " + std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace rm
