// The dialogue-file splitter and the typewriter's steps on any bytes: the
// entries put back together are the text, the steps grow inside each line.
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "game/story/DialogueText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = DialogueText::SplitEntries(text);
    std::string joined;
    for (std::size_t i = 0; i < entries.size(); ++i) joined += (i ? "\n" : "") + entries[i];
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (joined != text) std::abort();
    for (const auto& entry : entries) {
        DialogueText::MarkerIndex(entry, "ABCD");
        DialogueText::Shown(entry);
        std::size_t last = 0;
        for (std::size_t step : DialogueText::TypingSteps(entry)) {
            if (step <= last || step >= entry.size()) std::abort();
            last = step;
        }
    }
    return 0;
}
