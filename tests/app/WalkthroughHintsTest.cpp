// The hints along the whole game: the walkthrough replay played headless,
// and at every save point (each time the game writes its save) the hint that
// 提示 would give in the room names nothing already done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Registration.h"
#include "app/Replay.h"
#include "app/ReplayWorld.h"
#include "game/comfort/HintBook.h"
#include "game/core/StoryScenes.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace {

// Returns the bytes as they are, with no change of line ends. A file that does not exist gives an
// empty string, which the test relies on in the frames before the first save.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WalkthroughHints, AtEverySavePointTheHintNamesAStepStillToDo) {
    testsupport::TempFolder data("hints-walk");
    platform::HeadlessGame game({ASSETS_DIR, data.Path(), 1.0 / 60});
    platform::Engine& engine = game.GetEngine();
    RegisterAllTypes(engine.Types());
    ASSERT_TRUE(engine.LoadSceneNow("Persistent"));
    std::string error;
    auto book = engine.GetAssets().LoadData<HintBook>("data/Hints.json", error);
    ASSERT_TRUE(book) << error;
    const std::string file = std::string(TEST_DATA_DIR) + "/e2e/walkthrough.replay";
    ReplayScript script;
    ASSERT_TRUE(ParseReplay(Read(file), file, script, error)) << error;
    ReplayPlayer player(std::move(script));
    EngineReplayWorld world(engine);
    const std::filesystem::path save = std::filesystem::path(data.Path()) / "SAVE/data.sav";

    // Empty like the result of reading a save that is not there yet, so no save point is counted
    // before the game writes one.
    std::string lastSave;
    int savePoints = 0, hinted = 0;
    for (std::uint64_t frame = 1; !player.Done(); ++frame) {
        // 60 * 60 * 20 is 72000 frames, twenty minutes of play at 60 frames a second. A replay
        // that gets stuck fails here instead of running for ever.
        ASSERT_LT(frame, 60u * 60 * 20) << "the walkthrough did not end";
        ReplayPlayer::Due due;
        ASSERT_TRUE(player.Advance(frame, world, due, error)) << error;
        platform::Input& input = engine.GetInput();
        // The replay keeps its positions in reference units while the input queue takes window
        // positions. The events must be queued before the step that is to handle them.
        for (const auto& event : due.events)
            input.QueueEvent({event.kind, input.ReferenceToScreen(event.position), event.touch});
        game.Step();
        // A save is noticed by its content, so writing the same bytes again does not count as a
        // new save point.
        std::string now = Read(save);
        if (now == lastSave) continue;
        lastSave = std::move(now);
        ++savePoints;
        platform::Scene* room = engine.ActiveScene();
        if (!room || !StoryScenes::IsStoryScene(engine, room->Name())) continue;
        // Taken after the step that wrote the save. The same progress chooses the hint and is
        // checked against it.
        const HintProgress progress = HintProgress::Of(engine);
        const HintStep* step = book->CurrentStep(room->Name(), progress);
        if (!step) continue;
        ++hinted;
        for (const std::string& named : step->names)
            EXPECT_FALSE(progress.done.contains(named))
                << "frame " << frame << ", " << room->Name() << ": \"" << step->hints.front()
                << "\" speaks of " << named << ", which is done";
    }
    // These floors keep the test from passing on a replay that hardly saves or seldom has a hint
    // to check.
    EXPECT_GT(savePoints, 30);
    EXPECT_GT(hinted, 20);
}

}  // namespace
