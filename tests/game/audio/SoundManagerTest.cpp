/*
 * Runs the SoundManager in a headless game whose audio notes each call as a line of text, then
 * compares those lines and the log with what is expected. Each test begins with one looping source
 * at volume 0.8, the manager beside it and an empty list of calls. Where a test needs music first,
 * it clears the list again, so that only the calls it is about are compared. The expected volumes
 * are products of the source's 0.8, the setting and, for effects, the argument.
 */
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "game/core/Globals.h"
#include "tests/game/flow/SpineFixture.h"

namespace {

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp makes gtest skip the test body, so no test runs with a null
        // manager.
        ASSERT_TRUE(g.Start(R"({ "objects": [ { "name": "SoundManager", "components": [
            { "type": "AudioSource", "volume": 0.8, "loop": true }, { "type": "SoundManager" } ] } ] })"));
        sound = SoundManager::instance.Get();
        ASSERT_NE(sound, nullptr);
        // Drops whatever was noted while the game started, so the tests can count calls from zero.
        g.game->Audio().Clear();
    }
    // Refers to the live list, so what it shows changes with each later call or Clear.
    const std::vector<std::string>& Calls() { return g.game->Audio().Calls(); }

    spine::Game g;
    // Borrowed from the scene in g, which owns the component.
    SoundManager* sound = nullptr;
};

TEST_F(Sound, EachMusicPathIsLoggedOnceAndEveryPlayRestartsTheMusicAtTheSourcesVolume) {
    platform::LogCapture log;
    sound->PlayBGM(Globals::BGM_main, 0.1f);
    sound->PlayBGM(Globals::BGM_main, 1.0f);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Music/BGM/bgm_ChillPianoPiece",
                                                     "播放背景音乐", "播放背景音乐"}));
    // The source never played before, so the first stop has nothing to stop.
    ASSERT_EQ(Calls().size(), 3u);
    // Started at the source's volume, whatever the argument; the second play restarts it.
    EXPECT_NE(Calls()[0].find("Music/BGM/bgm_ChillPianoPiece loop=1 volume=0.8"), std::string::npos)
        << Calls()[0];
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // call begins with "stop ".
    EXPECT_EQ(Calls()[1].rfind("stop ", 0), 0u);
    EXPECT_EQ(Calls()[2], Calls()[0]);
}

TEST_F(Sound, EffectsPlayOnTopOfTheMusicAndAreLoadedEveryTime) {
    sound->PlayBGM(Globals::BGM_S01, 1.0f);
    g.game->Audio().Clear();
    platform::LogCapture log;
    sound->PlaySound(Globals::sound_putin, 1.0f);
    sound->PlaySound(Globals::sound_putin, 0.5f);
    // The source's volume times the argument: 0.8 * 1.0 = 0.8 and 0.8 * 0.5 = 0.4. The exact list
    // also shows that no stop came in between, so the music plays on.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"oneshot Music/SE/sound_putin volume=0.8",
                                                 "oneshot Music/SE/sound_putin volume=0.4"}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(sound->LoadAudio(Globals::sound_Click)->resourcePath, "Music/SE/sound_Click");
}

TEST_F(Sound, TheMusicSettingScalesTheMusicAndTheVideosSoundTheEffectsSettingTheEffects) {
    sound->PlayBGM(Globals::BGM_S01, 1.0f);
    g.game->Audio().Clear();
    // The first value is for music, the second for effects. The playing music changes at once,
    // without a new PlayBGM: 0.8 * 0.5 = 0.4, the same as the video's sound. The effect becomes
    // 0.8 * 0.25 = 0.2.
    sound->SetVolumes(0.5f, 0.25f);
    sound->PlaySound(Globals::sound_putin, 1.0f);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_NE(Calls()[0].find(" 0.4"), std::string::npos) << Calls()[0];
    EXPECT_EQ(Calls()[1], "oneshot Music/SE/sound_putin volume=0.2");
    ASSERT_NE(g.game->Video(), nullptr);
    EXPECT_FLOAT_EQ(g.game->Video()->SoundVolume(), 0.4f);

    // A scene's own source of an effect (a drawer, the footsteps) follows the effects setting.
    auto& source = g.game->GetEngine()
                       .CreateScene("Room")
                       .AddRoot("Drawer")
                       .AddComponent<platform::AudioSource>();
    // This source sets no volume of its own, so the expected 0.25 is the effects setting alone,
    // without the manager's 0.8.
    source.SetClip(sound->LoadAudio(Globals::sound_putin));
    g.game->Audio().Clear();
    source.Play();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_NE(Calls()[0].find("Music/SE/sound_putin loop=0 volume=0.25"), std::string::npos)
        << Calls()[0];
}

TEST_F(Sound, APathWithoutAClipIsSilentAndNotTriedTwice) {
    sound->PlayBGM(Globals::BGM_main, 1.0f);
    g.game->Audio().Clear();
    platform::LogCapture log;
    sound->PlayBGM(Globals::BGM_S04, 1.0f);  // no such file in this folder
    sound->PlayBGM(Globals::BGM_S04, 1.0f);
    sound->PlaySound(Globals::sound_gunfire, 1.0f);
    // Each missing clip is named once, however often it is asked for.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "missing sound: Music/BGM/bgm_scene04search (no .ogg or .wav)",
                               "Music/BGM/bgm_scene04search", "播放背景音乐", "播放背景音乐",
                               "missing sound: Music/SE/sound_gunfire (no .ogg or .wav)"}));
    // The old music stops and nothing takes its place.
    for (const auto& call : Calls()) EXPECT_EQ(call.rfind("stop ", 0), 0u) << call;
    EXPECT_EQ(sound->LoadAudio(Globals::BGM_S04), nullptr);
}

TEST_F(Sound, TheLastSoundManagerCreatedIsTheInstance) {
    platform::Scene& other = g.Engine().CreateScene("Other");
    platform::SceneObject& object = other.AddRoot("Second");
    object.AddComponent<platform::AudioSource>();
    auto& second = object.AddComponent<SoundManager>();
    // The newer manager takes over the shared instance while the first one still exists.
    EXPECT_EQ(SoundManager::instance.Get(), &second);
    object.Destroy();
    // The object is really gone only after a frame. The instance is then empty and does not go
    // back to the first manager.
    g.game->Step();
    EXPECT_EQ(SoundManager::instance.Get(), nullptr);
}

}  // namespace
