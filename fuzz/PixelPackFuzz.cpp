// The picture cache's packed pixels on any bytes: the first two bytes give the
// picture's size (1 to 64 pixels a side), the rest is the packing. Unpacking
// never reads or writes out of bounds, and what unpacks packs back to pixels
// that unpack the same.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/media/PixelPack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int width = data[0] % 64 + 1, height = data[1] % 64 + 1;
    const std::size_t pitch = static_cast<std::size_t>(width) * 4 + data[0] % 3 * 4;
    const std::string_view packed(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<std::uint8_t> pixels(pitch * static_cast<std::size_t>(height));
    if (!platform::UnpackPixels(packed, pixels.data(), width, height, pitch)) return 0;
    const std::string again = platform::PackPixels(pixels.data(), width, height, pitch);
    std::vector<std::uint8_t> back(pixels.size());
    if (!platform::UnpackPixels(again, back.data(), width, height, pitch)) std::abort();
    for (int y = 0; y < height; ++y)
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * 4; ++i)
            if (back[y * pitch + i] != pixels[y * pitch + i]) std::abort();
    return 0;
}
