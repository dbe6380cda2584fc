/*
 * Plays real sound files through the mixer and the audio device in front of it, and checks which
 * channel, cache entry or music stream each call ends up using. Sources are known by integer keys:
 * effects are decoded, kept and given channels, while long music is streamed and belongs to one
 * key at a time. Playback runs on SDL's audio thread in real time, so some tests sleep or lock,
 * but the mixer's own clock moves only by the seconds passed to AfterFrame. Most tests share one
 * mixer between the device and their direct checks.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/core/Log.h"
#include "platform/sdl/SdlAssetSource.h"
#include "platform/sdl/SdlSystem.h"
#include "tests/platform/sdl/SdlTestSupport.h"

namespace {

using platform::AudioClip;

// Members are built in the order written and destroyed in reverse, so the drivers are in place
// before SDL starts and outlive it. Mixers made inside a test are gone before any of these, which
// matters because they keep using the assets.
struct AudioDeviceTest : ::testing::Test {
    sdltest::DummyDrivers drivers;
    platform::SdlSystem sdl;
    platform::SdlAssetSource assets{ASSETS_DIR};
};

TEST_F(AudioDeviceTest, EverySourceKeepsItsOwnChannelApartFromOneShots) {
    auto mixer = std::make_shared<platform::SdlMixer>(assets);
    ASSERT_TRUE(mixer->IsOpen()) << "the dummy audio driver should open";
    platform::SdlAudioDevice audio(mixer);
    auto music =
        std::make_shared<AudioClip>(AudioClip{"Music/SE/sound_Click", "Music/SE/sound_Click.ogg"});
    // More playing sources than the first set of reserved channels.
    std::set<int> channels;
    // Looping keeps all forty sources busy at once, so no channel can be shared merely because an
    // earlier sound had ended.
    for (int source = 1; source <= 40; ++source) {
        audio.Play(source, music, /*loop=*/true, 0.5f);
        const int channel = mixer->ChannelOf(source);
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(channels.insert(channel).second)
            << "source " << source << " shares channel " << channel;
    }
    // Growing the number of channels must not take one from a source that already holds it.
    for (int source = 1; source <= 40; ++source)
        EXPECT_EQ(channels.count(mixer->ChannelOf(source)), 1u);
    // Playing again keeps the channel.
    const int first = mixer->ChannelOf(1);
    audio.Play(1, music, true, 1);
    EXPECT_EQ(mixer->ChannelOf(1), first);
    const int shot = mixer->OneShotChannel();
    ASSERT_GE(shot, 0);
    EXPECT_EQ(channels.count(shot), 0u) << "a one-shot would cut a source's sound";

    audio.Stop(7);
    EXPECT_EQ(mixer->ChannelOf(7), -1);
    // Source 7 has just let its channel go, so the new source must get a number already in the set
    // instead of making the mixer grow again.
    audio.Play(41, music, true, 1);
    EXPECT_EQ(channels.count(mixer->ChannelOf(41)), 1u)
        << "a stopped source's channel is used again";
}

TEST_F(AudioDeviceTest, SoundsAreDecodedOnceAndAMissingOneIsLoggedOnce) {
    platform::SdlMixer mixer(assets);
    ASSERT_TRUE(mixer.IsOpen());
    platform::LogCapture log;
    Mix_Chunk* click = mixer.Chunk("Music/SE/sound_Click.ogg");
    EXPECT_NE(click, nullptr);
    // The same pointer means the second call was answered from the cache and not by decoding
    // again.
    EXPECT_EQ(mixer.Chunk("Music/SE/sound_Click.ogg"), click);
    EXPECT_NE(mixer.Chunk("Music/BGM/bgm_scene01bedroom.ogg"), nullptr);
    EXPECT_EQ(mixer.Chunk("Music/SE/none.wav"), nullptr);
    EXPECT_EQ(mixer.Chunk("Music/SE/none.wav"), nullptr);
    EXPECT_EQ(log.Count("missing sound: Music/SE/none.wav"), 1u);

    // A second mixer has its own memory of what is missing. Its two failed plays add one line to
    // the one already captured, hence 2 below.
    platform::SdlAudioDevice audio(std::make_shared<platform::SdlMixer>(assets));
    auto missing = std::make_shared<AudioClip>(AudioClip{"Music/SE/none", "Music/SE/none.wav"});
    audio.Play(1, missing, false, 1);
    audio.PlayOneShot(missing, 1);
    EXPECT_EQ(log.Count("missing sound: Music/SE/none.wav"), 2u);  // once per mixer
}

TEST_F(AudioDeviceTest, WithoutSoundHardwareTheGamePlaysOnSilently) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the text getenv returned; afterwards the
    // old pointer is only tested for null.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::LogCapture log;
    {
        // The mixer opens its device while the changed variable is in force, and the block ends
        // before the variable is put back.
        auto mixer = std::make_shared<platform::SdlMixer>(assets);
        EXPECT_FALSE(mixer->IsOpen());
        EXPECT_EQ(mixer->ChannelFor(1), -1);
        platform::SdlAudioDevice audio(mixer);
        auto clip = std::make_shared<AudioClip>(
            AudioClip{"Music/SE/sound_Click", "Music/SE/sound_Click.ogg"});
        audio.Play(1, clip, true, 0.5f);
        audio.SetVolume(1, 1);
        audio.PlayOneShot(clip, 1);
        audio.Stop(1);
    }
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count("No sound device: the game is silent"), 1u);
    // The failed opening is the single line logged: playing, changing volume and stopping on a
    // silent mixer add nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Waits real time for the audio thread, which the dummy driver runs at the device's pace.
bool PlayingAfter(double seconds) {
    platform::SdlSystem::Sleep(seconds);
    return Mix_PlayingMusic() != 0;
}

TEST_F(AudioDeviceTest, AnEffectKeptIn16BitsIsHeardBitForBitAsDecodedAndLoopsTheSame) {
    auto mixer = std::make_shared<platform::SdlMixer>(assets);
    ASSERT_TRUE(mixer->IsOpen());
    const std::string file = "Music/SE/sound_Click.ogg";
    // The reference: the file decoded whole into the mixer's floats.
    Mix_Chunk* whole = mixer->Chunk(file);
    ASSERT_TRUE(whole);
    const auto* decoded = reinterpret_cast<const float*>(whole->abuf);
    const std::vector<float> reference(decoded, decoded + whole->alen / sizeof(float));
    // Counts the quiet samples at the start of the decoded sound. The device also gives out
    // silence before the click is heard, so the two are lined up at the first audible sample and
    // not at the start of capture.
    const std::size_t silent =
        static_cast<std::size_t>(std::find_if(reference.begin(), reference.end(),
                                              [](float s) { return std::abs(s) > 0.01f; }) -
                                 reference.begin());
    ASSERT_LT(silent, reference.size());
    const platform::SdlMixer::Effect* effect = mixer->EffectOf(file);
    ASSERT_TRUE(effect);
    // The reference holds left and right floats, the effect one 16-bit value for both. A sound of
    // 1000 frames is 2000 floats in 8000 bytes, but 1000 samples in 2000 bytes when kept: half the
    // samples, a quarter of the bytes.
    ASSERT_EQ(effect->samples.size(), reference.size() / 2) << "kept as 16-bit mono";
    EXPECT_EQ(mixer->EffectBytes(), whole->alen / 4);

    sdltest::Capture capture;
    Mix_SetPostMix(sdltest::Capture::Take, &capture);
    platform::SdlAudioDevice audio(mixer);
    auto click = std::make_shared<AudioClip>(AudioClip{"Music/SE/sound_Click", file});
    // Played once at full volume, then looping on a source: each sample as decoded,
    // and past the end the loop starts over with the same samples.
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        {
            // The capture is filled from the audio thread, so clearing it needs the lock, which is
            // released before the next sound starts.
            std::lock_guard guard(capture.lock);
            capture.samples.clear();
        }
        if (loop)
            audio.Play(3, click, /*loop=*/true, 1);
        else
            audio.PlayOneShot(click, 1);
        // With 1000 samples of which 10 are silent, one play gives 990 to compare. The loop adds a
        // full pass for 1990, and at i = 990 the index below wraps to 0, silence included.
        const std::size_t count = (reference.size() - silent) + (loop ? reference.size() : 0);
        const std::vector<float> heard = capture.Heard(count);
        ASSERT_EQ(heard.size(), count);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(heard[i], reference[(silent + i) % reference.size()]) << "sample " << i;
    }
    audio.Stop(3);
    // The callback must be removed here: the capture is destroyed before the mixer, and the audio
    // thread would otherwise write into a dead object.
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(AudioDeviceTest, MusicIsStreamedAndLoopsWhileEffectsAreDecodedAndKept) {
    sdltest::CountingAssets counted{ASSETS_DIR};
    auto mixer = std::make_shared<platform::SdlMixer>(counted);
    ASSERT_TRUE(mixer->IsOpen());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so 1 also shows that it was
    // opened just once.
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, 44100) << "the dummy driver takes the sounds' own rate";
    EXPECT_EQ(format, AUDIO_F32SYS) << "mixed in floats: a loud sum reaches the limiter unclipped";
    EXPECT_EQ(channels, 2);

    platform::SdlAudioDevice audio(mixer);
    auto bgm = std::make_shared<AudioClip>(
        AudioClip{"Music/BGM/bgm_scene01bedroom", "Music/BGM/bgm_scene01bedroom.ogg"});
    auto click =
        std::make_shared<AudioClip>(AudioClip{"Music/SE/sound_Click", "Music/SE/sound_Click.ogg"});
    audio.Play(1, bgm, /*loop=*/true, 0.8f);
    EXPECT_EQ(mixer->MusicKey(), 1);
    EXPECT_EQ(mixer->CachedSounds(), 0u) << "music is not decoded whole";
    audio.PlayOneShot(click, 1);
    EXPECT_EQ(mixer->CachedSounds(), 1u) << "an effect is kept for the next play";
    EXPECT_EQ(mixer->MusicKey(), 1) << "an effect leaves the music playing";

    // Near its end a looping track starts over instead of ending.
    const double duration = Mix_MusicDuration(nullptr);
    ASSERT_GT(duration, 1);
    // Jumps to 0.05 seconds before the end. After the 0.4 second wait a looping track is about
    // 0.35 seconds into its next pass, hence a position below 1.
    ASSERT_EQ(Mix_SetMusicPosition(duration - 0.05), 0);
    EXPECT_TRUE(PlayingAfter(0.4));
    EXPECT_LT(Mix_GetMusicPosition(nullptr), 1.0);

    // Played once, it ends; another source's Stop leaves it alone, its own stops it.
    audio.Play(1, bgm, /*loop=*/false, 1);
    audio.Stop(2);
    EXPECT_EQ(mixer->MusicKey(), 1);
    ASSERT_EQ(Mix_SetMusicPosition(duration - 0.05), 0);
    EXPECT_FALSE(PlayingAfter(0.4));
    // A track that ends by itself gives up its key, just as a Stop from its own source does.
    EXPECT_EQ(mixer->MusicKey(), 0);
    audio.Play(1, bgm, true, 1);
    audio.Stop(1);
    EXPECT_EQ(mixer->MusicKey(), 0);

    // A second source's music takes the one stream over.
    audio.Play(1, bgm, true, 1);
    audio.Play(2, bgm, true, 1);
    EXPECT_EQ(mixer->MusicKey(), 2);
    EXPECT_EQ(counted.reads[bgm->file], 0) << "read from its file as it plays, never whole";
}

TEST_F(AudioDeviceTest, MusicThatCannotBeReadIsMissingAndOneThatCannotBeDecodedIsBroken) {
    testsupport::TempFolder folder;
    folder.Write("Music/noise.ogg", "not a sound at all");
    std::filesystem::create_directories(folder.At("Music/folder.ogg"));
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a plain
    // open would hang the test here.
    ASSERT_EQ(mkfifo(folder.At("Music/fifo.ogg").c_str(), 0600), 0);
    folder.Write("Music/huge.ogg", "");
    // One byte over the size cap is enough to be refused. The file is created empty first because
    // resize_file needs one that exists.
    std::filesystem::resize_file(folder.At("Music/huge.ogg"),
                                 platform::AssetSource::SizeCap("huge.ogg") + 1);  // sparse
    platform::SdlAssetSource files{folder.Path()};
    auto mixer = std::make_shared<platform::SdlMixer>(files);
    ASSERT_TRUE(mixer->IsOpen());
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {
        {"Music/none.ogg", "missing sound: Music/none.ogg"},
        {"Music/folder.ogg", "missing sound: Music/folder.ogg"},
        {"Music/fifo.ogg", "missing sound: Music/fifo.ogg"},  // and no wait for a writer
        {"Music/huge.ogg", "missing sound: Music/huge.ogg"},
        {"Music/noise.ogg", "broken sound: Music/noise.ogg: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh capture for each file, so the count covers this attempt alone.
        platform::LogCapture log;
        EXPECT_FALSE(mixer->PlayMusic(1, c.file, true, 1));
        EXPECT_EQ(log.Count(c.logged), 1u);
        EXPECT_EQ(mixer->MusicKey(), 0);
    }
}

// The assets, with the files named in `later` still on their way.
struct LaterAssets : platform::SdlAssetSource {
    using SdlAssetSource::SdlAssetSource;
    // The file is on disk all along; being named in the set is what makes it count as still
    // arriving, and clearing the set stands for its arrival.
    bool Arriving(std::string_view path) override { return later.count(std::string(path)) > 0; }
    std::set<std::string> later;
};

TEST_F(AudioDeviceTest, MusicStillOnItsWayStartsAfterTheFrameItCameInUnlessStoppedBefore) {
    LaterAssets files{ASSETS_DIR};
    auto mixer = std::make_shared<platform::SdlMixer>(files);
    ASSERT_TRUE(mixer->IsOpen());
    platform::SdlAudioDevice audio(mixer);
    auto bgm = std::make_shared<AudioClip>(
        AudioClip{"Music/BGM/bgm_scene01bedroom", "Music/BGM/bgm_scene01bedroom.ogg"});
    // The second pass stops the source while its music is pending. The volume change that follows
    // must not bring the request back.
    for (const bool stopped : {false, true}) {
        files.later = {bgm->file};
        platform::LogCapture log;
        audio.Play(1, bgm, true, 0.5f);
        EXPECT_EQ(mixer->MusicKey(), 0);
        EXPECT_EQ(log.Count("missing sound"), 0u) << "on its way is not missing";
        mixer->AfterFrame(1.0 / 60);
        EXPECT_EQ(mixer->MusicKey(), 0);
        if (stopped) audio.Stop(1);
        audio.SetVolume(1, 0.25f);
        files.later.clear();
        mixer->AfterFrame(1.0 / 60);
        EXPECT_EQ(mixer->MusicKey(), stopped ? 0 : 1) << stopped;
        if (!stopped) {
            // Passing -1 asks for the volume without changing it. A quarter of 128 is 32, where
            // the 0.5 given to Play would have left 64.
            EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4)
                << "the volume set while it was on its way";
        }
        audio.Stop(1);
    }
}

TEST_F(AudioDeviceTest, AQuietSecondClosesTheDeviceAndTheNextSoundOpensItWhereItWas) {
    auto mixer = std::make_shared<platform::SdlMixer>(assets);
    ASSERT_TRUE(mixer->IsOpen());
    platform::SdlAudioDevice audio(mixer);
    auto bgm = std::make_shared<AudioClip>(
        AudioClip{"Music/BGM/bgm_scene01bedroom", "Music/BGM/bgm_scene01bedroom.ogg"});
    auto click =
        std::make_shared<AudioClip>(AudioClip{"Music/SE/sound_Click", "Music/SE/sound_Click.ogg"});
    // Time is passed in, not waited for: 60 calls make one second for the mixer while hardly any
    // passes for the music.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) mixer->AfterFrame(1.0 / 60);
    };

    // Music that can be heard keeps the device open.
    audio.Play(1, bgm, true, 0.8f);
    frames(120);
    EXPECT_FALSE(mixer->Suspended());
    // The music turned down to nothing: closed after a second, not before.
    audio.SetVolume(1, 0);
    // 50 frames are about 0.83 seconds, short of the limit; the 20 further down bring it to about
    // 1.17 and close the device.
    frames(50);
    EXPECT_FALSE(mixer->Suspended());
    // The position is set while the device is still open, to give the reopening below a known
    // place to return to.
    ASSERT_EQ(Mix_SetMusicPosition(42.0), 0);
    frames(20);
    ASSERT_TRUE(mixer->Suspended());
    EXPECT_EQ(Mix_AllocateChannels(-1), 0) << "channel calls must do nothing while closed";
    EXPECT_EQ(mixer->MusicKey(), 1) << "the music still belongs to its source";
    audio.Stop(7);  // calls while closed are harmless
    audio.SetVolume(7, 0.5f);

    // An effect opens it again, the channels as before, the music where it was.
    audio.PlayOneShot(click, 1);
    EXPECT_FALSE(mixer->Suspended());
    EXPECT_GT(Mix_Playing(-1), 0);
    EXPECT_EQ(mixer->MusicKey(), 1);
    EXPECT_NEAR(Mix_GetMusicPosition(nullptr), 42.0, 0.5);
    const int channel = mixer->ChannelFor(2);
    EXPECT_GE(channel, 0);
    EXPECT_NE(channel, mixer->OneShotChannel()) << "the reserved channels are reserved again";

    // And turning the music up opens it too, once the click has played out.
    platform::SdlSystem::Sleep(0.4);
    frames(120);
    ASSERT_TRUE(mixer->Suspended());
    audio.SetVolume(1, 0.5f);
    EXPECT_FALSE(mixer->Suspended());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

}  // namespace
