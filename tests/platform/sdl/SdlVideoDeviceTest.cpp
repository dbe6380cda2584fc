/*
 * Plays Theora clips through the video device on a 320x180 software-rendered screen and checks
 * timing, pixels, sound and clean-up. A stream is opened, started with Play and then moved on by
 * Advance, which picks the frame for the elapsed time and puts its picture in a texture that draw
 * commands name by id. Expected pictures come from a separate decoder run over the same clip, or
 * from an SDL YUV texture filled with the same planes. The sound checks look at SDL_mixer's
 * channels directly.
 */
#include "platform/sdl/SdlVideoDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/media/TheoraDecoder.h"
#include "tests/platform/sdl/SdlTestSupport.h"
#include "tests/support/ReferenceTool.h"
#include "tests/support/TheoraClips.h"

namespace {

using platform::DrawCommand;

// The base fixture is built first, so SDL and the temp folder are there before these members.
// video is declared last because it is given the screen, clips and mixer above it, and so it is
// destroyed before them. clips reads the test data folder, while the inherited assets reads the
// temp folder.
struct VideoDeviceTest : sdltest::ScreenFixture {
    platform::SdlAssetSource clips{TEST_DATA_DIR};
    std::shared_ptr<platform::SdlMixer> mixer = std::make_shared<platform::SdlMixer>(clips);
    std::unique_ptr<platform::SdlRenderDevice> screen = OpenScreen(320, 180);
    platform::SdlVideoDevice video{*screen, clips, mixer};

    // A clip decoded on its own, for comparison.
    static platform::TheoraDecoder Reference(const std::string& file = std::string(TEST_DATA_DIR) +
                                                                       "/video/tiny.ogv") {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto decoder = platform::TheoraDecoder::Open(std::move(bytes), nullptr);
        // A fatal gtest assertion can't be used in a function that returns a value, so a clip that
        // does not open ends the run here.
        if (!decoder) std::abort();
        return std::move(*decoder);
    }
};

TEST_F(VideoDeviceTest, PlaysAtTheClipsFrameRateAndRestarts) {
    std::string error;
    auto stream = video.Open("video/tiny.ogv", "", error);
    ASSERT_TRUE(stream) << error;
    auto reference = Reference();
    const std::int64_t frames = stream->FrameCount();
    ASSERT_EQ(frames, reference.FrameCount());
    ASSERT_GE(frames, 4);
    const double rate = stream->FrameRate();
    // Until the first Advance there is no picture: frame -1 and texture id 0.
    EXPECT_EQ(stream->CurrentFrame(), -1);
    EXPECT_EQ(stream->TextureId(), 0u);

    stream->Play();
    // No time passes, yet the first picture is decoded and gets its texture.
    stream->Advance(0);
    EXPECT_EQ(stream->CurrentFrame(), 0);
    ASSERT_NE(stream->TextureId(), 0u);
    EXPECT_NE(screen->Textures().Find(stream->TextureId()), nullptr);
    // A new picture makes the screen draw again; time within the same frame does not.
    DrawCommand draw;
    draw.kind = DrawCommand::Kind::Texture;
    draw.textureId = stream->TextureId();
    draw.destination = {0, 0, 1920, 1080};
    // Gives NeedsRedraw a drawn frame to compare with; the command list stays the same below, so
    // only new texture contents can change its answer.
    screen->Render({draw});
    stream->Advance(0.2 / rate);
    EXPECT_FALSE(screen->NeedsRedraw({draw}));
    // Steps add up: 0.2 and 1.0 frames make 1.2, which is frame 1.
    stream->Advance(1.0 / rate);
    EXPECT_EQ(stream->CurrentFrame(), 1);
    EXPECT_TRUE(screen->NeedsRedraw({draw}));
    stream->Play();
    stream->Advance(0);
    // Play has set the time back to zero, so 2.5 frames give frame 2. Landing mid-frame keeps
    // rounding from tipping the result to a neighbour.
    stream->Advance(2.5 / rate);
    EXPECT_EQ(stream->CurrentFrame(), 2);
    EXPECT_FALSE(stream->Finished());
    // The total is now 2.5 frames past the clip's length, so the frame is held at the last one,
    // frames - 1.
    stream->Advance(frames / rate);
    EXPECT_EQ(stream->CurrentFrame(), frames - 1);
    EXPECT_TRUE(stream->Finished());
    stream->Advance(1);  // stays on the last picture
    EXPECT_EQ(stream->CurrentFrame(), frames - 1);
    EXPECT_NE(stream->TextureId(), 0u);

    stream->Play();
    EXPECT_FALSE(stream->Finished());
    stream->Advance(1.5 / rate);
    EXPECT_EQ(stream->CurrentFrame(), 1);
    stream->Stop();
    // A stopped stream ignores time: the frame stays at 1, and stopping early does not count as
    // finishing.
    stream->Advance(1);
    EXPECT_EQ(stream->CurrentFrame(), 1);
    EXPECT_FALSE(stream->Finished());
}

TEST_F(VideoDeviceTest, TheDrawnFrameShowsTheDecodedPicture) {
    // The demo clip: coloured, so mixed-up chroma planes show.
    platform::SdlAssetSource gameAssets{ASSETS_DIR};
    // Another device on the same screen, so its textures land where Shot draws from.
    platform::SdlVideoDevice gameVideo{*screen, gameAssets, mixer};
    std::string error;
    auto stream = gameVideo.Open("video/demo.ogv", "", error);
    ASSERT_TRUE(stream) << error;
    auto reference = Reference(std::string(ASSETS_DIR) + "/video/demo.ogv");
    const int target = 12;
    // The first decode gives frame 0, so reaching frame 12 takes 13 decodes.
    for (int i = 0; i <= target; ++i) ASSERT_TRUE(reference.DecodeNextFrame());
    std::vector<std::uint8_t> rgba;
    reference.ToRgba(rgba);

    stream->Play();
    // The middle of frame 12, at 12.5 frames, away from both of its edges.
    stream->Advance((target + 0.5) / stream->FrameRate());
    ASSERT_EQ(stream->CurrentFrame(), target);
    DrawCommand draw;
    draw.kind = DrawCommand::Kind::Texture;
    draw.textureId = stream->TextureId();
    draw.destination = {0, 0, 1920, 1080};
    auto image = Shot(*screen, {draw});
    // The picture is stretched over the screen; sample a grid away from the edges.
    int compared = 0;
    for (int gy = 1; gy < 8; ++gy)
        for (int gx = 1; gx < 8; ++gx) {
            // Both pictures are sampled at the same fractions of their own sizes: gx = 1 is one
            // eighth across, column 40 of a 320-pixel window.
            const int vx = reference.Width() * gx / 8, vy = reference.Height() * gy / 8;
            // Four bytes a pixel, rows without padding: in a picture 100 wide, column 5 of row 2
            // starts at byte (2 * 100 + 5) * 4 = 820.
            const std::size_t i = (static_cast<std::size_t>(vy) * reference.Width() + vx) * 4;
            auto p = image.At(image.width * gx / 8, image.height * gy / 8);
            EXPECT_NEAR(p.r, rgba[i], 16) << gx << "," << gy;
            EXPECT_NEAR(p.g, rgba[i + 1], 16) << gx << "," << gy;
            EXPECT_NEAR(p.b, rgba[i + 2], 16) << gx << "," << gy;
            ++compared;
        }
    EXPECT_EQ(compared, 49);
}

// The texture's pixels as drawn one to one into a picture of its size.
std::vector<Uint32> DrawnPixels(SDL_Renderer& renderer, SDL_Texture& texture, int width,
                                int height) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    platform::TextureHandle target(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_TARGET, width, height));
    // On failure the result is empty and the failure is recorded here, since two empty results
    // would compare as equal in the caller.
    if (!target || SDL_SetRenderTarget(&renderer, target.get()) != 0) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    // Without blending the copy replaces what the new target holds, so its undefined first
    // contents can't reach the result. The mode stays set on the caller's texture.
    SDL_SetTextureBlendMode(&texture, SDL_BLENDMODE_NONE);
    EXPECT_EQ(SDL_RenderCopy(&renderer, &texture, nullptr, nullptr), 0) << SDL_GetError();
    EXPECT_EQ(SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                   width * 4),
              0)
        << SDL_GetError();
    // Back to the window before the temporary target is destroyed on return.
    SDL_SetRenderTarget(&renderer, nullptr);
    return pixels;
}

TEST_F(VideoDeviceTest, OnTheSoftwareRendererTheRgbPictureIsTheOneTheYuvTextureShows) {
    const auto* encoder = testsupport::TheoraEncoderLibrary::Get();
    REQUIRE_REFERENCE_TOOL(encoder != nullptr, "libtheoraenc.so.1 (libtheora-dev)");
    // DummyDrivers leaves variables that are already set alone, so the environment may have named
    // another renderer.
    ASSERT_EQ(screen->DriverName(), "software");
    struct Case {
        const char* name;
        int width, height, picX, picY;
        SDL_YUV_CONVERSION_MODE mode;
    };
    // Odd sizes and an odd picture origin; a picture taller than SDL's
    // standard-definition limit, whose matrix the automatic mode picks by the
    // whole picture's height (a band alone would get the other one).
    for (const Case& c :
         {Case{"odd sizes", 37, 23, 3, 5, SDL_YUV_CONVERSION_BT601},
          Case{"tall, automatic matrix", 19, 601, 2, 1, SDL_YUV_CONVERSION_AUTOMATIC}}) {
        SCOPED_TRACE(c.name);
        // The conversion mode is global to SDL. It is set before the stream makes its picture and
        // put back once both pictures are drawn.
        const SDL_YUV_CONVERSION_MODE before = SDL_GetYUVConversionMode();
        SDL_SetYUVConversionMode(c.mode);
        // Every sample differs from its neighbours, so a row or column out of place shows.
        const auto clip = testsupport::EncodePicture(
            *encoder, c.width, c.height, c.picX, c.picY, [](int plane, int x, int y) {
                // Horizontal and vertical steps for Y, U and V. Luma at (1, 0) is 16 + 7 = 23 and
                // at (0, 1) it is 16 + 13 = 29. The remainders keep luma within 16 to 235 and
                // chroma within 40 to 219.
                const int step[3][2] = {{7, 13}, {3, 5}, {11, 2}};
                return static_cast<std::uint8_t>((plane == 0 ? 16 : 40) +
                                                 (x * step[plane][0] + y * step[plane][1]) %
                                                     (plane == 0 ? 220 : 180));
            });
        folder.Write("clip.ogv", std::string(clip.begin(), clip.end()));
        platform::SdlVideoDevice fromFolder{*screen, assets, mixer};
        std::string error;
        auto stream = fromFolder.Open("clip.ogv", "", error);
        ASSERT_TRUE(stream) << error;
        stream->Play();
        stream->Advance(0);
        SDL_Texture* shown = screen->Textures().Find(stream->TextureId());
        ASSERT_NE(shown, nullptr);
        Uint32 format = 0;
        SDL_QueryTexture(shown, &format, nullptr, nullptr, nullptr);
        // SDL's YUV formats are FourCC codes, so a format that is none shows the device made an
        // RGB texture.
        EXPECT_FALSE(SDL_ISPIXELFORMAT_FOURCC(format)) << SDL_GetPixelFormatName(format);

        // The same picture through a YUV texture, as graphics cards get it.
        auto reference = platform::OpenTheoraAsset(assets, "clip.ogv", error);
        // One decode gives frame 0, the same picture Advance(0) shows.
        ASSERT_TRUE(reference && reference->DecodeNextFrame()) << error;
        const auto y = reference->Y(), u = reference->U(), v = reference->V();
        ASSERT_TRUE(y.stride > 0 && u.stride > 0 && v.stride > 0);
        platform::TextureHandle yuv(SDL_CreateTexture(&screen->Renderer(), SDL_PIXELFORMAT_IYUV,
                                                      SDL_TEXTUREACCESS_STREAMING, c.width,
                                                      c.height));
        ASSERT_TRUE(yuv);
        ASSERT_EQ(SDL_UpdateYUVTexture(yuv.get(), nullptr, y.data, y.stride, u.data, u.stride,
                                       v.data, v.stride),
                  0);
        const auto expected = DrawnPixels(screen->Renderer(), *yuv, c.width, c.height);
        const auto got = DrawnPixels(screen->Renderer(), *shown, c.width, c.height);
        // Not sooner: SDL may convert the YUV texture as late as the copy in DrawnPixels.
        SDL_SetYUVConversionMode(before);
        ASSERT_EQ(got.size(), expected.size());
        int wrong = 0;
        // Each mismatch is counted but only the first three are printed. With a width of 37, i =
        // 40 is pixel 3,1.
        for (std::size_t i = 0; i < got.size(); ++i)
            if (got[i] != expected[i] && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << i % c.width << "," << i / c.width << ": " << std::hex
                              << got[i] << " instead of " << expected[i];
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(VideoDeviceTest, TheSoundStartsWithTheFirstPictureFollowsTheMusicVolumeAndEndsWithTheClip) {
    ASSERT_TRUE(mixer->IsOpen());
    platform::SdlAssetSource gameAssets{ASSETS_DIR};
    platform::SdlVideoDevice gameVideo{*screen, gameAssets, mixer};
    // Set before Open, so the device has to remember the volume for streams that come later.
    gameVideo.SetSoundVolume(0.5f);
    std::string error;
    auto stream = gameVideo.Open("video/demo.ogv", "video/demo.ogg", error);
    ASSERT_TRUE(stream) << error;
    // Finds the first busy channel, or -1. Mix_AllocateChannels(-1) only asks for the number of
    // channels and changes nothing.
    auto playingChannel = [] {
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
            if (Mix_Playing(c)) return c;
        return -1;
    };
    // Play alone starts no sound; the Advance that shows the first picture does.
    stream->Play();
    EXPECT_EQ(playingChannel(), -1) << "the sound may not run ahead of the first picture";
    stream->Advance(0);
    const int channel = playingChannel();
    ASSERT_GE(channel, 0) << "the first picture brings the sound";
    // A volume of -1 only queries. MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 0.25 below gives 32.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    // Zero mutes the channel but does not stop it, so the next change can still be read from the
    // same channel.
    gameVideo.SetSoundVolume(0);  // the music setting changed while it plays
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    gameVideo.SetSoundVolume(0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);

    // Skipped to its end: the sound fades out at once instead of playing on.
    stream->Advance(static_cast<double>(stream->FrameCount()) / stream->FrameRate());
    ASSERT_TRUE(stream->Finished());
    // The audio thread runs alongside, so the channel may be fading or already silent at this
    // point; after the sleep it must be free.
    EXPECT_TRUE(!Mix_Playing(channel) || Mix_FadingChannel(channel) == MIX_FADING_OUT);
    platform::SdlSystem::Sleep(0.2);
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(VideoDeviceTest, ClosingAStreamTakesItsTextureOffTheScreen) {
    std::string error;
    auto stream = video.Open("video/tiny.ogv", "", error);
    ASSERT_TRUE(stream) << error;
    stream->Play();
    stream->Advance(0);
    // Kept aside, as the stream can't be asked once it is gone.
    const std::uint32_t id = stream->TextureId();
    ASSERT_NE(id, 0u);
    stream.reset();
    EXPECT_EQ(screen->Textures().Find(id), nullptr);
    DrawCommand draw;
    draw.kind = DrawCommand::Kind::Texture;
    draw.textureId = id;
    draw.destination = {0, 0, 1920, 1080};
    // A command with the old id draws nothing and does no harm: the window stays black.
    EXPECT_TRUE(sdltest::InkBox(Shot(*screen, {draw})).Empty());
}

TEST_F(VideoDeviceTest, BadClipsGiveAReason) {
    // A file that exists but holds no video, next to one that does not exist, so both ways of
    // failing must fill in the error.
    folder.Write("not-a-video.ogv", "plain text");
    platform::SdlVideoDevice fromFolder{*screen, assets, mixer};
    std::string error;
    EXPECT_FALSE(fromFolder.Open("video/none.ogv", "", error));
    EXPECT_EQ(error, "missing or unreadable file video/none.ogv");
    // Otherwise the first message would satisfy the last check.
    error.clear();
    EXPECT_FALSE(fromFolder.Open("not-a-video.ogv", "", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
