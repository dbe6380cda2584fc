#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/objects/Interactive.h"
#include "game/story/DialogueProfile.h"
#include "game/story/DialogueSpeakers.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StepRoutine.h"
#include "platform/data/TextAsset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/Sprite.h"
#include "platform/world/SpriteRenderer.h"

class ObjectManager;

// The typewriter conversation that every DialogNN class plays: it reads its
// dialogue file once, shows one line per tap with the speaker's portrait, types
// each line out and, when the file is used up, performs the class's ending.
// The classes differ only in their DialogueProfile and in their base: a plain
// component or an Interactive object.
//
// Reads the pointer itself: a tap anywhere advances. The panel should carry a
// full-screen pointer catcher so that the same tap does not reach the room.
template <class Base>
class Dialogue : public Base {
public:
    static constexpr bool IsInteractive = std::is_base_of_v<Interactive, Base>;

    // Subscribed to AfterSceneLoadedEvent while active; acts only for a class
    // that declares DialogueLogic: once done, that object stays hidden. Does
    // nothing for a plain component (no constraint: clang 14, the browser
    // build's compiler, instantiates constrained members regardless).
    void OnAfterSceneLoadedEvent();

    // UI组件
    platform::Ref<platform::Image> headImage;
    platform::Ref<platform::Text> textLabel;
    platform::Ref<platform::Text> nameLabel;        // the speaker's name beside the portrait
    platform::Ref<platform::SceneObject> nextMark;  // shown while a tap would go on
    // 文本文件
    platform::TextAssetRef textFile;
    int index = 0;
    float textSpeed = 0;
    // 头像
    platform::SpriteRef headPlayer;
    platform::SpriteRef headNPC;
    platform::SpriteRef headNPC2;
    platform::SpriteRef headNPC3;
    std::shared_ptr<const DialogueSpeakers> speakers;
    platform::Ref<platform::SceneObject> DialogueUI;
    platform::Ref<platform::SceneObject> DialogueLogic;
    platform::Ref<platform::SpriteRenderer> render;
    platform::SpriteRef newsprite;
    platform::SpriteRef newsprite2;

    const DialogueProfile& Profile() const { return *profile; }
    const std::vector<std::string>& TextList() const { return textList; }
    bool TextFinished() const { return textFinished; }
    bool IsTyping() const { return isTyping; }
    // True once a long press has started finishing the talk.
    bool Skipping() const { return skipping; }
    static constexpr double SkipHoldSeconds = 0.5;

    // The fields of a dialogue class, under the editor's headings, as its
    // profile declares them. Called from each class's Describe.
    template <class T>
    static void DescribeFields(platform::TypeBuilder<T>& t, const DialogueProfile& profile);

protected:
    explicit Dialogue(const DialogueProfile& kind) : profile(&kind) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void GetTextFromFile(const platform::TextAssetRef& file);
    // The language changed: the lines again, and the current one restarts.
    void ShowInLanguage();
    platform::StepRoutine setTextUI();
    void ShowText(std::string_view text);
    void ShowSpeaker(char letter);
    void ShowNextMark(bool shown);
    void EndDialogue();
    void ChangePicture();
    // The object-state manager when this talk remembers its end, else null.
    ObjectManager* EndMemory();

    const DialogueProfile* profile;
    bool textFinished = false;
    bool isTyping = false;
    std::vector<std::string> textList;
    bool skipping = false;
    double holdSeconds = 0;
    bool running = false;       // started and not ended or hidden
    int lineStart = 0;          // the entry the line under way started at (its marker)
    bool lineLogged = false;    // the line under way is in the 记录 already
    std::uint32_t textsIn = 0;  // the text table's version the lines were read in
};

extern template class Dialogue<platform::Component>;
extern template class Dialogue<Interactive>;

// The heading groups follow the editor's: "UI组件", "文本文件", "头像".
template <class Base>
template <class T>
void Dialogue<Base>::DescribeFields(platform::TypeBuilder<T>& t, const DialogueProfile& p) {
    if constexpr (IsInteractive) t.template Base<Interactive>();
    t.Group("UI组件");
    t.Field("headImage", &Dialogue::headImage);
    t.Field("textLabel", &Dialogue::textLabel);
    t.Field("nameLabel", &Dialogue::nameLabel);
    t.Field("nextMark", &Dialogue::nextMark);
    t.Group("文本文件");
    t.Field("textFile", &Dialogue::textFile);
    t.Field("index", &Dialogue::index);
    t.Field("textSpeed", &Dialogue::textSpeed);
    t.Group("头像");
    t.Field("headPlayer", &Dialogue::headPlayer);
    t.Field("headNPC", &Dialogue::headNPC);
    if (p.markers.find('C') != std::string_view::npos) t.Field("headNPC2", &Dialogue::headNPC2);
    if (p.markers.find('D') != std::string_view::npos) t.Field("headNPC3", &Dialogue::headNPC3);
    t.Field("speakers", &Dialogue::speakers);
    t.Field("DialogueUI", &Dialogue::DialogueUI);
    if (p.hidesLogicWhenDone) t.Field("DialogueLogic", &Dialogue::DialogueLogic);
    if (p.firstPictureAt >= 0) {
        t.Field("render", &Dialogue::render);
        t.Field("newsprite", &Dialogue::newsprite);
    }
    if (p.secondPictureAt >= 0) t.Field("newsprite2", &Dialogue::newsprite2);
    t.Check([](const T& d, platform::LoadContext& ctx) {
        if (!d.textFile) ctx.Warn("no textFile: the dialogue has nothing to show");
        if (!d.textLabel) ctx.Warn("no textLabel: the lines are not shown");
        if (!d.DialogueUI) ctx.Warn("no DialogueUI: no panel is hidden at the end");
        if (d.Profile().firstPictureAt >= 0 && !d.render)
            ctx.Warn("no render: the picture does not change");
    });
}
