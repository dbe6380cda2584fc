// The save reader on any bytes: it accepts or refuses, and what it accepts
// writes back to a document it reads again the same.
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "game/save/SaveDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto known = [](std::string_view name) { return name == "Bedroom" || name == "Lab_Main"; };
    SaveDocument::Records records;
    std::string problem;
    if (!SaveDocument::Read(text, known, known, records, problem)) return 0;
    const std::string written = SaveDocument::Write(records);
    SaveDocument::Records again;
    if (!SaveDocument::Read(written, known, known, again, problem)) std::abort();
    if (SaveDocument::Write(again) != written) std::abort();
    return 0;
}
