#pragma once

#include <string>
#include <vector>

#include "game/puzzles/Puzzles.h"
#include "platform/core/StepRoutine.h"
#include "platform/data/CallbackList.h"
#include "platform/ui/Text.h"

namespace Corvane::Latchwork {

// A code lock, complete from scene data with any puzzle data asset (the four
// code puzzles are registered names over it): each button press adds the button's digit
// to the input and a "*" to the screen; a lock has stages, each with its code
// and hint, and opens when the code of the last stage is entered.
//
// The loader refuses a lock whose data it cannot support: no codes, an empty
// or non-digit code, fewer hints than codes, or a button whose value is not a
// single digit.
class CodeLock : public Puzzles {
public:
    static void Describe(platform::TypeBuilder<CodeLock>& t);

    const std::string& AnswerValue() const override { return answerValue; }
    void AnswerValue(std::string value) override { answerValue = std::move(value); }
    // The first stage's hint and code, and the press callback on every button.
    void StartGame() override;
    // Judges the input against the current stage's code.
    void Result() override;
    // "正确 Opened!", the sound, the passed game, then OnFinish.
    void EndGame() override;
    // The keypad takes no more presses. For OnFinish: an opened lock acts once.
    void StopInput() { inputStopped = true; }
    bool InputStopped() const { return inputStopped; }
    // The line shown above the keypad for each code in turn.
    const std::vector<std::string>& Hints() const { return hints; }

    std::vector<platform::Ref<InteractableObject>> buttons;
    platform::Ref<platform::Text> screenText;
    platform::Ref<platform::Text> hintText;
    // Shows the current code's places ("_ _ _ _"); may be empty.
    platform::Ref<platform::Text> placesText;
    // Played when an entry is wrong, as the screen flashes; "" none.
    std::string wrongSound;
    platform::CallbackList OnFinish;

private:
    void OnButtonPressed(InteractableObject& button);
    // The code and hint of the current stage, if there is one.
    void LoadStage();
    platform::StepRoutine FlashWrong();
    void EndFlash();

    std::string answerValue;
    int index = 0;
    std::vector<std::string> answers;
    std::vector<std::string> hints;
    int correctStringLength = 0;
    std::string resultString;
    std::string correctString;
    bool inputStopped = false;
    platform::Color screenColor;
    bool flashing = false;
    int flashes = 0;  // the latest flash ends the screen's red, not an older one
};

}  // namespace Corvane::Latchwork
