/*
 * Packs four-byte pixels into a byte stream and restores them exactly. Both directions walk the
 * rows in the same order and keep the same state: the previous pixel and a table of 64 recent
 * colours. PackPixels takes the first code that fits, trying run, table slot, small step and then
 * whole bytes, and UnpackPixels replays each code against its own copy of that state. The start
 * values, Slot and the moments the table changes must therefore stay identical on both sides.
 */
#include "platform/media/PixelPack.h"

#include <array>
#include <cstring>

namespace platform {
namespace {

// First byte of each code:
//   00iiiiii        the colour at slot i of the recent colours
//   01rrggbb        each of the first three bytes moved by -2..1, alpha kept
//   10gggggg rrrrbbbb  byte 1 moved by -32..31, bytes 0 and 2 by -8..7 more than it
//   11nnnnnn        the pixel before, repeated n + 1 times (n < 62)
//   11111110 b0 b1 b2   new first three bytes, alpha kept
//   11111111 b0 b1 b2 b3  a whole new pixel
constexpr std::uint8_t Index = 0x00, Diff = 0x40, Luma = 0x80, Run = 0xc0, Rgb = 0xfe, Rgba = 0xff,
                       Mask = 0xc0;
// The length is stored minus 1, so 62 gives 0xfd; 63 and 64 would give 0xfe and 0xff, which are
// Rgb and Rgba.
constexpr int MaxRun = 62;

struct Pixel {
    std::array<std::uint8_t, 4> b{0, 0, 0, 255};
    bool operator==(const Pixel&) const = default;
    // Different colours can share a slot, so a hit needs a full comparison. Opaque black gives
    // 2805 % 64 = 53.
    int Slot() const { return (b[0] * 3 + b[1] * 5 + b[2] * 7 + b[3] * 11) % 64; }
};

// Moves as signed bytes, wrapping like the pixels themselves.
int Step(std::uint8_t to, std::uint8_t from) {
    // From 255 to 1 is a step of 2, not -254; the unpacker's byte additions wrap the same way.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(to - from));
}

}  // namespace

std::string PackPixels(const std::uint8_t* pixels, int width, int height, std::size_t pitch) {
    std::string out;
    if (width <= 0 || height <= 0) return out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 4);
    std::array<Pixel, 64> recent{};
    // Replaces the default alpha of 255, so an all-zero pixel matches slot 0 from the start.
    for (Pixel& p : recent) p.b = {0, 0, 0, 0};
    Pixel previous;
    int run = 0;
    auto put = [&out](int byte) { out.push_back(static_cast<char>(byte)); };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            Pixel p;
            std::memcpy(p.b.data(), row + static_cast<std::size_t>(x) * 4, 4);
            if (p == previous) {
                if (++run == MaxRun) {
                    put(Run | (run - 1));
                    run = 0;
                }
                continue;
            }
            // The run repeats the pixel before this one, so it has to be written ahead of this
            // pixel's code.
            if (run > 0) {
                put(Run | (run - 1));
                run = 0;
            }
            const int slot = p.Slot();
            if (recent[slot] == p) {
                put(Index | slot);
            } else {
                recent[slot] = p;
                if (p.b[3] == previous.b[3]) {
                    const int d0 = Step(p.b[0], previous.b[0]);
                    const int d1 = Step(p.b[1], previous.b[1]);
                    const int d2 = Step(p.b[2], previous.b[2]);
                    // Steps of 5, 7, 4 are too big for Diff but give -2 and -3 here, so Luma packs
                    // them as 0xa7 0x65.
                    const int d01 = d0 - d1, d21 = d2 - d1;
                    if (d0 >= -2 && d0 <= 1 && d1 >= -2 && d1 <= 1 && d2 >= -2 && d2 <= 1) {
                        put(Diff | (d0 + 2) << 4 | (d1 + 2) << 2 | (d2 + 2));
                    } else if (d1 >= -32 && d1 <= 31 && d01 >= -8 && d01 <= 7 && d21 >= -8 &&
                               d21 <= 7) {
                        put(Luma | (d1 + 32));
                        put((d01 + 8) << 4 | (d21 + 8));
                    } else {
                        put(Rgb);
                        for (int i = 0; i < 3; ++i) put(p.b[i]);
                    }
                } else {
                    put(Rgba);
                    for (int i = 0; i < 4; ++i) put(p.b[i]);
                }
            }
            previous = p;
        }
    }
    // Runs carry on across row ends, so one can still be open here; without this the unpacker
    // would run out of bytes.
    if (run > 0) put(Run | (run - 1));
    return out;
}

bool UnpackPixels(std::string_view packed, std::uint8_t* pixels, int width, int height,
                  std::size_t pitch) {
    // PackPixels returns an empty string for such sizes, so only that is accepted.
    if (width <= 0 || height <= 0) return packed.empty();
    std::array<Pixel, 64> recent{};
    for (Pixel& p : recent) p.b = {0, 0, 0, 0};
    Pixel previous;
    std::size_t at = 0;
    int run = 0;
    auto next = [&](std::uint8_t& byte) {
        if (at >= packed.size()) return false;
        byte = static_cast<std::uint8_t>(packed[at++]);
        return true;
    };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            if (run > 0) {
                --run;
            } else {
                std::uint8_t code;
                if (!next(code)) return false;
                Pixel p = previous;
                // Tested before the masked codes, because both bytes also carry the top bits of
                // Run. Rgb reads three bytes and keeps the alpha copied from `previous`.
                if (code == Rgb || code == Rgba) {
                    for (int i = 0; i < (code == Rgb ? 3 : 4); ++i)
                        if (!next(p.b[i])) return false;
                } else if ((code & Mask) == Index) {
                    p = recent[code & 0x3f];
                } else if ((code & Mask) == Diff) {
                    p.b[0] = static_cast<std::uint8_t>(p.b[0] + ((code >> 4) & 3) - 2);
                    p.b[1] = static_cast<std::uint8_t>(p.b[1] + ((code >> 2) & 3) - 2);
                    p.b[2] = static_cast<std::uint8_t>(p.b[2] + (code & 3) - 2);
                } else if ((code & Mask) == Luma) {
                    std::uint8_t second;
                    if (!next(second)) return false;
                    const int d1 = (code & 0x3f) - 32;
                    p.b[0] = static_cast<std::uint8_t>(p.b[0] + d1 + (second >> 4) - 8);
                    p.b[1] = static_cast<std::uint8_t>(p.b[1] + d1);
                    p.b[2] = static_cast<std::uint8_t>(p.b[2] + d1 + (second & 0x0f) - 8);
                } else {
                    // 0xc4 leaves 4 here: this pixel plus four more.
                    run = code & 0x3f;  // the pixel before, then `run` more
                }
                // New colours are remembered, as the packer did.
                const bool repeat =
                    (code & Mask) == Index || ((code & Mask) == Run && code != Rgb && code != Rgba);
                // A run adds nothing to the table on either side: opening with opaque black leaves
                // slot 53 at zero.
                if (!repeat) recent[p.Slot()] = p;
                previous = p;
            }
            std::memcpy(row + static_cast<std::size_t>(x) * 4, previous.b.data(), 4);
        }
    }
    // Left-over bytes or an unfinished run mean the data was packed for more pixels.
    return run == 0 && at == packed.size();
}

}  // namespace platform
