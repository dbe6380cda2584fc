#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A lossless packing of four-byte pixels for the picture cache: runs of one
// colour, colours seen lately and small steps from the pixel before each take
// a byte or two, so drawn art (flat fills, soft gradients) packs to a small
// part of its size, and unpacking costs little more than a copy. Byte 3 of a
// pixel is taken as its alpha; any channel order packs losslessly.

// Packs `height` rows of `width` pixels, each row starting `pitch` bytes after the last.
std::string PackPixels(const std::uint8_t* pixels, int width, int height, std::size_t pitch);
// Fills the rows back from `packed`; false (rows partly written) when it does not
// hold exactly that many pixels.
bool UnpackPixels(std::string_view packed, std::uint8_t* pixels, int width, int height,
                  std::size_t pitch);

}  // namespace platform
