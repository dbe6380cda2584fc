// The scene scripts on small rooms of their own: what each watches, what it
// does when its condition holds, and that it fires as often as it should.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/story/S1_Moonbegin.h"
#include "game/story/S2_LipContrl.h"
#include "game/story/S2_SwitchLadder.h"
#include "platform/data/SceneLoader.h"
#include "platform/media/Animator.h"
#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Game;

// Records the game states raised while it lives.
struct StateLog {
    // The subscription is bound to this object's address, so the destructor removes the same pair,
    // and copying is deleted because a copy would unsubscribe an address that was never
    // subscribed.
    StateLog() { EventHandler::GameStateChangeEvent.Subscribe(this, &StateLog::On); }
    ~StateLog() { EventHandler::GameStateChangeEvent.Unsubscribe(this, &StateLog::On); }
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;
    void On(GameState state) { states.push_back(state); }
    std::vector<GameState> states;
};

// A game whose rooms may hold the clips the scripts play and a 1 s video
// (10 frames at 10 fps), or a file that is no video at all.
struct ScriptGame : Game {
    ScriptGame() {
        for (const char* clip :
             {"Music/SE/sound_combine.wav", "Music/SE/sound_gunfire.wav",
              "Music/SE/sound_opendoor.wav", "Music/BGM/bgm_ChillPianoPiece.ogg"})
            assets.Write(clip, "clip");
        // Binary mode keeps the video's bytes as they are, since text mode may change line endings
        // on Windows.
        std::ifstream tiny(std::string(TEST_DATA_DIR) + "/video/tiny.ogv", std::ios::binary);
        std::ostringstream bytes;
        bytes << tiny.rdbuf();
        assets.Write("video/tiny.ogv", bytes.str());
        assets.Write("video/broken.ogv", "not a video");
        assets.Write("scenes/Flower_PhotoTalk.scene.json", invtest::Scene(""));
    }
    void Room(const std::string& objects) { Rooms(objects, ""); }
    // Reads the object's own flag, not its parents', and also gives false for an object that does
    // not exist. A test that must tell hidden from removed has to use Find, as the guide test
    // does.
    bool On(const std::string& path) {
        platform::SceneObject* o = Find(path);
        return o && o->ActiveSelf();
    }
    std::size_t LogCount(const std::string& line) { return quiet.Count(line); }
};

// The script text lands inside the components array behind the VideoPlayer, so it must be empty or
// begin with a comma.
std::string Video(const std::string& clip, const std::string& script) {
    return R"({ "name": "Video", "components": [
        { "type": "VideoPlayer", "clip": "video/)" +
           clip + R"(" } )" + script + R"( ] })";
}

// Talk is active in the room text, so its being off at 0.5 s is the script's doing. The tiny clip
// ends at 1 s, so at 0.5 + 1.0 = 1.5 s the talk must be on and the video off. The broken clip gets
// no running time: the swap must be done once the game has started.
TEST(Videos, TheOpeningShowsItsTalkOnceTheLastFrameIsOnAndAClipThatCannotOpenHasEndedAtOnce) {
    for (const std::string clip : {"tiny.ogv", "broken.ogv"}) {
        ScriptGame g;
        g.Room(Video(clip, R"(, { "type": "S0_logicVideo", "vp": "Video", "videoholder": "Video",
                                   "talkholder": "Talk" })") +
               R"(, { "name": "Talk" })");
        g.StartInBedroom();
        const bool broken = clip == "broken.ogv";
        EXPECT_EQ(g.LogCount("video video/broken.ogv: "), broken ? 1u : 0u) << clip;
        if (!broken) {
            g.game->RunFor(0.5);
            EXPECT_FALSE(g.On("Talk")) << clip;
            EXPECT_TRUE(g.On("Video")) << clip;
            g.game->RunFor(1.0);
        }
        EXPECT_TRUE(g.On("Talk")) << clip;
        EXPECT_FALSE(g.On("Video")) << clip;
        g.game->RunFor(1.0);
        // Hiding the video's own object ended the test: no repeats.
        EXPECT_EQ(g.LogCount("视频播放完毕"), 1u) << clip;
    }
}

// The file is kept on its way for 3 s, three times the clip's length, so a script that counted
// waiting as playing would have shown the talk by then. After arrival the clip needs its full
// second: talk off at 0.5 s, on at 1.5 s.
TEST(Videos, TheOpeningWaitsForAClipStillOnItsWayAndShowsItsTalkAfterIt) {
    ScriptGame g;
    g.Room(Video("later.ogv", R"(, { "type": "S0_logicVideo", "vp": "Video", "videoholder": "Video",
                                     "talkholder": "Talk" })") +
           R"(, { "name": "Talk" })");
    bool in = false;
    // Boot and the new-game event are called separately here, because the arriving check needs a
    // game to exist and must be set before the room with the video is entered.
    g.Boot();
    g.game->SetArriving([&](std::string_view path) { return !in && path == "video/later.ogv"; });
    EventHandler::CallStartNewGameEvent(1);
    g.Settle();
    g.game->RunFor(3.0);
    EXPECT_TRUE(g.On("Video"));
    EXPECT_FALSE(g.On("Talk"));
    std::ifstream tiny(std::string(TEST_DATA_DIR) + "/video/tiny.ogv", std::ios::binary);
    std::ostringstream bytes;
    bytes << tiny.rdbuf();
    // The file is complete before the flag turns true; the other order would announce a file that
    // is not there.
    g.assets.Write("video/later.ogv", bytes.str());
    in = true;
    g.game->RunFor(0.5);  // the 1 s clip plays whole once it is in
    EXPECT_FALSE(g.On("Talk"));
    g.game->RunFor(1.0);
    EXPECT_TRUE(g.On("Talk"));
    EXPECT_FALSE(g.On("Video"));
    EXPECT_EQ(g.LogCount("视频播放完毕"), 1u);
    EXPECT_EQ(g.LogCount("video video/later.ogv: "), 0u) << "never taken as missing";
}

// Both runs must still be in the bedroom at the first check and in the menu after one more second.
// For the broken clip that first check comes without running time, so an end reached at once must
// be neither lost nor acted on twice.
TEST(Videos, TheClosingGoesBackToTheMenuOnceAlsoWhenItsClipEndsBeforeTheFadeIn) {
    for (const std::string clip : {"tiny.ogv", "broken.ogv"}) {
        ScriptGame g;
        g.Room(Video(clip, "") + R"(, { "name": "Logic", "components": [
            { "type": "S0_logicEnd", "vp": "Video", "videoholder": "Video" } ] })");
        g.StartInBedroom();
        g.game->RunFor(clip == "tiny.ogv" ? 0.5 : 0.0);
        EXPECT_EQ(g.ActiveName(), "Bedroom") << clip;
        g.game->RunFor(1.0);
        g.Settle();
        EXPECT_EQ(g.ActiveName(), "Menu") << clip;
        EXPECT_EQ(g.LogCount("视频播放完毕"), 1u) << clip;
    }
}

TEST(Videos, TheClosingShowsItsEndCardForItsTimeOrUntilATapThenGoesToTheMenu) {
    for (bool tap : {false, true}) {
        ScriptGame g;
        g.Room(Video("tiny.ogv", "") + R"(, { "name": "EndCard", "active": false },
            { "name": "Logic", "components": [
              { "type": "S0_logicEnd", "vp": "Video", "videoholder": "Video",
                "endCard": "EndCard", "endCardSeconds": 3 } ] })");
        g.StartInBedroom();
        EXPECT_FALSE(g.On("EndCard"));
        g.game->RunFor(1.5);  // the clip has ended: the card, not yet the menu
        EXPECT_TRUE(g.On("EndCard")) << tap;
        EXPECT_FALSE(g.On("Video")) << tap;
        g.game->RunFor(1.0);
        EXPECT_EQ(g.ActiveName(), "Bedroom") << tap;
        if (tap)
            g.game->Tap({960, 540});
        else
            g.game->RunFor(2.0);  // its three seconds are over
        g.Settle();
        EXPECT_EQ(g.ActiveName(), "Menu") << tap;
    }
}

TEST(SceneScripts, AScriptWithoutAWatchedObjectOrOnItsOwnVideoHolderIsRefusedAtLoad) {
    struct Case {
        std::string objects;
        std::string error;
    };
    // Each case breaks one rule. In the first, s1 and S1EndTalk both resolve to "A" and just s2 is
    // missing. In the second the script sits on the object it hides, where deactivating the holder
    // would switch off the script as well.
    const std::vector<Case> cases = {
        {R"({ "name": "End", "components": [ { "type": "S1_ClockEnd", "s1": "A", "S1EndTalk": "A" } ] },
            { "name": "A" })",
         "object \"End\": S1_ClockEnd: needs \"s2\""},
        {Video("tiny.ogv", R"(, { "type": "S0_logicEnd", "vp": "Video", "videoholder": "Video" })"),
         "object \"Video\": S0_logicEnd: must not sit on or under \"videoholder\""},
    };
    for (const Case& c : cases) {
        ScriptGame g;
        g.Boot();
        std::string error;
        auto scene = platform::SceneLoader::Load(g.Engine(), "Bedroom", invtest::Scene(c.objects),
                                                 "scenes/Bedroom.scene.json", error);
        EXPECT_FALSE(scene) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// EndTalk is active in the room text and must be hidden after the start. One hand for three frames
// brings neither talk nor sound; the second brings the talk, both effects and the looping music
// within a single frame.
TEST(SceneScripts, TheChapterEndsOnceInTheFirstFrameWithBothHandsOnTheClock) {
    ScriptGame g;
    g.Room(R"({ "name": "Finale", "components": [
        { "type": "S1_ClockEnd", "s1": "Clock/Min", "s2": "Clock/Hour", "S1EndTalk": "EndTalk" } ] },
      { "name": "Clock", "active": false, "children": [
          { "name": "Min", "active": false }, { "name": "Hour", "active": false } ] },
      { "name": "EndTalk" })");
    g.StartInBedroom();
    EXPECT_FALSE(g.On("EndTalk"));
    // Drops the calls made during the start, so that an empty list below means the script itself
    // played nothing.
    g.game->Audio().Clear();
    // One hand, and the clock's parent hidden: own flags are what count.
    g.Find("Clock/Min")->SetActive(true);
    g.game->Step(3);
    EXPECT_FALSE(g.On("EndTalk"));
    EXPECT_TRUE(g.game->Audio().Calls().empty());

    g.Find("Clock/Hour")->SetActive(true);
    g.game->Step();
    EXPECT_TRUE(g.On("EndTalk"));
    EXPECT_EQ(g.Sounds("oneshot Music/SE/sound_combine"), 1u);
    EXPECT_EQ(g.Sounds("oneshot Music/SE/sound_gunfire"), 1u);
    EXPECT_EQ(g.Sounds("Music/BGM/bgm_ChillPianoPiece loop=1"), 1u);
    // Both hands are still on, so a script that kept watching would show the talk again within
    // these five frames.
    g.Find("EndTalk")->SetActive(false);
    g.game->Step(5);
    EXPECT_FALSE(g.On("EndTalk"));
    EXPECT_EQ(g.LogCount("场景一完成"), 1u);
    EXPECT_EQ(g.Sounds("sound_combine"), 1u);
    // The script has removed itself while its object stays, so nothing is left to watch the hands.
    EXPECT_EQ(g.Find("Finale")->Components().size(), 0u);
}

// A pause blocks transitions until GamePlay is raised. The script must raise that state once in
// both runs, even if the game was never paused, and then drop the talk, the panel and its own
// object.
TEST(SceneScripts, TheOpenInnerDrawerFreesThePlayerAndRemovesTheGuideWhetherOrNotItPaused) {
    for (const bool paused : {true, false}) {
        ScriptGame g;
        g.Room(R"({ "name": "GuideKey", "components": [
            { "type": "S1_Guide01PicKey", "Guide01": "Guide", "InnerDraw": "Drawer/Inner",
              "dia01": "Talk", "dia02": "Panel" } ] },
          { "name": "Guide" }, { "name": "Talk" }, { "name": "Panel" },
          { "name": "Drawer", "children": [ { "name": "Inner", "active": false } ] })");
        g.StartInBedroom();
        if (paused) EventHandler::CallGameStateChangeEvent(GameState::Pause);
        g.game->Step(3);
        EXPECT_TRUE(g.On("Guide"));
        EXPECT_EQ(g.Transitions().CanTransition(), !paused);

        StateLog states;
        g.Find("Drawer/Inner")->SetActive(true);
        g.game->Step();
        EXPECT_EQ(states.states, std::vector<GameState>{GameState::GamePlay}) << paused;
        EXPECT_TRUE(g.Transitions().CanTransition());
        EXPECT_FALSE(g.On("Guide"));
        EXPECT_NE(g.Find("Guide"), nullptr);  // hidden, not removed
        for (const char* gone : {"GuideKey", "Talk", "Panel"})
            EXPECT_EQ(g.Find(gone), nullptr) << gone;
        g.game->Step(3);
        EXPECT_EQ(states.states.size(), 1u);
    }
}

// All four objects are active in the room text, so the fire being off right after the start comes
// from the script. Calling hidemoon turns the fire on and the other three off at once, without a
// frame in between.
TEST(SceneScripts, TheMoonWindowHidesItsFireWhenCreatedAndSwapsPicturesOnHidemoon) {
    ScriptGame g;
    g.Room(R"({ "name": "Window", "components": [
        { "type": "S1_Moonbegin", "moonbg": "Moon", "fire": "Fire", "came": "Light", "dir": "Dust" } ] },
      { "name": "Moon" }, { "name": "Fire" }, { "name": "Light" }, { "name": "Dust" })");
    g.StartInBedroom();
    EXPECT_FALSE(g.On("Fire"));
    for (const char* on : {"Moon", "Light", "Dust"}) EXPECT_TRUE(g.On(on)) << on;
    g.Find("Window")->GetComponent<S1_Moonbegin>()->hidemoon();
    EXPECT_TRUE(g.On("Fire"));
    for (const char* off : {"Moon", "Light", "Dust"}) EXPECT_FALSE(g.On(off)) << off;
}

// In the paused run the transition is refused, yet the script counts that as its one try and
// removes itself. In the other run the player reaches the talk scene.
TEST(SceneScripts, ThePhotoSendsThePlayerToItsTalkWithOneTryEvenWhenRefused) {
    for (const bool paused : {false, true}) {
        ScriptGame g;
        g.Room(R"({ "name": "Photo", "components": [ { "type": "S2_PhotoTalk", "Dia": "Dia" } ] },
                  { "name": "Dia", "active": false })");
        g.StartInBedroom();
        g.game->Step(3);
        if (paused) EventHandler::CallGameStateChangeEvent(GameState::Pause);
        g.Find("Dia")->SetActive(true);
        g.Settle();
        EXPECT_EQ(g.ActiveName(), paused ? "Bedroom" : "Flower_PhotoTalk") << paused;
        if (!paused) continue;
        EXPECT_EQ(g.Find("Photo")->Components().size(), 0u);
        // Dia is still on and the pause is lifted, so a script that tried again would leave the
        // bedroom now.
        EventHandler::CallGameStateChangeEvent(GameState::GamePlay);
        g.game->Step(3);
        g.Settle();
        EXPECT_EQ(g.ActiveName(), "Bedroom");
    }
}

TEST(SceneScripts, TheDoorTapStartsTheClosingTalkOnceThenTheObjectTakesNoTaps) {
    ScriptGame g;
    g.Room(R"({ "name": "Door", "tag": "Interactive", "position": [800, 300], "components": [
        { "type": "BoxCollider2D", "size": [120, 120] },
        { "type": "S2_FinalTalk", "talkcontr": "Talk", "UIcontr": "Panel" } ] },
      { "name": "Talk" }, { "name": "Panel" })");
    g.StartInBedroom();
    EXPECT_FALSE(g.On("Talk"));
    EXPECT_FALSE(g.On("Panel"));
    g.TapAndSettle({800, 300});
    EXPECT_TRUE(g.On("Talk"));
    EXPECT_TRUE(g.On("Panel"));
    // Hidden by hand so that a second opening would show in the check after the next tap.
    g.Find("Talk")->SetActive(false);
    g.TapAndSettle({800, 300});
    EXPECT_FALSE(g.On("Talk"));
    EXPECT_FALSE(g.quiet.Contains("空点"));
}

// The lip picture: four pieces, a full and an empty bottle, the animator.
std::string LipRoom(bool fourthPlaced) {
    // The animator sits on the picture itself, so the script's "roa" field points back to "Lip",
    // while the clip's trigger uses the same word as its name.
    return R"({ "name": "Lip", "tag": "Interactive", "position": [800, 300], "components": [
        { "type": "SpriteRenderer", "sprite": "images/lip.svg" },
        { "type": "BoxCollider2D", "size": [120, 120] },
        { "type": "Animator", "clips": [ { "trigger": "roa", "frameRate": 10,
            "frames": ["images/lip1.svg", "images/lip2.svg"] } ] },
        { "type": "S2_LipContrl", "l1": "L1", "l2": "L2", "l3": "L3", "l4": "L4",
          "bottle01": "Full", "bottle02": "Empty", "roa": "Lip" } ] },
      { "name": "L1" }, { "name": "L2" }, { "name": "L3" },
      { "name": "L4", "active": )" +
           std::string(fourthPlaced ? "true" : "false") + R"( },
      { "name": "Full" }, { "name": "Empty" })";
}

// With L4 off a tap changes nothing. With it on, the same tap plays the clip, swaps the full
// bottle for the empty one and sets isDone, which must survive leaving the room.
TEST(SceneScripts, TheLipPictureNeedsAllFourPiecesAndAfterwardsShowsNeitherBottle) {
    ScriptGame g;
    g.Room(LipRoom(false));
    g.StartInBedroom();
    // Looks the script up on each call, because travelling builds the room anew and a kept pointer
    // would be left dangling.
    auto lip = [&] { return g.Get<S2_LipContrl>("Lip"); };
    EXPECT_TRUE(g.On("Full"));
    EXPECT_FALSE(g.On("Empty"));
    g.TapAndSettle({800, 300});  // three pieces: nothing
    EXPECT_FALSE(lip()->isDone);
    EXPECT_TRUE(g.On("Full"));
    EXPECT_EQ(g.Get<platform::Animator>("Lip")->CurrentClip(), "");

    g.Find("L4")->SetActive(true);
    g.TapAndSettle({800, 300});
    EXPECT_TRUE(lip()->isDone);
    EXPECT_EQ(g.Get<platform::Animator>("Lip")->CurrentClip(), "roa");
    EXPECT_FALSE(g.On("Full"));
    EXPECT_TRUE(g.On("Empty"));

    // The room as the pieces' own objects would rebuild it, entered again.
    g.Rooms(LipRoom(true), "");
    g.Travel("Flower_main");
    g.Travel("Bedroom");
    EXPECT_TRUE(lip()->isDone);
    EXPECT_FALSE(g.On("Full"));
    EXPECT_FALSE(g.On("Empty"));
    // The disabled collider keeps the next tap from reaching the picture, so no clip starts.
    EXPECT_FALSE(g.Get<platform::BoxCollider2D>("Lip")->enabled);
    g.quiet.Clear();
    g.TapAndSettle({800, 300});
    EXPECT_EQ(g.Get<platform::Animator>("Lip")->CurrentClip(), "");
    EXPECT_TRUE(g.quiet.Lines().empty());
}

std::string LadderRoom(bool fifthPlaced) {
    std::string pieces;
    // Each piece begins with a comma because the list is joined to the end of the room text. With
    // fifthPlaced false, Pz1 to Pz4 are on and Pz5 is off.
    for (int i = 1; i <= 5; ++i)
        pieces += R"(, { "name": "Pz)" + std::to_string(i) + R"(", "active": )" +
                  (i < 5 || fifthPlaced ? "true" : "false") + " }";
    return R"({ "name": "Ladder", "components": [
        { "type": "S2_SwitchLadder", "Pz1": "Pz1", "Pz2": "Pz2", "Pz3": "Pz3", "Pz4": "Pz4",
          "Pz5": "Pz5", "BtnLadder": "LadderButton", "tele": "Tele" } ] },
      { "name": "LadderButton" }, { "name": "Tele" })" +
           pieces;
}

// The frame that sees all five pieces plays the sound, hides Tele and sets isDone, while the
// button waits a second: still off after 0.9 s, on after 0.9 + 0.2 = 1.1 s.
TEST(SceneScripts, TheFifthPieceBringsTheLadderASecondLaterWithOneDoorSoundAndItStaysOnReturn) {
    ScriptGame g;
    g.Room(LadderRoom(false));
    g.StartInBedroom();
    auto ladder = [&] { return g.Get<S2_SwitchLadder>("Ladder"); };
    EXPECT_FALSE(g.On("LadderButton"));  // hidden after the load: not done
    EXPECT_TRUE(g.On("Tele"));

    g.Find("Pz5")->SetActive(true);
    g.game->Step();
    EXPECT_EQ(g.Sounds("oneshot Music/SE/sound_opendoor"), 1u);
    EXPECT_FALSE(g.On("Tele"));
    g.game->RunFor(0.9);
    EXPECT_FALSE(g.On("LadderButton"));
    EXPECT_TRUE(ladder()->isDone);  // done from the door on
    g.game->RunFor(0.2);
    EXPECT_TRUE(g.On("LadderButton"));
    EXPECT_TRUE(ladder()->isDone);
    g.game->RunFor(1.0);
    EXPECT_EQ(g.Sounds("sound_opendoor"), 1u);

    g.Rooms(LadderRoom(true), "");
    g.Travel("Flower_main");
    g.Travel("Bedroom");
    // Longer than the one-second wait, so a sequence started anew on return would have shown
    // itself; the sound count, kept since the first visit, must still be 1.
    g.game->RunFor(1.5);
    EXPECT_TRUE(g.On("LadderButton"));
    EXPECT_FALSE(g.On("Tele"));
    EXPECT_EQ(g.Sounds("sound_opendoor"), 1u);
}

// Placing the item makes the piece active and then reloads the room, so the script can meet all
// five pieces both before and after the reload. The sound must still come once over the two, and
// the ladder must be there at the end.
TEST(SceneScripts, AFifthPiecePlacedByAnItemOpensTheDoorOnceAcrossTheReload) {
    ScriptGame g;
    std::string room = R"({ "name": "Ladder", "components": [
        { "type": "S2_SwitchLadder", "Pz1": "Pz1", "Pz2": "Pz2", "Pz3": "Pz3", "Pz4": "Pz4",
          "Pz5": "Slot5/Pz5", "BtnLadder": "LadderButton", "tele": "Tele" } ] },
      { "name": "LadderButton" }, { "name": "Tele" },
      { "name": "Slot5", "tag": "Interactive", "position": [900, 500], "components": [
          { "type": "BoxCollider2D", "size": [80, 80] },
          { "type": "ObjectInSurOpen", "requireItem": "Needle" } ],
        "children": [ { "name": "Pz5" } ] })";
    for (int i = 1; i <= 4; ++i) room += R"(, { "name": "Pz)" + std::to_string(i) + R"(" })";
    g.Room(room);
    g.StartInBedroom();
    // Pz5 is active in the room text, so the slot must have hidden it. The test stops here
    // otherwise, since a piece already in place would prove nothing.
    ASSERT_FALSE(g.On("Slot5/Pz5"));
    g.Inventory().AddItem(ItemName::Needle);
    g.Get<Interactive>("Slot5")->CheckItem(ItemName::Needle);  // shows the piece, then reloads
    g.Settle();
    g.game->RunFor(1.5);
    EXPECT_TRUE(g.On("Slot5/Pz5"));
    EXPECT_TRUE(g.On("LadderButton"));
    EXPECT_EQ(g.Sounds("sound_opendoor"), 1u);
}

// The eye is on from the start and the ear is off, so the orange, active in the room text, must
// first be hidden. The ear completes the pair and brings it within one frame.
TEST(SceneScripts, TheOrangeShowsWithTheEarAndTheEyeAndStays) {
    ScriptGame g;
    g.Room(R"({ "name": "Face", "components": [
        { "type": "S3_Ears03to02", "ear": "Ear", "eye": "Eye", "orange": "Orange" } ] },
      { "name": "Ear", "active": false }, { "name": "Eye" }, { "name": "Orange" })");
    g.StartInBedroom();
    EXPECT_FALSE(g.On("Orange"));
    g.Find("Ear")->SetActive(true);
    g.game->Step();
    EXPECT_TRUE(g.On("Orange"));
    // With the pair broken again, a script that merely followed the two flags would hide the
    // orange.
    g.Find("Ear")->SetActive(false);
    g.game->Step(3);
    EXPECT_TRUE(g.On("Orange"));
}

}  // namespace
