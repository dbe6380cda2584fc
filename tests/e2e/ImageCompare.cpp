// Compares two pictures pixel for pixel: image_compare ACTUAL EXPECTED [--at X,Y].
// Exit 0 when they are the same size with the same pixels; else 1 and what differs.
// With --at, EXPECTED must appear in ACTUAL with its top-left at X,Y and no
// other pixel of ACTUAL may be black (the frame with its margins filled).
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/sdl/SdlImageFile.h"
#include "platform/sdl/SdlMain.h"

int main(int argc, char** argv) {
    int atX = 0, atY = 0;
    const bool placed = argc == 5 && std::string(argv[3]) == "--at" &&
                        std::sscanf(argv[4], "%d,%d", &atX, &atY) == 2;
    if (argc != 3 && !placed) {
        std::fprintf(stderr, "usage: image_compare ACTUAL EXPECTED [--at X,Y]\n");
        return 2;
    }
    std::string error;
    auto actual = platform::LoadRgbImage(argv[1], error);
    auto expected = actual ? platform::LoadRgbImage(argv[2], error) : std::nullopt;
    if (!actual || !expected) {
        std::fprintf(stderr, "image_compare: %s\n", error.c_str());
        return 2;
    }
    if (!placed && (actual->width != expected->width || actual->height != expected->height)) {
        std::fprintf(stderr, "image_compare: size %dx%d, expected %dx%d\n", actual->width,
                     actual->height, expected->width, expected->height);
        return 1;
    }
    const platform::RgbImage::Pixel black{0, 0, 0};
    auto inside = [&](int x, int y) {
        const int ex = x - atX, ey = y - atY;
        return ex >= 0 && ey >= 0 && ex < expected->width && ey < expected->height;
    };
    long differing = 0;
    int left = actual->width, top = actual->height, right = -1, bottom = -1;
    for (int y = 0; y < actual->height; ++y)
        for (int x = 0; x < actual->width; ++x) {
            const auto a = actual->At(x, y);
            if (inside(x, y) ? a == expected->At(x - atX, y - atY) : !(a == black)) continue;
            if (differing++ == 0) {
                if (inside(x, y)) {
                    auto e = expected->At(x - atX, y - atY);
                    std::fprintf(stderr,
                                 "first difference at (%d,%d): %d,%d,%d, expected %d,%d,%d\n", x, y,
                                 a.r, a.g, a.b, e.r, e.g, e.b);
                } else {
                    std::fprintf(stderr, "first black margin pixel at (%d,%d)\n", x, y);
                }
            }
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    if (differing == 0) return 0;
    std::fprintf(stderr, "%ld of %d pixels differ, inside x %d..%d, y %d..%d\n", differing,
                 actual->width * actual->height, left, right, top, bottom);
    return 1;
}
