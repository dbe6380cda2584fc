// The whole-game soak: the real scenes, headless, driven by seeded random taps
// (mostly on what can be tapped, some anywhere), with the game's invariants
// checked every frame. On a failure it prints the seed and the broken
// invariant and writes the run as a replay for the real binary.
//
//   threerooms_soak [--seed N] [--frames N] [--assets DIR] [--replay-out FILE]
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/core/EventHandler.h"
#include "game/core/StoryScenes.h"
#include "game/flow/GameManager.h"
#include "game/flow/Menu.h"
#include "game/flow/TransitionManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Button.h"
#include "platform/world/BoxCollider2D.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::Vector2;
// Game time per frame. The engine advances by this much on each Step however long the frame really
// takes, so spans in seconds below are spans of frames.
constexpr double Step = 1.0 / 60;
// 300 s are 18000 frames at 60 a second, so the default run of 20000 frames (about 333 s) is just
// long enough for this check to fire.
constexpr double StuckSeconds = 300;  // no change at all for this long, with taps, is stuck

struct Options {
    std::uint64_t seed = 1;
    std::uint64_t frames = 20000;
    std::string assets = ASSETS_DIR;
    std::string replayOut = "soak-failure.replay";
};

// Counts new games, so the passed-games check knows when a reset is allowed.
struct NewGameWatch {
    // Only ever grows; Check compares it with newGamesSeen to notice a start since the last frame.
    int count = 0;
    void OnStartNewGameEvent(int) { ++count; }
};

// One run of the soak, used once. Each frame goes through Drive (input), Step (the game) and Check
// (the invariants), and the first check to return non-zero ends the run. All choices draw from the
// one generator, so adding, dropping or reordering a draw changes every tap after it for a given
// seed.
class Soak {
public:
    explicit Soak(const Options& chosen) : options(chosen), random(chosen.seed), data("soak") {}

    // Gives 0 when all frames passed and 1 after a failure, which main hands on as the exit
    // status.
    int Run() {
        platform::LogCapture quiet;  // the game's own notes would drown the report
        game = std::make_unique<platform::HeadlessGame>(
            platform::HeadlessGame::Options{options.assets, data.Path(), Step});
        RegisterGameTypes(Engine().Types());
        if (!Engine().LoadSceneNow(StoryScenes::Persistent))
            return Fail("Persistent does not load");
        // Subscribed only once Persistent has loaded, so the early return above leaves nothing to
        // undo.
        EventHandler::StartNewGameEvent.Subscribe(&newGames, &NewGameWatch::OnStartNewGameEvent);
        for (const auto& name : Engine().SceneNames()) known.insert(name);
        int status = 0;
        // The counter is a member because Feed stamps it on replay lines and Fail reports it. It
        // starts at 1, so a failure at frame 0 means the game did not even start.
        for (frame = 1; frame <= options.frames && status == 0; ++frame) {
            // Input goes in before the step so that this frame handles it, and Check then sees the
            // result.
            Drive();
            game->Step();
            status = Check();
        }
        // The event is static and outlives this object, and newGames is a member of it, so the
        // subscription must end here, on success and on failure alike.
        EventHandler::StartNewGameEvent.Unsubscribe(&newGames, &NewGameWatch::OnStartNewGameEvent);
        if (status == 0) {
            std::printf(
                "soak seed %llu: %llu frames, %zu of %zu scenes visited, %d saves checked, "
                "%d continues checked, %d taps, %d jumps to unvisited scenes\n",
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(options.frames), visited.size(), known.size(),
                savesChecked, continuesChecked, taps, jumps);
            std::printf("visited:");
            for (const auto& name : visited) std::printf(" %s", name.c_str());
            std::printf("\n");
        }
        return status;
    }

private:
    platform::Engine& Engine() { return game->GetEngine(); }

    // Returns 1 so that a check can end with "return Fail(...)". The replay file is overwritten,
    // and the # lines on top carry the seed, frame and reason.
    int Fail(const std::string& what) {
        std::ofstream out(options.replayOut);
        out << "# soak seed " << options.seed << ", failed at frame " << frame << ": " << what
            << "\n# replay with --fixed-step 0.0166667\n";
        for (const auto& line : replay) out << line << '\n';
        std::fprintf(stderr, "soak FAILED (seed %llu, frame %llu): %s\nreplay written to %s\n",
                     static_cast<unsigned long long>(options.seed),
                     static_cast<unsigned long long>(frame), what.c_str(),
                     options.replayOut.c_str());
        return 1;
    }

    // Everything the player could tap now: enabled colliders and interactable buttons.
    std::vector<Vector2> Targets() {
        // Points are where the objects stand, with no test of what lies on top. A tap meant for a
        // covered object lands on whatever covers it, as a player's would.
        std::vector<Vector2> targets;
        for (auto* collider : Engine().FindAll<platform::BoxCollider2D>()) {
            if (!collider->enabled) continue;
            auto p = collider->Object().Position();
            // A box may sit off its object's origin, so its offset is added: an object at 400 with
            // an offset of 50 is tapped at 450.
            targets.push_back({p.x + collider->offset.x, p.y + collider->offset.y});
        }
        for (auto* button : Engine().FindAll<platform::Button>()) {
            if (!button->interactable) continue;
            auto p = button->Object().Position();
            targets.push_back({p.x, p.y});
        }
        return targets;
    }

    // Keeps one replay line, frame, kind and place, such as "120 down 500.0 300.0". Lines stay in
    // memory until Fail writes them.
    void Feed(const char* kind, Vector2 at) {
        char line[96];
        std::snprintf(line, sizeof line, "%llu %s %.1f %.1f",
                      static_cast<unsigned long long>(frame), kind, at.x, at.y);
        replay.emplace_back(line);
    }

    // A tap every so often: down this frame, up the next, like a finger.
    void Drive() {
        // The release comes at the same place as the press, even if the scene has changed in
        // between. Returning here means no draw is made on this frame and a new press cannot start
        // before the last one is up.
        if (upDue) {
            game->PointerUp(lastTap, true);
            Feed("up", lastTap);
            upDue = false;
            return;
        }
        // One frame in twenty starts a tap. With the frame for the release that is a tap about
        // every 21 frames, a little under three a second.
        if (std::uniform_int_distribution<int>(0, 19)(random) != 0) return;
        std::vector<Vector2> targets = Targets();
        // Values 0 to 7 of 0 to 9 aim at a target, so 80% of the taps do. When there are no
        // targets the second draw is skipped and the tap goes anywhere.
        if (!targets.empty() && std::uniform_int_distribution<int>(0, 9)(random) < 8) {
            lastTap =
                targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(random)];
        } else {
            lastTap = {std::uniform_real_distribution<float>(0, 1920)(random),
                       std::uniform_real_distribution<float>(0, 1080)(random)};
        }
        game->PointerDown(lastTap, true);
        Feed("down", lastTap);
        upDue = true;
        ++taps;
    }

    // The live state as a save would hold it, records keyed by class name.
    nlohmann::json LiveState() {
        SaveDocument::Records records;
        for (auto* saveable : Engine().FindAll<ISaveable>())
            records.emplace_back(SaveLoadManager::RecordNameOf(*saveable),
                                 saveable->GenerateSaveData());
        // Written out and parsed again rather than built directly, so that it has the same form as
        // the save file CheckContinue compares it with.
        return nlohmann::json::parse(SaveDocument::Write(records, Rules()));
    }

    // The first rule accepts a story scene that exists, the second any scene that exists. Both
    // lambdas hold `this`, so the rules must not outlive the soak; callers here use them at once.
    SaveDocument::Rules Rules() {
        return {[this](std::string_view n) {
                    return StoryScenes::IsStoryScene(Engine(), n) && Engine().SceneExists(n);
                },
                [this](std::string_view n) { return Engine().SceneExists(n); }};
    }

    // A text that differs whenever the active scene, the set of active components or the saved
    // state does. An object is named once per active component, so hiding it shows up; movement
    // that no save records does not count as a change.
    std::string Fingerprint() {
        std::string print = Engine().ActiveScene() ? Engine().ActiveScene()->Name() : "-";
        Engine().ForEachActiveComponent([&](platform::Component& c) {
            print += '|';
            print += c.Object().Name();
        });
        return print + LiveState().dump();
    }

    // True when no transition runs and no fade is on, and also when there is no TransitionManager
    // to ask.
    bool Settled() {
        TransitionManager* transitions = TransitionManager::Instance();
        return !transitions || (!transitions->IsTransitionRunning() && !transitions->IsFade());
    }

    int CheckSaveFile() {
        const std::string path = data.Path() + "/SAVE/data.sav";
        std::error_code ec;
        // No save yet is fine: the game may not have saved so far.
        if (!std::filesystem::exists(path, ec)) return 0;
        const auto stamp = std::filesystem::last_write_time(path, ec);
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // Called every frame, so an unchanged file is passed over. Either a new time or a new text
        // counts as a new save: two writes within one tick of the file clock still differ by text,
        // and a rewrite of the same text by time.
        if (stamp == lastSaveStamp && text == lastSave) return 0;
        lastSaveStamp = stamp;
        lastSave = text;
        SaveDocument::Records records;
        std::string problem;
        if (!SaveDocument::Read(text, Rules(), records, problem))
            return Fail("a save the game wrote does not read back: " + problem);
        ++savesChecked;
        return 0;
    }

    // Back to the menu and 继续: the same scene and the same state come back.
    int CheckContinue() {
        platform::Scene* active = Engine().ActiveScene();
        // Copied, since the scene object may be gone once the menu is up, and the name is needed
        // to the end. Check has already made sure that there is an active scene.
        const std::string scene = active->Name();
        auto menus = Engine().FindAll<Menu>();
        if (menus.empty()) return 0;
        menus.front()->GoBackToMenu();
        // One frame for the transition to start, so that the test below can tell a refusal from a
        // start.
        game->Step();
        // Refused while a talk holds the player: nothing to check this time.
        if (!TransitionManager::Instance()->IsTransitionRunning()) return 0;
        if (!SettleFor(20)) return Fail("going back to the menu never settles");
        // Looked up anew, because the change of scene can destroy the menus the old list points
        // to.
        menus = Engine().FindAll<Menu>();
        if (Engine().ActiveScene()->Name() != StoryScenes::Menu || menus.empty())
            return Fail("going back to the menu from " + scene + " does not reach the menu");
        // The state as saved on the way out: the managers record some of it
        // only when the scene unloads, so the live state before is not the measure.
        std::ifstream in(data.Path() + "/SAVE/data.sav", std::ios::binary);
        // The false turns exceptions off: a broken file gives a discarded value, which becomes a
        // reported failure instead of ending the program.
        const nlohmann::json before = nlohmann::json::parse(in, nullptr, false);
        if (before.is_discarded()) return Fail("going back to the menu wrote no readable save");
        menus.back()->ContinueGame();
        if (!SettleFor(20)) return Fail("继续 never settles");
        // A save of the closing video is a finished story: 继续 stays in the menu.
        if (TransitionManager::WhyNotContinue(Engine(), scene) ==
            TransitionManager::ContinueBlock::Finished) {
            if (Engine().ActiveScene()->Name() != StoryScenes::Menu)
                return Fail("继续 after the closing video leaves the menu for " +
                            Engine().ActiveScene()->Name());
            ++continuesChecked;
            return 0;
        }
        if (Engine().ActiveScene()->Name() != scene)
            return Fail("继续 brings back " + Engine().ActiveScene()->Name() + ", not " + scene);
        const nlohmann::json after = LiveState();
        // Compared as JSON values: the order of keys in an object makes no difference, the order
        // of entries in an array does.
        if (after != before)
            return Fail("继续 does not bring back the state: before " + before.dump() + " after " +
                        after.dump());
        ++continuesChecked;
        return 0;
    }

    // Steps the game with no taps until it is settled, for 20 s about 1200 steps at most. The
    // member `frame` does not move meanwhile.
    bool SettleFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step); ++i) {
            game->Step();
            // Needs at least four steps (i is 3 on the fourth), as a transition that has been
            // asked for but not begun would look settled at once.
            if (Settled() && i > 2) return true;
        }
        return false;
    }

    // Runs after every step and returns the first failure, or 0. The checks that may change the
    // scene come last, because the others rely on `active`.
    int Check() {
        platform::Scene* active = Engine().ActiveScene();
        if (!active || !known.count(active->Name()))
            return Fail("the active scene is not a scene of the game");
        visited.insert(active->Name());

        // No item both held and lying in the world.
        if (InventoryManager* inventory = InventoryManager::Instance()) {
            // A set makes each lookup cheap, as every item in the loaded scenes is tested against
            // it on every frame.
            std::set<ItemName> held(inventory->ItemList().begin(), inventory->ItemList().end());
            for (Item* item : Engine().FindAll<Item>())
                if (held.count(item->itemName))
                    return Fail(std::string("item ") +
                                std::string(platform::EnumName(item->itemName)) +
                                " is held and in the world, at " + item->Object().Name() + " in " +
                                item->Object().OwnerScene().Name());
        }
        if (int status = CheckSaveFile()) return status;

        // A passed game stays passed, until a new game starts.
        if (newGames.count != newGamesSeen) {
            // Clearing has to come before the comparison below, or the games a new start resets
            // would be reported as un-passed.
            newGamesSeen = newGames.count;
            passed.clear();
        }
        for (GameManager* manager : Engine().FindAll<GameManager>()) {
            GameSaveData state = manager->GenerateSaveData();
            if (!state.miniGameStateDict) continue;
            // Names from earlier frames are checked before this frame's are added. A name that has
            // vanished from the state counts as un-passed, just like one set to false.
            for (const auto& name : passed) {
                auto it = state.miniGameStateDict->find(name);
                if (it == state.miniGameStateDict->end() || !it->second)
                    return Fail("the passed game " + name + " un-passed");
            }
            for (const auto& [name, isPass] : *state.miniGameStateDict)
                if (isPass) passed.insert(name);
        }

        // Never stuck: something changes within a bounded time of tapping.
        if (frame % 30 == 0) {
            std::string print = Fingerprint();
            if (print != lastPrint) {
                lastPrint = print;
                lastChange = Engine().Time();
            } else if (Engine().Time() - lastChange > StuckSeconds) {
                return Fail("nothing changed for " + std::to_string(int(StuckSeconds)) +
                            " s of taps in " + active->Name());
            }
        }

        // Now and then, in a story scene at rest, check 菜单 then 继续.
        // (Both change the scenes: `active` is not used after them.)
        const std::string name = active->Name();
        // With upDue set a finger is still down; waiting for its release keeps a press from
        // spanning the scene change made here.
        const bool atRest = StoryScenes::IsStoryScene(Engine(), name) && Settled() && !upDue;
        // Every 30 s of game time, if at rest on that very frame; otherwise it is left until the
        // next multiple of 1800.
        if (frame % 1800 == 0 && atRest) return CheckContinue();
        // Scenes no exit leads to yet are reached as a save naming them would be.
        if (frame % 1200 == 600 && atRest) JumpToUnvisited(name);
        return 0;
    }

    void JumpToUnvisited(std::string from) {
        std::vector<std::string> unvisited;
        // A set is walked in sorted order, so the same seed picks the same scene. A scene leaves
        // the list only when Check has seen it active, so one not reached may be drawn again.
        for (const auto& name : known)
            if (StoryScenes::IsStoryScene(Engine(), name) && !visited.count(name))
                unvisited.push_back(name);
        if (unvisited.empty() || !TransitionManager::Instance()) return;
        const std::string& to =
            unvisited[std::uniform_int_distribution<std::size_t>(0, unvisited.size() - 1)(random)];
        TransitionManager::Instance()->Transition(from, to);
        ++jumps;
    }

    Options options;
    std::mt19937_64 random;
    // Declared before `game` and so destroyed after it: the save folder is still there while the
    // game shuts down, when it may save.
    testsupport::TempFolder data;
    std::unique_ptr<platform::HeadlessGame> game;
    // `known` is filled once and `visited` only grows, while `passed` is emptied at each new game.
    std::set<std::string> known, visited, passed;
    std::vector<std::string> replay;
    NewGameWatch newGames;
    int newGamesSeen = 0;
    std::uint64_t frame = 0;
    Vector2 lastTap;
    bool upDue = false;
    int taps = 0, savesChecked = 0, continuesChecked = 0, jumps = 0;
    std::string lastSave, lastPrint;
    std::filesystem::file_time_type lastSaveStamp;
    double lastChange = 0;
};

template <class T>
bool Number(const char* text, T& out) {
    // The whole text must be a number: "12x" stops short of the end and is refused, as are an
    // empty text, a value too large for T and, for the unsigned options, "-1".
    const char* end = text + std::char_traits<char>::length(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Options come in pairs of name and value. The condition keeps argv[i + 1] in range and leaves
    // a last name without a value to the check after the loop.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        bool ok = true;
        if (name == "--seed")
            ok = Number(argv[i + 1], options.seed);
        else if (name == "--frames")
            ok = Number(argv[i + 1], options.frames);
        else if (name == "--assets")
            options.assets = argv[i + 1];
        else if (name == "--replay-out")
            options.replayOut = argv[i + 1];
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "threerooms_soak: bad option %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
    }
    // The program name counts in argc, so an even argc means an odd number of arguments: "--seed
    // 5" gives 3 and runs, "--seed" alone gives 2 and prints the usage.
    if (argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: threerooms_soak [--seed N] [--frames N] [--assets DIR] "
                     "[--replay-out FILE]\n");
        return 2;
    }
    return Soak(options).Run();
}
