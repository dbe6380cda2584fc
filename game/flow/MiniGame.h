#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/CallbackList.h"
#include "platform/data/EnumTraits.h"

// The marker of a mini-game in a room. Once its game is passed the marker
// stops taking taps, turns invisible and raises OnGameFinish.
class MiniGame : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<MiniGame>& t);

    void UpdateMiniGameState();

    platform::CallbackList OnGameFinish;
    std::string gameName;
    bool isPass = false;
};

// Kept for the editor data; no component of the game uses these.
enum class GameName : std::int32_t { None = 0, GameClocklock = 1, GameBookS = 2, GameSnake = 3 };

template <>
struct platform::EnumTraits<GameName> {
    static const std::vector<std::pair<std::string_view, GameName>>& Entries() {
        static const std::vector<std::pair<std::string_view, GameName>> entries = {
            {"None", GameName::None},
            {"GameClocklock", GameName::GameClocklock},
            {"GameBookS", GameName::GameBookS},
            {"GameSnake", GameName::GameSnake}};
        return entries;
    }
};

struct GameDetails {
    static void Describe(platform::TypeBuilder<GameDetails>& t);
    GameName gameName = GameName::None;
};

class MiniGame_SQ : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<MiniGame_SQ>& t);
    // The first entry for `gameName`, or nullptr.
    const GameDetails* GetGameDetails(GameName gameName) const;

    std::vector<GameDetails> GameDetailsList;
    std::string gamename;
};
