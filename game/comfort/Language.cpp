/*
 * Holds the list of languages, picks one for a first start, and switches the shared text table to
 * it. Use loads a language's table and hands it to the UI's texts; AssetPath then asks those same
 * texts which language's files to look for, so its answers change after a switch.
 */
#include "game/comfort/Language.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace language {

const std::vector<Entry>& All() {
    // Built once and never changed, so the pointers Find returns stay good.
    static const std::vector<Entry> all = {{"zh", "中文", false}, {"en", "English", true}};
    return all;
}

const Entry* Find(std::string_view code) {
    for (const Entry& e : All())
        if (code == e.code) return &e;
    return nullptr;
}

std::string ForSystem(const std::vector<std::string>& preferred) {
    if (preferred.empty()) return platform::TextTable::Chinese;
    const std::string& first = preferred.front();
    // Takes "zh", "zh-CN" and "ZH_tw", but not a longer code such as "zha". The size tests come
    // first so that no character past the end is read.
    const bool chinese = first.size() >= 2 && (first[0] == 'z' || first[0] == 'Z') &&
                         (first[1] == 'h' || first[1] == 'H') &&
                         (first.size() == 2 || first[2] == '-' || first[2] == '_');
    return chinese ? platform::TextTable::Chinese : "en";
}

void Use(platform::Engine& engine, std::string_view code) {
    platform::TextTable& texts = engine.Ui().Texts();
    const Entry* entry = Find(code);
    if (!entry || texts.Language() == code) return;
    std::map<std::string, std::string, std::less<>> table;
    if (code != platform::TextTable::Chinese) {
        const std::string path = "lang/" + std::string(code) + ".json";
        auto bytes = engine.GetAssets().Source().ReadAll(path);
        // Parsing without exceptions gives a discarded value on bad JSON, which is no object; a
        // missing file and a broken one thus end in the same log line.
        nlohmann::json doc =
            bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
        if (doc.is_object()) {
            for (const auto& [chinese, shown] : doc.items())
                if (shown.is_string()) table.emplace(chinese, shown.get<std::string>());
        } else {
            platform::Log::Write("language: " + path + " cannot be read, texts stay Chinese");
        }
    }
    // Reached after a failed read too: the code and its font flag are then set with an empty
    // table.
    texts.Use(std::string(code), std::move(table), entry->latinFont);
    if (code != platform::TextTable::Chinese) platform::Log::Write("language: " + std::string(code));
}

std::string AssetPath(platform::Engine& engine, std::string_view path) {
    const platform::TextTable& texts = engine.Ui().Texts();
    if (texts.IsChinese()) return std::string(path);
    const std::size_t slash = path.rfind('/');
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so "X.txt" becomes "en/X.txt".
    const std::string local = std::string(path.substr(0, slash + 1)) + texts.Language() + "/" +
                              std::string(path.substr(slash + 1));
    return engine.GetAssets().Source().Exists(local) ? local : std::string(path);
}

}  // namespace language
