#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A picture as 8-bit RGB, rows top to bottom (screenshots and their checks).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3

    struct Pixel {
        std::uint8_t r, g, b;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

// Any picture SDL_image reads (PNG here), as RGB.
std::optional<RgbImage> LoadRgbImage(const std::string& path, std::string& error);
bool SavePng(const RgbImage& image, const std::string& path, std::string& error);

}  // namespace platform
