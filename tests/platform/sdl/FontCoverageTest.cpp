// Every character the game can show is in our font subset: the text of the
// dialogue files, every string in the scene and data files, and the code's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/sdl/SdlFontCheck.h"
#include "platform/ui/TextTable.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be read gives an empty string, which adds no characters, so the tests check
// separately that real text was found.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Decodes UTF-8; false at the first malformed sequence.
bool Decode(std::string_view text, std::vector<char32_t>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many bytes follow. A byte that can only continue
        // a sequence, or that starts no valid one, gives -1.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // The sequence must fit in what is left of the text. The loop condition keeps i below the
        // size, so the subtraction cannot wrap.
        if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three bytes to follow. For 立, stored as E7 AB 8B, the lead gives 7, the next byte makes
        // it 0x1EB and the last 0x7ACB.
        char32_t c = extra == 0 ? lead : (lead & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            // Each following byte must begin with the bits 10, and its lower six are added to the
            // character.
            if ((next >> 6) != 0x2) return false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The reverse of Decode, used to show a character in the failure messages.
std::string Encode(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Walks arrays and objects to any depth. Iterating an object gives its values, so the keys are not
// collected. The line break keeps the strings apart and is dropped later with the other control
// characters.
void CollectStrings(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) {
        out += value.get<std::string>();
        out += '\n';
    } else if (value.is_structured()) {
        for (const auto& item : value) CollectStrings(item, out);
    }
}

// Looks only in the folder itself, not below it. A folder that does not exist gives an empty list
// instead of an exception. The order of a directory listing is not defined, so sorting keeps the
// file named in a failure the same from run to run.
std::vector<fs::path> FilesIn(const fs::path& folder, std::string_view suffix) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FontCoverageTest, TheFontHasEveryCharacterTheGameShows) {
    const fs::path assets = ASSETS_DIR;
    std::map<char32_t, std::string> firstSeen;  // character -> the file it is first met in
    int filesRead = 0;
    // ASSERT_TRUE in here leaves only the lambda: a file that is not valid UTF-8 fails the test
    // but the other files are still read. Control characters are not drawn, so they need no glyph,
    // and emplace keeps the first file a character was met in.
    auto take = [&](const fs::path& file, const std::string& text) {
        std::vector<char32_t> characters;
        ASSERT_TRUE(Decode(text, characters)) << file << ": not valid UTF-8";
        for (char32_t c : characters)
            if (c >= 0x20 && c != 0x7F) firstSeen.emplace(c, fs::relative(file, assets).string());
        ++filesRead;
    };
    // Takes the files directly in the folder. Those in its subfolders are the translations, which
    // the next test checks against their own font.
    for (const auto& file : FilesIn(assets / "dialogue", ".txt")) take(file, ReadFile(file));
    for (const auto& folder : {std::pair{"scenes", ".scene.json"}, std::pair{"data", ".json"}})
        for (const auto& file : FilesIn(assets / folder.first, folder.second)) {
            auto json =
                nlohmann::json::parse(ReadFile(file), nullptr, false, /*ignore_comments=*/true);
            ASSERT_FALSE(json.is_discarded()) << file << ": not valid JSON";
            std::string strings;
            CollectStrings(json, strings);
            take(file, strings);
        }
    // The code's own strings are shown too (settings, hints); like tools/make_font.py,
    // all of its characters are taken, comments too.
    for (const char* folder : {"game", "app", "platform"}) {
        std::error_code ec;
        for (const auto& entry :
             fs::recursive_directory_iterator(assets.parent_path() / folder, ec))
            if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
                take(entry.path(), ReadFile(entry.path()));
    }
    // Folders that are missing are passed over silently above, so these three checks keep the test
    // from passing on little or no text.
    ASSERT_GT(filesRead, 0) << "no text assets found under " << assets;
    ASSERT_TRUE(firstSeen.count(U'立')) << "the settings' text speed in the code was not read";
    ASSERT_TRUE(firstSeen.count(U'三')) << "the demo scene's title was not read";

    std::vector<char32_t> characters;
    // The map gives each character once and in ascending order.
    for (const auto& [c, file] : firstSeen) characters.push_back(c);
    std::string error;
    auto missing = platform::MissingGlyphs(ReadFile(assets / "fonts/NotoSansCJKsc-Subset.otf"),
                                           characters, error);
    // No result means the font could not be read, which is different from an empty list, where
    // nothing is missing.
    ASSERT_TRUE(missing) << error;
    for (char32_t c : *missing) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        ADD_FAILURE() << "the font lacks \"" << Encode(c) << "\" " << code << " (first used in "
                      << firstSeen[c] << "): run tools/make_font.py";
    }
}

// The other languages' texts (their tables and conversations) each against the
// font it is drawn with: the Latin one, or the Chinese one for a text with CJK.
TEST(FontCoverageTest, EachTranslatedTextIsInTheFontItIsDrawnWith) {
    const fs::path assets = ASSETS_DIR;
    std::vector<std::pair<std::string, std::string>> texts;  // the text, its file
    for (const auto& table : FilesIn(assets / "lang", ".json")) {
        // Unlike the scene and data files, these tables are parsed without allowing comments. A
        // parse error gives a discarded value, which is not an object and so fails the check
        // below.
        auto json = nlohmann::json::parse(ReadFile(table), nullptr, false);
        ASSERT_TRUE(json.is_object()) << table << ": not a JSON object";
        // Only the values are taken, not the keys. A value that is not a string makes get throw,
        // which also fails the test.
        for (const auto& [key, shown] : json.items())
            texts.emplace_back(shown.get<std::string>(), table.filename().string());
    }
    std::error_code ec;
    for (const auto& folder : fs::directory_iterator(assets / "dialogue", ec))
        if (folder.is_directory())
            for (const auto& file : FilesIn(folder.path(), ".txt")) {
                // Each line is a text of its own because the font is chosen per text. Taken whole,
                // a file with a single Chinese line would have all its Latin lines checked against
                // the Chinese font.
                std::istringstream lines(ReadFile(file));
                for (std::string line; std::getline(lines, line);)
                    texts.emplace_back(line, fs::relative(file, assets).string());
            }
    ASSERT_GT(texts.size(), 300u) << "the translations were not found";
    std::map<char32_t, std::string> latin, chinese;  // character -> where it is first met
    for (const auto& [text, file] : texts) {
        std::vector<char32_t> characters;
        ASSERT_TRUE(Decode(text, characters)) << file << ": not valid UTF-8";
        // The whole text goes to one font, so Latin letters and punctuation in a line with CJK
        // must be in the Chinese font as well.
        auto& font = platform::HasCjk(text) ? chinese : latin;
        for (char32_t c : characters)
            if (c >= 0x20 && c != 0x7F) font.emplace(c, file + ": " + text);
    }
    for (const auto& [fontFile, used] : {std::pair{"NotoSans-Subset.ttf", &latin},
                                         std::pair{"NotoSansCJKsc-Subset.otf", &chinese}}) {
        std::vector<char32_t> characters;
        for (const auto& [c, where] : *used) characters.push_back(c);
        std::string error;
        auto missing =
            platform::MissingGlyphs(ReadFile(assets / "fonts" / fontFile), characters, error);
        ASSERT_TRUE(missing) << fontFile << ": " << error;
        // The missing characters come from the list built from this map, so the lookup finds the
        // place where each was first met.
        for (char32_t c : *missing)
            ADD_FAILURE() << fontFile << " lacks \"" << Encode(c) << "\" (in " << (*used)[c]
                          << "): run tools/make_font.py";
    }
}

TEST(FontCoverageTest, TheCheckNamesCharactersTheFontLacks) {
    std::string error;
    std::ifstream in(std::string(ASSETS_DIR) + "/fonts/NotoSansCJKsc-Subset.otf", std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), {});
    // Common CJK, Latin and a character no subset of ours carries (a Linear B syllable).
    auto missing = platform::MissingGlyphs(font, {U'门', U'A', U'\U00010000'}, error);
    ASSERT_TRUE(missing) << error;
    // Exactly the one absent character is reported, so the two the font does have are not named by
    // mistake.
    EXPECT_EQ(*missing, std::vector<char32_t>{U'\U00010000'});
    // Data that is no font gives no result at all, not a list with every character missing.
    EXPECT_FALSE(platform::MissingGlyphs("not a font", {U'A'}, error));
}

}  // namespace
