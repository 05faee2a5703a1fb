/*
 * Copies the current framebuffer into memory and writes such a copy to disk as a PNG. The image is
 * stored top row first, as PNG wants it, while GL and At count rows from the bottom, so
 * ReadFramebuffer and At each turn y over and must stay in step. WritePng takes the stored order
 * as it is.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace engine {

std::array<int, 4> Pixels::At(int x, int y) const {
    // In a 4 × 3 image, pixel (1, 0) lies in the last stored row: ((3 - 1 - 0) * 4 + 1) * 4 = byte
    // 36. x and y are not checked against the size.
    size_t offset = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

Pixels ReadFramebuffer(int width, int height) {
    Pixels pixels{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
    std::vector<unsigned char> bottomUp(pixels.rgba.size());
    // Rows come without padding, which the copy below relies on when it steps by width * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(y) * row, row, pixels.rgba.data() + static_cast<size_t>(height - 1 - y) * row);
    return pixels;
}

bool WritePng(const Pixels& pixels, const std::string& path, std::string* error) {
    // The screen is opaque: the file keeps red, green and blue only.
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.rgba.size() / 4 * 3);
    for (size_t i = 0; i < pixels.rgba.size(); i += 4) rgb.insert(rgb.end(), {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]});
    errno = 0;  // the writer opens the file with fopen, which says why it could not
    if (stbi_write_png(path.c_str(), pixels.width, pixels.height, 3, rgb.data(), pixels.width * 3)) return true;
    if (error) *error = path + ": cannot write the PNG file" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
}

} // namespace engine
