#pragma once
// Screenshots: the pixels of the current framebuffer (read before the buffers are swapped) and
// PNG files of them.
#include <array>
#include <string>
#include <vector>

namespace engine {

/// An RGBA image, rows from the top down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    /// The colour at pixel (x, y) counted from the bottom-left corner, as 0-255 R, G, B, A.
    std::array<int, 4> At(int x, int y) const;
};

/// Reads width × height pixels of the current framebuffer from its bottom-left corner.
Pixels ReadFramebuffer(int width, int height);
/// Writes pixels as an RGB PNG file (alpha dropped); false (with the reason in *error) when the file cannot be written.
bool WritePng(const Pixels& pixels, const std::string& path, std::string* error);

} // namespace engine
