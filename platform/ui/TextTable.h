#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Marks a Chinese text of the code that the player sees. The game is written
// in Chinese and each Chinese text is its own key in the other languages'
// tables, so the text is written as it is and translated where it is drawn
// or composed; the tests find the texts to translate by this name.
constexpr const char* ShownText(const char* chinese) {
    return chinese;
}

// True when the UTF-8 text holds a CJK character (ideographs, kana, CJK or
// full-width punctuation): such a text is drawn with the Chinese font.
bool HasCjk(std::string_view utf8);

// The language texts are shown in. Chinese shows every text as written;
// another language's table maps each Chinese text, or "context|text" where one
// Chinese text needs two translations, to its own. A text the table lacks is
// shown as written.
class TextTable {
public:
    static constexpr const char* Chinese = "zh";

    void Use(std::string code, std::map<std::string, std::string, std::less<>> table,
             bool latinFont);
    const std::string& Language() const { return language; }
    bool IsChinese() const { return language == Chinese; }
    // The text as it is shown now.
    const std::string& Translate(const std::string& chinese, std::string_view context = {}) const;
    // A composed text: the template translated, then each "{i}" replaced by
    // args[i] (already in the language shown), as "提示 {0}/{1}：{2}".
    std::string Format(const std::string& chineseTemplate,
                       const std::vector<std::string>& args) const;
    // The font a shown text is drawn with: the Latin one when the language uses
    // it and the text has no CJK character, so the Chinese game never changes.
    bool UsesLatinFont(std::string_view shown) const { return latinFont && !HasCjk(shown); }
    // The languages the system prefers, best first ("en-US", "zh-CN"), as the
    // app found them before the first scene; empty in tests and tools.
    void SetSystemLanguages(std::vector<std::string> codes) { system = std::move(codes); }
    const std::vector<std::string>& SystemLanguages() const { return system; }
    // Goes up at each change of language, so what composed a text can redo it.
    std::uint32_t Version() const { return version; }

private:
    std::string language = Chinese;
    std::map<std::string, std::string, std::less<>> table;
    bool latinFont = false;
    std::uint32_t version = 0;
    std::vector<std::string> system;
    mutable std::string key;  // Translate's "context|text", kept to spare an allocation
};

}  // namespace platform
