/*
 * Moves pictures between files and a packed RGB buffer, with an SDL surface as the step between.
 * On failure `error` gets the path and the library's message.
 */
#include "platform/sdl/SdlImageFile.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/SdlHandles.h"

namespace platform {

std::optional<RgbImage> LoadRgbImage(const std::string& path, std::string& error) {
    SurfaceHandle loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = path + ": " + IMG_GetError();
        return std::nullopt;
    }
    SurfaceHandle rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!rgb) {
        error = path + ": " + SDL_GetError();
        return std::nullopt;
    }
    RgbImage image;
    image.width = rgb->w;
    image.height = rgb->h;
    const std::size_t row = static_cast<std::size_t>(rgb->w) * 3;
    image.pixels.resize(row * static_cast<std::size_t>(rgb->h));
    // Copied row by row because a surface may pad its rows: 5 pixels take 15 bytes, but the pitch
    // can be 16.
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(image.pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgb->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgb->pitch,
                    row);
    return image;
}

// The surface borrows the pixels, and freeing it leaves them to `image`; they must hold width *
// height * 3 bytes with no padding.
bool SavePng(const RgbImage& image, const std::string& path, std::string& error) {
    // SDL only reads the pixels through the surface, so the const_cast writes nothing.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 24,
        image.width * 3, SDL_PIXELFORMAT_RGB24));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace platform
