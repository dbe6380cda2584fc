// The save reader on any bytes: it accepts or refuses, and what it accepts
// writes back to a document it reads again the same.
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "game/save/SaveDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto known = [](std::string_view name) { return name == "Bedroom" || name == "Lab_Main"; };
    const SaveDocument::Rules rules{known, known};
    SaveDocument::Records records;
    std::string problem;
    if (!SaveDocument::Read(text, rules, records, problem)) return 0;
    const std::string written = SaveDocument::Write(records, rules);
    SaveDocument::Records again;
    if (!SaveDocument::Read(written, rules, again, problem)) std::abort();
    if (SaveDocument::Write(again, rules) != written) std::abort();
    return 0;
}
