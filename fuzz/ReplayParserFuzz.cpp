// The replay parser on any bytes: it accepts or refuses, and every position
// it accepts is a finite number.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/Replay.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReplayScript script;
    std::string error;
    if (!ParseReplay(text, "fuzz", script, error)) return 0;
    for (const auto& line : script.lines)
        if (!std::isfinite(line.position.x) || !std::isfinite(line.position.y)) std::abort();
    return 0;
}
