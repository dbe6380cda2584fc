// The picture size reader (SVG root tag, PNG header) on any bytes.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "platform/media/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char* path : {"images/fuzz.svg", "images/fuzz.png"}) {
        auto found = platform::ReadPictureSize(path, bytes);
        // A size is only ever a finite positive number.
        if (found &&
            !(found->x > 0 && found->y > 0 && std::isfinite(found->x) && std::isfinite(found->y)))
            std::abort();
    }
    return 0;
}
