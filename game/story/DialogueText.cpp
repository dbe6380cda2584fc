#include "game/story/DialogueText.h"

#include <array>

namespace {

struct CodePoint {
    char32_t value;
    std::size_t bytes;  // 1 for a byte that is not valid UTF-8
};

CodePoint Decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    if (extra <= 0 || text.size() - at <= static_cast<std::size_t>(extra))
        return {extra == 0 ? lead : char32_t{0xFFFD}, 1};
    char32_t c = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        if ((next >> 6) != 0x2) return {0xFFFD, 1};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, static_cast<std::size_t>(extra) + 1};
}

std::size_t Units(char32_t c) {
    return c >= 0x10000 ? 2 : 1;
}

// Marks and selectors that are drawn on (or join) the character before them.
bool JoinsPrevious(char32_t c) {
    struct Range {
        char32_t from, to;
    };
    static constexpr std::array<Range, 11> ranges = {{
        {0x0300, 0x036F},    // combining diacritical marks
        {0x1AB0, 0x1AFF},    // combining marks, extended
        {0x1DC0, 0x1DFF},    // combining marks, supplement
        {0x200D, 0x200D},    // zero-width joiner
        {0x20D0, 0x20FF},    // combining marks for symbols
        {0x3099, 0x309A},    // kana voicing marks
        {0xFE00, 0xFE0F},    // variation selectors
        {0xFE20, 0xFE2F},    // combining half marks
        {0x1F3FB, 0x1F3FF},  // skin tone modifiers
        {0xE0020, 0xE007F},  // tag characters
        {0xE0100, 0xE01EF},  // variation selectors, supplement
    }};
    for (const Range& r : ranges)
        if (c >= r.from && c <= r.to) return true;
    return false;
}

bool IsWhiteSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::vector<std::string> DialogueText::SplitEntries(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            return entries;
        }
        entries.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<std::size_t> DialogueText::MarkerIndex(std::string_view entry,
                                                     std::string_view accepted) {
    // Trim white space at both ends, character by character.
    std::vector<CodePoint> points;
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < entry.size();) {
        CodePoint p = Decode(entry, at);
        points.push_back(p);
        starts.push_back(at);
        at += p.bytes;
    }
    std::size_t first = 0, last = points.size();
    while (first < last && IsWhiteSpace(points[first].value)) ++first;
    while (last > first && IsWhiteSpace(points[last - 1].value)) --last;
    if (last - first != 1) return std::nullopt;
    const std::size_t at = accepted.find(entry.substr(starts[first], points[first].bytes));
    if (at == std::string_view::npos || points[first].bytes != 1) return std::nullopt;
    return at;
}

std::vector<std::size_t> DialogueText::TypingSteps(std::string_view line) {
    // Whole characters: a code point with the joining marks that follow it
    // (and, after a joiner, the code point it joins).
    struct Piece {
        std::size_t endByte;
        std::size_t endUnit;
    };
    std::vector<Piece> pieces;
    std::size_t units = 0;
    bool joinNext = false;
    for (std::size_t at = 0; at < line.size();) {
        CodePoint p = Decode(line, at);
        at += p.bytes;
        units += Units(p.value);
        if (!pieces.empty() && (joinNext || JoinsPrevious(p.value)))
            pieces.back() = {at, units};
        else
            pieces.push_back({at, units});
        joinNext = p.value == 0x200D;
    }
    // The typewriter stops before the last unit: that comes with the completion.
    std::vector<std::size_t> steps;
    for (const Piece& piece : pieces) {
        if (piece.endUnit + 1 > units) break;
        steps.push_back(piece.endByte);
    }
    return steps;
}

std::string DialogueText::Shown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text)
        if (c != '\r') shown += c;
    return shown;
}
