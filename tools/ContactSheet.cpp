// Puts pictures side by side in one PNG grid for review:
//   contact_sheet OUT.png COLUMNS CELL_WIDTH IN.png...
// Each picture is scaled (box filter) to CELL_WIDTH, keeping its shape, into a
// cell of the first picture's shape; cells are separated by a dark gap.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/SdlImageFile.h"
#include "platform/sdl/SdlMain.h"

namespace {

// Also the margin around the whole sheet: three columns of 100 make a width of 6 + 3 * 106 = 324.
constexpr int Gap = 6;

// Averages the source pixels that fall into each target pixel.
void Paste(const platform::RgbImage& from, platform::RgbImage& to, int left, int top, int width,
           int height) {
    for (int y = 0; y < height; ++y) {
        // The source rows y0 up to, not including, y1 feed target row y. Shrinking 10 rows to 4
        // gives 0-2, 2-5, 5-7 and 7-10, with no row lost or used twice. When enlarging, the max
        // keeps one row in the range, so n below is never zero.
        const int y0 = y * from.height / height,
                  y1 = std::max(y0 + 1, (y + 1) * from.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * from.width / width,
                      x1 = std::max(x0 + 1, (x + 1) * from.width / width);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const auto p = from.At(sx, sy);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
                }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            const std::size_t i =
                (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(to.width) +
                 static_cast<std::size_t>(left + x)) *
                3;
            for (int c = 0; c < 3; ++c) to.pixels[i + c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // At least one input is required, so pictures[0] exists when the cell shape is worked out.
    if (argc < 5) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS CELL_WIDTH IN.png...\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, which the range check then refuses.
    const int columns = std::atoi(argv[2]);
    const int cellWidth = std::atoi(argv[3]);
    if (columns < 1 || cellWidth < 8) {
        std::fprintf(stderr, "contact_sheet: COLUMNS and CELL_WIDTH must be positive\n");
        return 2;
    }
    std::vector<platform::RgbImage> pictures;
    std::string error;
    for (int i = 4; i < argc; ++i) {
        auto picture = platform::LoadRgbImage(argv[i], error);
        if (!picture) {
            std::fprintf(stderr, "contact_sheet: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        pictures.push_back(std::move(*picture));
    }
    const int cellHeight = cellWidth * pictures[0].height / pictures[0].width;
    const int count = static_cast<int>(pictures.size());
    // Rounds up so that a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    const int rows = (count + columns - 1) / columns;
    platform::RgbImage sheet;
    sheet.width = Gap + columns * (cellWidth + Gap);
    sheet.height = Gap + rows * (cellHeight + Gap);
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 24);
    for (int i = 0; i < count; ++i) {
        const auto& p = pictures[static_cast<std::size_t>(i)];
        // Fits the picture inside the cell, against its top left corner. In a 200 x 112 cell a
        // square picture is held by the height and becomes 112 x 112, while a 1000 x 250 one is
        // held by the width and becomes 200 x 50.
        const int width = std::min(cellWidth, cellHeight * p.width / p.height);
        const int height = width * p.height / p.width;
        Paste(p, sheet, Gap + (i % columns) * (cellWidth + Gap),
              Gap + (i / columns) * (cellHeight + Gap), width, height);
    }
    // Saved only after every input has loaded, so an unreadable picture leaves the output file
    // untouched.
    if (!platform::SavePng(sheet, argv[1], error)) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
