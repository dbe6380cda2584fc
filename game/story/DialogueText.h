#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a dialogue file is read and how its lines are typed out. Text is UTF-8;
// lengths and positions count UTF-16 code units, so a character outside the
// basic plane counts two.
class DialogueText {
public:
    DialogueText() = delete;

    // The entries of a dialogue file: the text split at every line feed, in
    // order, nothing trimmed (a final line feed leaves an empty last entry;
    // a carriage return before a line feed stays in its entry). A byte-order
    // mark at the very start is not part of the first entry.
    static std::vector<std::string> SplitEntries(std::string_view text);

    // The position of the entry's speaker letter in `accepted` ("AB", "ABCD"),
    // when the entry without white space around it is exactly one of them.
    static std::optional<std::size_t> MarkerIndex(std::string_view entry,
                                                  std::string_view accepted);

    // The byte lengths of the prefixes the typewriter shows one after another
    // before the whole line comes with the completion. Characters are whole:
    // a pair of surrogates, or a character with the marks that draw on it,
    // appear at once, and the last character never comes alone. For a line of
    // n units without such pairs or marks there are n - 1 prefixes.
    static std::vector<std::size_t> TypingSteps(std::string_view line);

    // The text a label shows for `text`: carriage returns are not drawn.
    static std::string Shown(std::string_view text);
};
