#pragma once

#include <string>
#include <vector>

#include "game/puzzles/Puzzles.h"
#include "platform/data/CallbackList.h"
#include "platform/ui/Text.h"

namespace Corvane::Latchwork {

// The lock of the four code puzzles: each button press adds the button's digit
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

    std::vector<platform::Ref<InteractableObject>> buttons;
    platform::Ref<platform::Text> screenText;
    platform::Ref<platform::Text> hintText;
    platform::CallbackList OnFinish;

protected:
    CodeLock() = default;

private:
    void OnButtonPressed(InteractableObject& button);
    // The code and hint of the current stage, if there is one.
    void LoadStage();

    std::string answerValue;
    int index = 0;
    std::vector<std::string> answers;
    std::vector<std::string> hints;
    int correctStringLength = 0;
    std::string resultString;
    std::string correctString;
};

}  // namespace Corvane::Latchwork
