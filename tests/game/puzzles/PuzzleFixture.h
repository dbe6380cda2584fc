#pragma once

// Close-up fixtures for the puzzle tests: two rows of tiles under "Board" or
// of digit buttons under "Lock", two labels on a canvas, played in the
// inventory fixture's game (managers, sound, save folder) as its "Bedroom".
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "tests/game/inventory/InventoryFixture.h"

namespace puzzletest {

// Where piece i stands (reference coordinates): on two rows, zigzag, so that
// neighbours differ in both x and y and a swap must move a tile both ways.
inline platform::Vector2 PieceAt(int i) {
    return {200.0f + 160.0f * static_cast<float>(i), 330.0f + 150.0f * static_cast<float>(i % 2)};
}

inline std::string Piece(const std::string& type, const std::string& name, int i, int value) {
    platform::Vector2 at = PieceAt(i);
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + R"(], "components": [
        { "type": "BoxCollider2D", "size": [140, 140] },
        { "type": ")" +
           type + R"(", "value": )" + std::to_string(value) + " } ] }";
}

// Two labels away from the pieces: "Canvas/<first>" and "Canvas/Hint" (text "提示").
inline std::string Labels(const std::string& first, bool firstShown, const std::string& firstText) {
    return R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": ")" +
           first + R"(", "active": )" + (firstShown ? "true" : "false") +
           R"(, "position": [960, 80], "components": [
            { "type": "UiRect", "size": [400, 60], "raycastTarget": false }, { "type": "Text", "text": ")" +
           firstText + R"(" } ] },
        { "name": "Hint", "position": [960, 160], "components": [
            { "type": "UiRect", "size": [400, 60], "raycastTarget": false }, { "type": "Text", "text": "提示" } ] } ] })";
}

// A board of `type` with tiles Tile0... valued `values` and the solution
// `correct`; `extra` adds fields to the board component ("gameData" included).
inline std::string Board(const std::string& type, const std::vector<int>& values,
                         const std::string& correct, const std::string& extra) {
    std::string tiles, list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = "Tile" + std::to_string(i);
        tiles +=
            (i ? ", " : "") + Piece("PositionController", name, static_cast<int>(i), values[i]);
        list += std::string(i ? ", " : "") + "\"Board/" + name + "\"";
    }
    return R"({ "name": "Board", "components": [ { "type": ")" + type + R"(", "tiles": [ )" + list +
           R"( ], "unlockText": "Canvas/Unlock", "hintText": "Canvas/Hint", "correctString": ")" +
           correct +
           R"(", "OnFinish": [ { "object": "Reward", "component": "SceneObject", "method": "SetActive", "arg": true } ])" +
           extra + R"( } ], "children": [ )" + tiles + R"( ] },
      { "name": "Reward", "active": false }, )" +
           Labels("Unlock", false, "开了");
}

// A lock of `type` with buttons B0...B9 valued 0...9 (or `values`), the codes and hints.
inline std::string Lock(const std::string& type, const std::string& answers,
                        const std::string& hints, const std::string& extra,
                        std::vector<int> values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    std::string buttons, list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = "B" + std::to_string(i);
        buttons += (i ? ", " : "") +
                   Piece("SequencialInputController", name, static_cast<int>(i), values[i]);
        list += std::string(i ? ", " : "") + "\"Lock/" + name + "\"";
    }
    return R"({ "name": "Lock", "components": [ { "type": ")" + type + R"(", "buttons": [ )" +
           list + R"( ], "screenText": "Canvas/Screen", "hintText": "Canvas/Hint", "answers": )" +
           answers + R"(, "hints": )" + hints +
           R"(, "OnFinish": [ { "object": "Reward", "component": "SceneObject", "method": "SetActive", "arg": true } ])" +
           extra + R"( } ], "children": [ )" + buttons + R"( ] },
      { "name": "Reward", "active": false }, )" +
           Labels("Screen", true, "密码 ");
}

// The inventory fixture's game with the puzzle sounds and one asset of each kind
// (data/<type>.json, the plain PuzzleGameData too),
// all naming the game "Flower_main".
struct Game : invtest::Game {
    Game() {
        for (const char* clip : {"Music/SE/sound_puzzlepress.wav", "Music/SE/sound_keypress.wav",
                                 "Music/SE/sound_combine.wav", "Music/SE/sound_glass.wav",
                                 "Music/SE/sound_electric.wav"})
            assets.Write(clip, "clip");
        for (const char* type : {"PuzzleGameData", "GameBox_SQ", "GameColor_SQ", "GameClocklock_SQ",
                                 "GameGlass_SQ", "GameSnake_SQ", "GameSuit_SQ", "GameBookS_SQ"})
            assets.Write(
                std::string("data/") + type + ".json",
                std::string(R"({ "type": ")") + type + R"(", "gameName": "Flower_main" })");
    }
    // Plays a new game into a bedroom made of `objects`.
    void Play(const std::string& objects) {
        Rooms(objects, "");
        StartInBedroom();
    }
    void TapPiece(int i) { TapAndSettle(PieceAt(i)); }
    std::string Label(const std::string& path) { return Get<platform::Text>(path)->GetText(); }
    bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
};

}  // namespace puzzletest
