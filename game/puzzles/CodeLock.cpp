/*
 * Runs a keypad lock stage by stage: StartGame loads the first code and attaches OnButtonPressed
 * to the buttons, and from then on the presses drive it. A press adds a digit to resultString and
 * a star to the screen, then Result compares the input with correctString, moves index on or
 * starts a red flash, and either ends the game or reloads the current stage. The flashing flag and
 * the flashes counter keep an old flash routine from wiping a newer entry off the screen.
 */
#include "game/puzzles/CodeLock.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/comfort/GameSettings.h"
#include "game/core/Globals.h"
#include "game/puzzles/PuzzleGameData.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/TextTable.h"

namespace Corvane::Latchwork {

void CodeLock::Describe(platform::TypeBuilder<CodeLock>& t) {
    t.Field("buttons", &CodeLock::buttons);
    t.Field("screenText", &CodeLock::screenText);
    t.Field("hintText", &CodeLock::hintText);
    t.Field("placesText", &CodeLock::placesText);
    t.Field("wrongSound", &CodeLock::wrongSound);
    t.Field("answers", &CodeLock::answers);
    t.Field("hints", &CodeLock::hints);
    t.Field("OnFinish", &CodeLock::OnFinish);
    t.Field("solvedSound", &CodeLock::solvedSound);
    t.Field("gameData", &CodeLock::gameData);
    t.Method("StopInput", &CodeLock::StopInput);
    t.Check([](const CodeLock& lock, platform::LoadContext& ctx) {
        if (!lock.screenText) ctx.Fail("no screenText");
        if (!lock.hintText) ctx.Fail("no hintText");
        if (!lock.GameData()) ctx.Fail("no gameData");
        if (lock.answers.empty()) ctx.Fail("answers is empty: the lock has no code");
        for (std::size_t i = 0; i < lock.answers.size(); ++i) {
            const std::string& code = lock.answers[i];
            if (code.empty() ||
                !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
                ctx.Fail("answers[" + std::to_string(i) + "] \"" + code +
                         "\" must be one or more digits");
        }
        // Codes and hints are paired by index. With 2 codes and 1 hint, the second stage would go
        // on showing the first stage's hint; surplus hints are simply not reached.
        if (lock.hints.size() < lock.answers.size())
            ctx.Fail("hints has " + std::to_string(lock.hints.size()) + " entries for " +
                     std::to_string(lock.answers.size()) + " codes");
        for (std::size_t i = 0; i < lock.buttons.size(); ++i) {
            // With a 3-digit code, a button of value 12 pressed after two digits would take the
            // input from length 2 to 4, so Result would see neither a match nor a full entry and
            // the input would never be cleared. AuthoredValue is read because ObjectValue is not
            // filled until the piece's Start.
            const int value = lock.buttons[i]->AuthoredValue();
            // Each press must add exactly one digit, or the input skips the code's length.
            if (value < 0 || value > 9)
                ctx.Fail("buttons[" + std::to_string(i) + "] \"" +
                         lock.buttons[i]->Object().Path() + "\" has value " +
                         std::to_string(value) + "; a button is one digit, 0 to 9");
        }
    });
}

namespace {

// One "_" per digit of the code, spaced: "_ _ _ _".
std::string Places(std::size_t digits) {
    std::string places;
    for (std::size_t i = 0; i < digits; ++i) places += i ? " _" : "_";
    return places;
}

constexpr double WrongFlashSeconds = 0.5;
constexpr platform::Color WrongColor{0.95f, 0.35f, 0.3f, 1};

}  // namespace

void CodeLock::StartGame() {
    index = 0;
    // Taken before a flash can turn the text red, since EndFlash puts this colour back.
    if (screenText) screenColor = screenText->color;
    if (hintText && !hints.empty()) hintText->SetText(hints.front());
    resultString.clear();
    if (!answers.empty()) {
        correctString = answers.front();
        correctStringLength = static_cast<int>(correctString.size());
    }
    if (placesText) placesText->SetText(Places(correctString.size()));
    for (const auto& button : buttons)
        if (button) AttachToPiece(*button, &CodeLock::OnButtonPressed);
}

void CodeLock::OnButtonPressed(InteractableObject& button) {
    if (inputStopped) return;
    if (flashing) EndFlash();  // the next entry starts on a clean screen
    const std::string digit = std::to_string(button.ObjectValue());
    platform::Log::Write("Button " + digit + " is pressed");
    resultString += digit;
    // The star is appended to whatever the screen shows, so a flash must have ended by now or its
    // text would stay in front of the stars.
    if (screenText) screenText->SetText(screenText->GetText() + "*");
    ::SoundManager::PlaySound(Globals::sound_keypress);
    Result();
}

void CodeLock::Result() {
    auto clearInput = [this] {
        resultString.clear();
        if (screenText) screenText->SetText("");
    };
    // The input is judged after each digit, but a wrong one is rejected only at full length. For
    // the code 123, the inputs 1 and 12 fall through both branches; 123 then advances the stage,
    // while 124 is cleared and flashes.
    if (resultString == correctString) {
        ++index;
        clearInput();
        platform::Log::Write("Correct!");
    } else if (static_cast<int>(resultString.size()) == correctStringLength) {
        platform::Log::Write("Wrong!");
        clearInput();
        // Said, not only cleared: the screen flashes and the wrong-code sound plays.
        if (!wrongSound.empty()) ::SoundManager::PlaySound(wrongSound);
        if (flashing) EndFlash();
        StartRoutine(FlashWrong());
    }
    // Index counts the solved stages, so with 2 codes the lock opens when it reaches 2. It stays
    // there, and a later press that is still accepted would end the game again; a callback on
    // OnFinish can call StopInput to prevent that.
    if (index >= static_cast<int>(answers.size())) {
        EndGame();
        return;
    }
    // Also runs after partial and wrong entries, where it sets the same stage again. It leaves
    // screenText alone, so the stars or the flash remain visible.
    LoadStage();
}

void CodeLock::LoadStage() {
    if (index < 0 || index >= static_cast<int>(answers.size())) return;
    correctString = answers[index];
    correctStringLength = static_cast<int>(correctString.size());
    if (hintText && index < static_cast<int>(hints.size())) hintText->SetText(hints[index]);
    if (placesText) placesText->SetText(Places(correctString.size()));
}

platform::StepRoutine CodeLock::FlashWrong() {
    flashing = true;
    // Numbers this flash so that the routine can tell after its wait whether it is still the
    // latest. If a press ends flash 1 and a second wrong entry starts flash 2 within the half
    // second, routine 1 wakes with 1 against 2 and leaves the screen alone.
    const int flash = ++flashes;
    if (screenText) {
        screenText->color = WrongColor;
        screenText->SetText(platform::ShownText("错误"));
    }
    // With less motion 错误 stays until the next press instead of blinking off.
    if (GameSettings::LessMotion()) co_return;
    co_await platform::WaitForSeconds{WrongFlashSeconds};
    // If a press has already ended the flash, flashing is false and the stars typed since then are
    // kept.
    if (flashing && flash == flashes) EndFlash();
}

void CodeLock::EndFlash() {
    flashing = false;
    if (!screenText) return;
    screenText->color = screenColor;
    screenText->SetText("");
}

void CodeLock::EndGame() {
    if (hintText) hintText->SetText("");
    if (placesText) placesText->SetText("");
    if (screenText) screenText->SetText(platform::ShownText("正确 Opened!"));
    PlaySolvedSounds();
    CallGamePass();
    // Raised last, so the callbacks run after the final text is set and CallGamePass has been
    // made.
    OnFinish.Invoke();
}

}  // namespace Corvane::Latchwork
