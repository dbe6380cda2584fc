/*
 * Checks that a streamed Ogg soundtrack gives the same samples as the mixer's whole decode of that
 * file, and that a video falls back to the whole decode for a sound the stream refuses. The first
 * test records the mixer's output through a post-mix hook and compares it with the reference
 * chunk, then plays again to show that Play rewinds. The second builds a small WAV in memory and
 * uses the mixer's count of cached sounds to tell the two paths apart.
 */
#include "platform/sdl/SdlSoundStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/sdl/SdlAssetSource.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlVideoDevice.h"
#include "tests/platform/sdl/SdlTestSupport.h"

namespace {

// Members are built from top to bottom: the driver variables are set before SDL is constructed,
// and the mixer comes last because it is given assets.
struct SoundStreamTest : ::testing::Test {
    sdltest::DummyDrivers drivers;
    platform::SdlSystem sdl;
    platform::SdlAssetSource assets{ASSETS_DIR};
    std::shared_ptr<platform::SdlMixer> mixer = std::make_shared<platform::SdlMixer>(assets);
};

using sdltest::Capture;

TEST_F(SoundStreamTest, PlaysTheSameSoundAsTheWholeDecodeAndStartsOverOnPlay) {
    ASSERT_TRUE(mixer->IsOpen());
    auto bytes = assets.ReadAll("video/demo.ogg");
    ASSERT_TRUE(bytes);
    std::string error;
    auto stream = platform::SdlSoundStream::Open(*bytes, error);
    ASSERT_TRUE(stream) << error;
    // The reference: the same file decoded whole by the mixer, converted to its format.
    Mix_Chunk* whole = mixer->Chunk("video/demo.ogg");
    ASSERT_TRUE(whole);
    const auto* ref = reinterpret_cast<const float*>(whole->abuf);
    // alen counts bytes and a float sample has four, so 16000 bytes give 4000 samples.
    const std::vector<float> reference(ref, ref + whole->alen / 4);
    // The same 0.01 threshold as in Capture::Heard, so both sequences begin at the same sample
    // whatever silence comes before it.
    auto first = std::find_if(reference.begin(), reference.end(),
                              [](float s) { return std::abs(s) > 0.01f; });
    constexpr std::size_t Count = 4000;
    ASSERT_GE(reference.end() - first, static_cast<std::ptrdiff_t>(Count));

    Capture capture;
    Mix_SetPostMix(Capture::Take, &capture);
    const int channel = mixer->ChannelFor(7);
    stream->Play(channel);
    // Heard polls for about five seconds and returns nothing on a timeout, so the size is checked
    // before indexing.
    std::vector<float> heard = capture.Heard(Count);
    ASSERT_EQ(heard.size(), Count);
    // Two decoders of one file: the same sound, up to rounding.
    for (std::size_t i = 0; i < Count; ++i)
        ASSERT_NEAR(heard[i], first[static_cast<std::ptrdiff_t>(i)], 0.004) << "sample " << i;

    // Play again: from the start, not from where it was.
    Mix_HaltChannel(channel);
    {
        // Old samples must go, or Heard would find the first playback again.
        std::lock_guard guard(capture.lock);
        capture.samples.clear();
    }
    stream->Play(channel);
    heard = capture.Heard(200);
    ASSERT_EQ(heard.size(), 200u);
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_NEAR(heard[i], first[static_cast<std::ptrdiff_t>(i)], 0.004) << "sample " << i;
    EXPECT_FALSE(stream->Ended());
    // The hook points at the local capture, so it is removed before that goes out of scope.
    Mix_SetPostMix(nullptr, nullptr);
    mixer->Release(7);
}

TEST_F(SoundStreamTest, TheVideosSoundIsNotDecodedWholeUnlessItCannotBeStreamed) {
    ASSERT_TRUE(mixer->IsOpen());
    // A WAV: no Ogg Vorbis, so the stream cannot take it.
    std::string wav = "RIFF";
    // Appends the low byte first, as RIFF wants: put(200, 4) gives c8 00 00 00.
    auto put = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // The RIFF size leaves out its first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus 200 of samples.
    put(36 + 200, 4);
    wav += "WAVEfmt ";
    // Pairs of 16-bit fields share a word, the first in the low half: PCM with one channel, then 2
    // bytes a frame with 16 bits a sample.
    for (std::uint32_t v : {16u, 1u | (1u << 16), 44100u, 88200u, 2u | (16u << 16)}) put(v, 4);
    wav += "data";
    put(200, 4);
    wav += std::string(200, '\0');
    testsupport::TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "/video");
    std::filesystem::copy_file(std::string(ASSETS_DIR) + "/video/demo.ogv",
                               folder.Path() + "/video/demo.ogv");
    std::ofstream(folder.Path() + "/video/tick.wav", std::ios::binary) << wav;
    std::string error;
    EXPECT_FALSE(platform::SdlSoundStream::Open(wav, error));
    EXPECT_FALSE(error.empty());

    std::string windowError;
    auto screen = platform::SdlRenderDevice::Create({320, 180, false}, assets, windowError);
    ASSERT_TRUE(screen) << windowError;
    platform::SdlVideoDevice video{*screen, assets, mixer};
    auto streamed = video.Open("video/demo.ogv", "video/demo.ogg", error);
    ASSERT_TRUE(streamed) << error;
    streamed->Play();
    EXPECT_EQ(mixer->CachedSounds(), 0u) << "an Ogg soundtrack streams";
    platform::SdlAssetSource withWav{folder.Path()};
    // A mixer of its own, so its count of cached sounds starts apart from the one above.
    auto wavMixer = std::make_shared<platform::SdlMixer>(withWav);
    platform::SdlVideoDevice wavVideo{*screen, withWav, wavMixer};
    auto decoded = wavVideo.Open("video/demo.ogv", "video/tick.wav", error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(wavMixer->CachedSounds(), 1u) << "a sound the stream cannot take is decoded whole";
    EXPECT_NE(wavMixer->Chunk("video/tick.wav"), nullptr);
}

}  // namespace
