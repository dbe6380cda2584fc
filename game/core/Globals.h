/*
 * Named constants for the audio paths that callers hand to SoundManager, as in
 * SoundManager::PlayBGM(Globals::BGM_main). Each is a view of a string literal, so it stays valid
 * for the whole run and copying it allocates nothing. The compiler catches a misspelled constant
 * name but not a wrong path inside the quotes.
 */
#pragma once

#include <string_view>

// Resource paths of the music (Music/BGM/) and sound effects (Music/SE/).
// Every effect is played at volume 1.0.
class Globals {
public:
    // Started by GameManager::Start and again by Menu::GoBackToMenu, once the way back has been
    // accepted.
    static constexpr std::string_view BGM_main = "Music/BGM/bgm_ChillPianoPiece";
    // Menu::ContinueGame starts this one whichever room the save names.
    static constexpr std::string_view BGM_S01 = "Music/BGM/bgm_scene01bedroom";
    static constexpr std::string_view BGM_S02 = "Music/BGM/bgm_scene02core";
    static constexpr std::string_view BGM_S03 = "Music/BGM/bgm_scene03expi";
    static constexpr std::string_view BGM_S04 = "Music/BGM/bgm_scene04search";
    static constexpr std::string_view sound_Click = "Music/SE/sound_Click";
    static constexpr std::string_view sound_combine = "Music/SE/sound_combine";
    static constexpr std::string_view sound_draw = "Music/SE/sound_draw";
    static constexpr std::string_view sound_drinkwater = "Music/SE/sound_drinkwater";
    static constexpr std::string_view sound_electric = "Music/SE/sound_electric";
    static constexpr std::string_view sound_firelose = "Music/SE/sound_firelose";
    static constexpr std::string_view sound_glass = "Music/SE/sound_glass";
    static constexpr std::string_view sound_opendoor = "Music/SE/sound_opendoor";
    static constexpr std::string_view sound_pickup = "Music/SE/sound_pickup";
    // Menu plays this for starting a new game, continuing and going back to the menu.
    static constexpr std::string_view sound_putin = "Music/SE/sound_putin";
    static constexpr std::string_view sound_stepcastle = "Music/SE/sound_stepcastle";
    static constexpr std::string_view sound_Trans = "Music/SE/sound_Trans";
    static constexpr std::string_view sound_TurningKey = "Music/SE/sound_TurningKey";
    static constexpr std::string_view sound_unlock = "Music/SE/sound_unlock";
    static constexpr std::string_view sound_use_item = "Music/SE/sound_use_item";
    static constexpr std::string_view sound_keypress = "Music/SE/sound_keypress";
    static constexpr std::string_view sound_puzzlepress = "Music/SE/sound_puzzlepress";
    static constexpr std::string_view sound_gunfire = "Music/SE/sound_gunfire";
    static constexpr std::string_view sound_dia = "Music/SE/sound_dia";
};
