/*
 * Shows the game's Chinese texts in the chosen language. Use replaces the whole table at once,
 * Translate looks a text up in it, and Format translates a template before filling in its
 * arguments. HasCjk looks at the finished text, so a text left in Chinese for lack of an entry
 * still gets the font that can draw it.
 */
#include "platform/ui/TextTable.h"

namespace platform {

// Steps byte by byte: continuation bytes lie below 0xE0, so they are passed over like ASCII, and a
// sequence cut off at the end is ignored. E4 B8 AD gives 0x4E2D, which is in the first range.
bool HasCjk(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0xE0 || lead >= 0xF0 || i + 2 >= utf8.size()) {
            if (lead >= 0xF0 && i + 3 < utf8.size()) {
                // Four bytes: the ideograph extensions from U+20000.
                const unsigned cp = ((lead & 0x07u) << 18) |
                                    ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 12);
                // The low twelve bits can stay out of cp because both bounds are multiples of
                // 0x1000.
                if (cp >= 0x20000 && cp < 0x40000) return true;
            }
            continue;
        }
        const unsigned cp = ((lead & 0x0Fu) << 12) |
                            ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
        if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
            (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF))
            return true;
    }
    return false;
}

void TextTable::Use(std::string code, std::map<std::string, std::string, std::less<>> texts,
                    bool latin) {
    language = std::move(code);
    table = std::move(texts);
    latinFont = latin;
    ++version;
}

// The result refers to the table or to the argument itself, so it must not outlive either, nor a
// call of Use.
const std::string& TextTable::Translate(const std::string& chinese,
                                        std::string_view context) const {
    if (table.empty() || chinese.empty()) return chinese;
    if (!context.empty()) {
        key.assign(context).append("|").append(chinese);
        if (auto it = table.find(key); it != table.end()) return it->second;
    }
    auto it = table.find(chinese);
    return it != table.end() ? it->second : chinese;
}

std::string TextTable::Format(const std::string& chineseTemplate,
                              const std::vector<std::string>& args) const {
    const std::string& shown = Translate(chineseTemplate);
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::size_t close = shown[i] == '{' ? shown.find('}', i) : std::string::npos;
        // Allows one or two digits, which keeps stoul from overflowing. An index past args prints
        // nothing; other braces are copied as they are.
        if (close != std::string::npos && close > i + 1 && close - i <= 3) {
            const std::string digits = shown.substr(i + 1, close - i - 1);
            if (digits.find_first_not_of("0123456789") == std::string::npos) {
                const std::size_t at = std::stoul(digits);
                if (at < args.size()) out += args[at];
                i = close;
                continue;
            }
        }
        out += shown[i];
    }
    return out;
}

}  // namespace platform
