// Every text in its box, in every language and both text sizes, at a phone's
// 960x432 and at 1920x1080: the texts of the scenes where they stand, and the texts the code
// puts in a box (hints, names, remarks, lock lines, settings values, notices,
// each conversation's lines and speakers) in the box it puts them in, laid out
// as the game draws them (platform/sdl/SdlTextLayout.h): Chinese wrapped per
// character by SDL_ttf, Latin at spaces with no word cut, either made smaller
// only as far as it may be. A text fails when its block is wider or taller
// than its box even so.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "app/Registration.h"
#include "game/comfort/DialogueLog.h"
#include "game/comfort/GameSettings.h"
#include "game/comfort/HintButton.h"
#include "game/comfort/Hotspots.h"
#include "game/comfort/Language.h"
#include "game/comfort/LargeText.h"
#include "game/comfort/TapLabel.h"
#include "game/comfort/WrongTry.h"
#include "game/core/StoryScenes.h"
#include "game/inventory/ItemName.h"
#include "game/inventory/ItemTooltip.h"
#include "game/puzzles/CodeLock.h"
#include "game/save/SaveLoadManager.h"
#include "game/story/Dialogue.h"
#include "game/story/DialogueText.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlTextLayout.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::SceneObject;
using platform::Text;

// Builds the name a failure prints, such as scene:root/child/leaf. Each parent's name goes in
// front of the path so far, so the loop may start at the leaf and stop at the root, whose parent
// is null.
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return object.OwnerScene().Name() + ":" + path;
}

// Opened once per font and set to each size in turn.
class Fonts {
public:
    Fonts() {
        // SDL_ttf keeps its state for the whole process and both tests make a Fonts, so it is
        // started only if it is not running yet. The destructor closes the fonts and leaves the
        // library running.
        if (!TTF_WasInit()) TTF_Init();
        const std::string assets = ASSETS_DIR;
        // The 20 is only a starting size, since At sets the wanted one before a font is used. A
        // font that cannot be opened is null here, and both tests stop on that before they
        // measure.
        chinese = TTF_OpenFont((assets + "/fonts/NotoSansCJKsc-Subset.otf").c_str(), 20);
        latin = TTF_OpenFont((assets + "/fonts/NotoSans-Subset.ttf").c_str(), 20);
    }
    ~Fonts() {
        if (chinese) TTF_CloseFont(chinese);
        if (latin) TTF_CloseFont(latin);
    }
    // The pointers are owned and closed in the destructor, so a copy would close the same fonts a
    // second time.
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    // Changes the one shared font in place and returns the same pointer, so a result holds its
    // size only until the next call for that font. Two sizes of one font cannot be used side by
    // side. Null tells the fitting code that the size could not be set.
    TTF_Font* At(TTF_Font* font, int size) {
        return TTF_SetFontSize(font, size) == 0 ? font : nullptr;
    }
    TTF_Font* chinese = nullptr;
    TTF_Font* latin = nullptr;
};

// All four values are in pixels of the window, not in the reference units the scenes are written
// in. A smallestSize of 0 means that the Text names no smaller size.
struct Box {
    int width = 0, height = 0, pixelSize = 0, smallestSize = 0;
};

// The box and the font size a Text is drawn with in the window.
Box BoxOf(platform::Engine& engine, const Text& text) {
    const SceneObject& object = text.Object();
    const platform::Input& input = engine.GetInput();
    const auto* rect = object.GetComponent<platform::UiRect>();
    // A Text with no UiRect beside it is measured against a box of 400x100 reference units at the
    // origin.
    const platform::Rect r = rect ? rect->ScreenRect() : platform::Rect{0, 0, 400, 100};
    // Two corners are converted rather than a width and a height, because the conversion is for
    // points: an offset of the picture in the window is in both corners and drops out when they
    // are subtracted.
    const platform::Vector2 a = input.ReferenceToScreen({r.x, r.y});
    const platform::Vector2 b = input.ReferenceToScreen({r.x + r.width, r.y + r.height});
    const float placement = platform::UiAnchor::PlacementOf(object).scale;
    // As UiSystem scales the sizes for the anchor, then the renderer for the window.
    auto pixels = [&](int size) {
        // The two roundings must stay apart and in this order to reach the drawn size. Size 24
        // with a placement of 1.1 gives 26.4, rounded to 26, and a window scale of 0.4 makes that
        // 10.4, so 10 px. Rounding once at the end would give 10.56, so 11 px. The lower bound of
        // 1 keeps a very small scale from asking for a font of size 0.
        const long placed = std::lround(static_cast<float>(size) * placement);
        return std::max(1,
                        static_cast<int>(std::lround(static_cast<float>(placed) * input.Scale())));
    };
    // Each edge is rounded before the subtraction, so the box spans whole pixels between its real
    // edges. Edges at 10.4 and 20.6 give 21 - 10 = 11, where rounding the difference of 10.2 would
    // give 10.
    return {static_cast<int>(std::lround(b.x) - std::lround(a.x)),
            static_cast<int>(std::lround(b.y) - std::lround(a.y)), pixels(text.fontSize),
            text.smallestSize > 0 ? pixels(text.smallestSize) : 0};
}

// Why the text does not fit its box, or empty.
std::string Misfit(Fonts& fonts, const std::string& shown, const Box& box, bool latin) {
    // Both branches hand the fitting function a callback instead of a font, so that it can ask for
    // the text at one size after another. The size in the message is the one the fit ended with,
    // which may be smaller than the size in the box.
    if (latin) {
        const platform::TextFit fit =
            platform::FitLatinText([&](int size) { return fonts.At(fonts.latin, size); }, shown,
                                   box.pixelSize, box.smallestSize, box.width, box.height);
        if (fit.fits) return {};
        return "needs " + std::to_string(fit.width) + "x" + std::to_string(fit.height) + " at " +
               std::to_string(fit.pixelSize) + " px";
    }
    const platform::WrappedText fit =
        platform::FitWrappedText([&](int size) { return fonts.At(fonts.chinese, size); }, shown,
                                 box.pixelSize, box.smallestSize, box.width, box.height);
    // This has to come before the message below, which reads the width from the surface.
    if (!fit.surface) return "cannot be drawn";
    if (fit.fits) return {};
    return "needs " + std::to_string(fit.surface->w) + "x" + std::to_string(fit.height) + " at " +
           std::to_string(fit.pixelSize) + " px";
}

// What the code puts into each Text, in the language shown now, by the component
// that does it; a Text of a scene shows its own text too.
void AddShown(platform::Engine& engine, SceneObject& object,
              std::map<const Text*, std::vector<std::string>>& shown) {
    const platform::TextTable& texts = engine.Ui().Texts();
    // For strings in the source language: they are translated here, in the language in use at the
    // time of the call. A reference that leads to no Text is skipped. Several components may write
    // to one Text, and their strings gather under the same key.
    auto add = [&](const platform::Ref<Text>& ref, const std::string& chinese) {
        if (Text* text = ref.Get()) shown[text].push_back(texts.Translate(chinese));
    };
    // For strings that are already as the player sees them, put together by Format or read from a
    // file of the current language, so they are not looked up again.
    auto addShown = [&](const platform::Ref<Text>& ref, const std::string& text) {
        if (Text* t = ref.Get()) shown[t].push_back(text);
    };
    // The scene's own text is translated with the Text's context, which the strings added by the
    // components below do not have.
    if (auto* text = object.GetComponent<Text>(); text && !text->text.empty())
        shown[text].push_back(texts.Translate(text->text, text->context));
    std::string error;
    if (auto* hint = object.GetComponent<HintButton>(); hint && hint->hints) {
        add(hint->hintText, "这里好像没有别的事要做了。");
        // Hints of every room and step are taken, whatever the progress. The fixed 3/3 fills the
        // counter, and the hint is translated before it goes into the pattern, so counter and hint
        // are measured as one text.
        for (const auto& room : hint->hints->rooms)
            for (const auto& step : room.steps)
                for (const auto& line : step.hints)
                    addShown(hint->hintText,
                             texts.Format("提示 {0}/{1}：{2}", {"3", "3", texts.Translate(line)}));
    }
    if (auto* label = object.GetComponent<TapLabel>(); label && label->names) {
        for (const auto& room : label->names->rooms)
            for (const auto& l : room.labels) add(label->labelText, l.name);
        // The label can show an item's name as well as a room's label. Going through the enum's
        // entries brings in a new item without a change here; None is skipped because it stands
        // for no item.
        for (const auto& [name, item] : platform::EnumTraits<ItemName>::Entries())
            if (item != ItemName::None) add(label->labelText, std::string(ItemDisplayName(item)));
    }
    if (auto* tooltip = object.GetComponent<ItemTooltip>())
        for (const auto& [name, item] : platform::EnumTraits<ItemName>::Entries())
            if (item != ItemName::None)
                add(tooltip->itemNameText, std::string(ItemDisplayName(item)));
    // The three kinds of remark all end up in the same Text, so each is measured against the same
    // box.
    if (auto* wrong = object.GetComponent<WrongTry>(); wrong && wrong->lines) {
        for (const auto& l : wrong->lines->wrongItem) add(wrong->remarkText, l);
        for (const auto& l : wrong->lines->locked) add(wrong->remarkText, l);
        for (const auto& n : wrong->lines->nearMisses) add(wrong->remarkText, n.line);
    }
    if (auto* lock = object.GetComponent<Corvane::Latchwork::CodeLock>()) {
        for (const auto& h : lock->Hints()) add(lock->hintText, h);
        add(lock->screenText, "错误");
        add(lock->screenText, "正确 Opened!");
    }
    if (auto* settings = object.GetComponent<GameSettings>()) {
        for (const auto& n : GameSettings::TextSpeedNames()) add(settings->speedText, n);
        // Three switches share these names, but each has a Text of its own, so each name is
        // measured in all three boxes.
        for (const auto& n : settings->onOffNames)
            for (auto* ref :
                 {&settings->tappableText, &settings->tapToNameText, &settings->lessMotionText})
                add(*ref, n);
        for (const auto& n : settings->textSizeNames) add(settings->textSizeText, n);
        for (const auto& l : language::All()) add(settings->languageText, l.name);
    }
    // The reasons are spelled out here and used as keys for the translation. A reason that is
    // added or reworded in the game has to be changed here too, or it is not measured.
    if (auto* save = object.GetComponent<SaveLoadManager>())
        for (const char* reason : {"没有可写的存档文件夹", "存储空间已满", "存档文件夹无法写入"})
            addShown(save->failedNoticeText,
                     texts.Format("进度未能保存：{0}", {texts.Translate(reason)}));
    if (auto* backlog = object.GetComponent<DialogueBacklog>())
        add(backlog->linesText, "还没有对话。");
    // A generic lambda, because the two Dialogue types asked for below are separate classes with
    // the same members. An object without the component passes null and adds nothing.
    auto talk = [&](auto* d) {
        if (!d || !d->textFile) return;
        const std::string path = language::AssetPath(engine, d->textFile->path);
        auto file = engine.GetAssets().LoadText(path);
        // A file that cannot be loaded counts as an empty string and so adds no lines.
        for (const auto& entry : DialogueText::SplitEntries(file ? file->text : std::string())) {
            // An entry is either a speaker's mark or a line. For the mark B the index is 1, and
            // 'A' + 1 gives back 'B', whose name goes to the name label. A mark without a speaker
            // table is dropped, not measured as a line.
            const auto marker = DialogueText::MarkerIndex(entry, "ABCD");
            if (marker && d->speakers)
                add(d->nameLabel, d->speakers->NameOf(static_cast<char>('A' + *marker)));
            else if (!marker && !entry.empty())
                addShown(d->textLabel, DialogueText::Shown(entry));
        }
    };
    talk(object.GetComponent<Dialogue<platform::Component>>());
    talk(object.GetComponent<Dialogue<Interactive>>());
    // Children are visited whether they are active or not, so a panel that starts hidden has its
    // texts measured too.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) AddShown(engine, *object.Child(i), shown);
}

// The passes are nested: window size, then text size, then language. All story scenes stay loaded
// beside Persistent, so one walk over the open scenes gathers every string before any is measured.
TEST(TextFit, EveryTextFitsItsBoxInEveryLanguageOnAPhoneAndOnADesktop) {
    Fonts fonts;
    ASSERT_TRUE(fonts.chinese && fonts.latin) << TTF_GetError();
    int measured = 0;
    for (const auto& [width, height] : {std::pair{960, 432}, std::pair{1920, 1080}}) {
        // A new folder and a new game for each window size, so no setting kept by the first pass
        // can reach the second.
        testsupport::TempFolder folder("fit");
        platform::HeadlessGame game({ASSETS_DIR, folder.Path(), 1.0 / 60});
        platform::Engine& engine = game.GetEngine();
        // Scene files name their components by type, so the types must be registered before the
        // first scene is loaded.
        RegisterAllTypes(engine.Types());
        engine.GetInput().SetWindowSize(width, height);
        engine.LoadSceneNow("Persistent");
        std::string error;
        auto list = engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
        ASSERT_TRUE(list) << error;
        for (const std::string& name : list->storyScenes)
            ASSERT_TRUE(engine.LoadSceneNow(name)) << name;
        game.Step(2);
        for (const TextSize size : {TextSize::Standard, TextSize::Large}) {
            GameSettings::instance->SetTextSize(size);
            // A panel takes the size while it is shown: every one is shown for a frame.
            std::vector<SceneObject*> panels;
            // A lambda cannot call itself by name, so it is passed to itself as self. Only panels
            // that are inactive now are collected; one that is already shown takes the size anyway
            // and must not be hidden afterwards.
            auto findPanels = [&](auto& self, SceneObject& object) -> void {
                if (object.GetComponent<LargeText>() && !object.ActiveSelf())
                    panels.push_back(&object);
                for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
            };
            for (int s = 0; s < engine.SceneCount(); ++s)
                for (const auto& root : engine.SceneAt(s)->Roots()) findPanels(findPanels, *root);
            // The panels are switched on only after the walk has collected them, so no object
            // changes state while the tree is being walked.
            for (SceneObject* panel : panels) panel->SetActive(true);
            game.Step();
            for (SceneObject* panel : panels) panel->SetActive(false);
            for (const auto& entry : language::All()) {
                language::Use(engine, entry.code);
                // Made anew after each change of language, because the strings are translated
                // while they are gathered.
                std::map<const Text*, std::vector<std::string>> shown;
                for (int s = 0; s < engine.SceneCount(); ++s)
                    for (const auto& root : engine.SceneAt(s)->Roots())
                        AddShown(engine, *root, shown);
                const std::string where = std::string(entry.code) + " " + std::to_string(width) +
                                          "x" + std::to_string(height) +
                                          (size == TextSize::Large ? " large: " : ": ");
                for (const auto& [text, strings] : shown) {
                    const Box box = BoxOf(engine, *text);
                    for (const std::string& s : strings) {
                        // The font is chosen for each string, not for each language, since one
                        // language can show strings of both kinds.
                        const bool latin = engine.Ui().Texts().UsesLatinFont(s);
                        const std::string why = Misfit(fonts, s, box, latin);
                        ++measured;
                        // An expectation and not an assertion, so that one run lists every text
                        // that is too big.
                        EXPECT_TRUE(why.empty())
                            << where << PathOf(text->Object()) << " (" << box.width << "x"
                            << box.height << " at " << box.pixelSize << " px): \"" << s << "\" "
                            << why;
                    }
                }
            }
        }
    }
    // Without this the test would pass if no Text were found. The two windows and two text sizes
    // make four passes over the strings, so more than 4000 asks for over 1000 strings a pass on
    // average, all languages together.
    EXPECT_GT(measured, 4000) << "the texts were not found";
}

// 可点 writes each name in a box made for it beside its mark: in every story
// scene and language the name fits its box as drawn, in both text sizes.
TEST(TextFit, TheMarksNamesFitTheBoxesMadeForThemInEveryLanguage) {
    Fonts fonts;
    ASSERT_TRUE(fonts.chinese && fonts.latin) << TTF_GetError();
    testsupport::TempFolder folder("fit");
    platform::HeadlessGame game({ASSETS_DIR, folder.Path(), 1.0 / 60});
    platform::Engine& engine = game.GetEngine();
    RegisterAllTypes(engine.Types());
    engine.GetInput().SetWindowSize(960, 432);
    platform::Scene* persistent = engine.LoadSceneNow("Persistent");
    ASSERT_TRUE(persistent);
    // The pointer is used through all the loops below. That works because Persistent stays loaded
    // while the story scenes come and go.
    SceneObject* canvas = persistent->Find("HotspotCanvas");
    ASSERT_TRUE(canvas && canvas->GetComponent<Hotspots>());
    std::string error;
    auto list = engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
    ASSERT_TRUE(list) << error;
    game.Step(2);
    int measured = 0;
    for (const auto& entry : language::All())
        for (const TextSize size : {TextSize::Standard, TextSize::Large}) {
            GameSettings::instance->SetLanguage(entry.code);
            GameSettings::instance->SetTextSize(size);
            for (const std::string& name : list->storyScenes) {
                platform::Scene* scene = engine.LoadSceneNow(name);
                ASSERT_TRUE(scene) << name;
                // The scenes are taken one at a time here, and each becomes the active one before
                // the flash, as the room the player is in.
                engine.SetActiveScene(scene);
                game.Step(3);
                // The names exist only during a flash, so it is started by hand, and one more
                // frame is run before the boxes are read.
                canvas->GetComponent<Hotspots>()->Flash();
                game.Step();
                for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
                    const SceneObject* box = canvas->Child(i);
                    // The canvas has other children besides the name boxes, and a box may be
                    // hidden or have no text under it. None of these shows a name to measure.
                    if (box->Name() != "Name" || !box->ActiveSelf() || !box->ChildCount()) continue;
                    const Text* text = box->Child(0)->GetComponent<Text>();
                    ASSERT_TRUE(text);
                    // The font is chosen from the translated string, as that is the one that is
                    // drawn.
                    const std::string shown = engine.Ui().Texts().Translate(text->GetText());
                    const std::string why = Misfit(fonts, shown, BoxOf(engine, *text),
                                                   engine.Ui().Texts().UsesLatinFont(shown));
                    ++measured;
                    EXPECT_TRUE(why.empty())
                        << entry.code << (size == TextSize::Large ? " large, " : ", ") << name
                        << ": \"" << shown << "\" " << why;
                }
                // The unload is asynchronous, so the next scene is loaded only after the frames
                // below have run.
                engine.UnloadSceneAsync(name);
                game.Step(40);  // past the flash
            }
        }
    // Keeps the test from passing when no flash showed a name.
    EXPECT_GT(measured, 100) << "no names were shown";
}

}  // namespace
