#include "game/story/Dialogue.h"

#include "game/audio/SoundManager.h"
#include "game/comfort/DialogueLog.h"
#include "game/comfort/GameSettings.h"
#include "game/comfort/Language.h"
#include "game/comfort/TapUse.h"
#include "game/core/EventHandler.h"
#include "game/core/Globals.h"
#include "game/flow/SetManager.h"
#include "game/flow/TransitionManager.h"
#include "game/objects/ObjectManager.h"
#include "game/story/DialogueText.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

template <class Base>
void Dialogue<Base>::OnAfterSceneLoadedEvent() {
    // ObjectManager subscribed first and has put isDone back by now.
    if constexpr (IsInteractive) {
        if (profile->hidesLogicWhenDone && this->isDone && DialogueLogic)
            DialogueLogic->SetActive(false);
    }
}

template <class Base>
void Dialogue<Base>::Awake() {
    Base::Awake();
    GetTextFromFile(textFile);
}

template <class Base>
void Dialogue<Base>::OnEnable() {
    Base::OnEnable();
    if constexpr (IsInteractive)
        EventHandler::AfterSceneLoadedEvent.Subscribe(static_cast<Dialogue*>(this),
                                                      &Dialogue::OnAfterSceneLoadedEvent);
    if (ObjectManager* memory = EndMemory(); memory && memory->TalkEnded(this->Object().Name())) {
        // Ended before: no panel, no line, no sound; only the state it left.
        if (!profile->raisesGamePlay) EventHandler::CallGameStateChangeEvent(GameState::Pause);
        this->Object().SetActive(false);
        return;
    }
    running = true;
    // A dialogue activated by a script brings its panel with it.
    if (DialogueUI) DialogueUI->SetActive(true);
    index = 0;
    textFinished = true;
    skipping = false;
    holdSeconds = 0;
    dialoguelog::Begin();
    this->StartRoutine(setTextUI());
    if (profile->pausesOnStart) EventHandler::CallGameStateChangeEvent(GameState::Pause);
    if (!profile->startSound.empty()) SoundManager::PlaySound(profile->startSound);
    if (!profile->startMusic.empty()) SoundManager::PlayBGM(profile->startMusic);
}

template <class Base>
void Dialogue<Base>::OnDisable() {
    // Hidden while it runs (a script, a parent): the panel it showed goes with it.
    if (running) {
        dialoguelog::End();
        if (DialogueUI) DialogueUI->SetActive(false);
    }
    running = false;
    if constexpr (IsInteractive)
        EventHandler::AfterSceneLoadedEvent.Unsubscribe(static_cast<Dialogue*>(this),
                                                        &Dialogue::OnAfterSceneLoadedEvent);
    Base::OnDisable();
}

template <class Base>
void Dialogue<Base>::GetTextFromFile(const platform::TextAssetRef& file) {
    platform::Engine& engine = this->GetEngine();
    textList.clear();
    textsIn = engine.Ui().Texts().Version();
    if (!file) return;
    // The file of the language shown (dialogue/en/...), with the same entries.
    platform::TextAssetRef shown = file;
    const std::string path = language::AssetPath(engine, file->path);
    if (path != file->path)
        if (platform::TextAssetRef local = engine.GetAssets().LoadText(path)) shown = local;
    textList = DialogueText::SplitEntries(shown->text);
}

template <class Base>
void Dialogue<Base>::ShowInLanguage() {
    GetTextFromFile(textFile);
    if (!running) return;
    // The line under way starts again, from its speaker, in the new language.
    if (lineLogged) dialoguelog::DropLast();
    this->StopAllRoutines();
    index = lineStart;
    this->StartRoutine(setTextUI());
}

template <class Base>
platform::StepRoutine Dialogue<Base>::setTextUI() {
    textFinished = false;
    lineStart = index;
    lineLogged = false;
    ShowNextMark(false);
    ShowText("");
    auto inList = [this] {
        return index >= 0 && static_cast<std::size_t>(index) < textList.size();
    };
    if (inList()) {
        if (auto marker = DialogueText::MarkerIndex(textList[index], profile->markers)) {
            ShowSpeaker(profile->markers[*marker]);
            ++index;
        }
    }
    // A marker as the last entry leaves no line: nothing to show, the next tap ends.
    if (!inList()) {
        textFinished = true;
        ShowNextMark(true);
        co_return;
    }
    const std::string line = textList[index];
    // The player's text speed scales the file's; instant, less motion or skipping
    // shows the whole line.
    const float speed = textSpeed * GameSettings::TextSpeedScale();
    const bool typed = !GameSettings::InstantText() && !GameSettings::LessMotion() && !skipping;
    for (std::size_t prefix : DialogueText::TypingSteps(line)) {
        if (!isTyping || !typed) break;
        ShowText(std::string_view(line).substr(0, prefix));
        // Without a positive speed the line is typed one character per frame.
        if (speed > 0)
            co_await platform::WaitForSeconds{speed};
        else
            co_await platform::NextFrame{};
    }
    SoundManager::PlaySound(Globals::sound_dia);
    ShowText(line);
    dialoguelog::Add(nameLabel ? nameLabel->GetText() : std::string(), line);
    lineLogged = true;
    textFinished = true;
    isTyping = true;
    ++index;
    ShowNextMark(true);
}

template <class Base>
void Dialogue<Base>::ShowText(std::string_view text) {
    if (textLabel) textLabel->SetText(DialogueText::Shown(text));
}

template <class Base>
void Dialogue<Base>::ShowSpeaker(char letter) {
    const platform::SpriteRef* portraits[] = {&headPlayer, &headNPC, &headNPC2, &headNPC3};
    if (headImage) headImage->sprite = *portraits[letter - 'A'];
    if (nameLabel && speakers) nameLabel->SetText(speakers->NameOf(letter));
}

template <class Base>
void Dialogue<Base>::ShowNextMark(bool shown) {
    if (nextMark) nextMark->SetActive(shown);
}

template <class Base>
void Dialogue<Base>::Update() {
    Base::Update();
    if (textsIn != this->GetEngine().Ui().Texts().Version()) ShowInLanguage();
    // The 记录 panel or the settings, or their buttons, have the pointer: the
    // talk waits where it is.
    if (dialoguelog::HoldsTaps() || SetManager::HoldsTaps()) return;
    const platform::Input& input = this->GetEngine().GetInput();
    if (tapuse::Taken(input)) return;  // a control's tap (跳过, 关闭) is not the talk's
    // Holding the pointer down on the panel finishes the talk line by line, one a frame.
    if (input.PointerWentDown()) holdSeconds = 0;
    if (input.PointerHeld()) {
        holdSeconds += this->GetEngine().DeltaTime();
        if (holdSeconds >= SkipHoldSeconds) skipping = true;
    }
    const bool tap = input.PointerWentDown() || skipping;
    if (tap && index >= 0 && static_cast<std::size_t>(index) >= textList.size()) {
        EndDialogue();
        return;
    }
    if (tap) {
        if (textFinished) {
            this->StartRoutine(setTextUI());
            EventHandler::CallGameStateChangeEvent(GameState::Pause);
        } else {
            isTyping = false;  // the rest of the line comes after the wait under way
        }
    }
    if (profile->pictureTest == DialogueProfile::PictureTest::EveryFrame ||
        (tap && profile->pictureTest == DialogueProfile::PictureTest::TapFrames))
        ChangePicture();
}

template <class Base>
void Dialogue<Base>::ChangePicture() {
    if (!render) return;
    if (profile->firstPictureAt >= 0 && index == profile->firstPictureAt)
        render->sprite = newsprite;
    if (profile->secondPictureAt >= 0 && index == profile->secondPictureAt)
        render->sprite = newsprite2;
}

template <class Base>
void Dialogue<Base>::EndDialogue() {
    platform::Engine& engine = this->GetEngine();
    skipping = false;
    holdSeconds = 0;
    if (ObjectManager* memory = EndMemory()) memory->RememberTalkEnded(this->Object().Name());
    // Hiding its own object stops the per-frame handling and the subscription.
    this->Object().SetActive(false);
    if (DialogueUI) DialogueUI->SetActive(false);
    // GamePlay first: transitions are refused while the game is paused.
    if (profile->raisesGamePlay) EventHandler::CallGameStateChangeEvent(GameState::GamePlay);
    if (!profile->endSound.empty()) SoundManager::PlaySound(profile->endSound);
    if constexpr (IsInteractive) this->isDone = true;
    if (!profile->target.empty()) {
        if (TransitionManager* transitions = TransitionManager::Instance()) {
            platform::Scene* activeScene = engine.ActiveScene();
            transitions->Transition(activeScene ? activeScene->Name() : std::string(),
                                    std::string(profile->target));
        }
    }
    if (!profile->music.empty()) SoundManager::PlayBGM(profile->music);
    if (profile->destroysObject) this->Object().Destroy();
}

template <class Base>
ObjectManager* Dialogue<Base>::EndMemory() {
    if (!profile->remembersEnd) return nullptr;
    auto managers = this->GetEngine().template FindAll<ObjectManager>();
    return managers.empty() ? nullptr : managers.front();
}

template class Dialogue<platform::Component>;
template class Dialogue<Interactive>;
