#include "platform/sdl/SdlVideoDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "platform/media/TheoraDecoder.h"
#include "platform/sdl/SdlSoundStream.h"

namespace platform {
namespace {

constexpr double FallbackFrameRate = 25;  // for a stream that leaves its rate undefined
// Luma rows converted at a time on the software renderer (even: each band
// starts on a chroma row).
constexpr int BandRows = 16;

// How a clip's pictures reach its texture. A graphics card takes the YUV
// planes and converts them itself. SDL's software renderer would keep a copy
// of the planes beside the RGB picture it converts them into, so there the
// texture is RGB and the planes are converted into it a band at a time.
struct FrameFormat {
    Uint32 texture = SDL_PIXELFORMAT_IYUV;
    bool inBands = false;
};

FrameFormat FrameFormatFor(SdlRenderDevice& screen) {
    if (screen.DriverName() != "software") return {};
    // The window's own format, so drawing the picture copies without converting.
    const Uint32 window = SDL_GetWindowPixelFormat(&screen.Window());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&screen.Renderer(), &info) == 0 && !SDL_ISPIXELFORMAT_FOURCC(window))
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == window) return {window, true};
    return {SDL_PIXELFORMAT_RGB888, true};
}

class SdlVideoStream : public VideoStream {
public:
    SdlVideoStream(TheoraDecoder clip, std::function<std::optional<TheoraDecoder>()> openAgain,
                   TextureHandle frameTexture, FrameFormat frameFormat, SdlTextureTable& textures,
                   std::shared_ptr<SdlMixer> sharedMixer, std::unique_ptr<SdlSoundStream> stream,
                   Mix_Chunk* soundChunk)
        : decoder(std::move(clip)),
          reopen(std::move(openAgain)),
          texture(std::move(frameTexture)),
          format(frameFormat),
          table(&textures),
          mixer(std::move(sharedMixer)),
          streamed(std::move(stream)),
          sound(soundChunk) {
        frames = decoder->FrameCount();
        rate = decoder->FrameRate() > 0 ? decoder->FrameRate() : FallbackFrameRate;
        id = textures.Add(*texture, /*opaque=*/true);
        if (streamed || sound) soundKey = mixer->NewPrivateKey();
    }

    ~SdlVideoStream() override {
        table->Remove(id);
        if (soundKey != 0) mixer->Release(soundKey);
    }

    std::int64_t FrameCount() const override { return frames; }
    double FrameRate() const override { return rate; }
    std::int64_t CurrentFrame() const override {
        return decoder ? decoder->CurrentFrame() : lastFrame;
    }

    void Play() override {
        if (!decoder) decoder = reopen();  // given back at the end; played again
        if (!decoder) {
            ended = true;
            return;
        }
        if (decoder->CurrentFrame() >= 0) decoder->SeekToStart();
        elapsed = 0;
        playing = true;
        ended = false;
        // The sound starts with the first picture (Advance), not before:
        // the frame that shows it may come a while after this call.
        soundDue = soundKey != 0;
        if (soundKey != 0) mixer->Release(soundKey);
    }

    void Stop() override {
        playing = false;
        if (soundKey != 0) mixer->Release(soundKey);
        // As at the end: the picture stays, the decoder and the file go back.
        GiveBackDecoder();
    }

    void Advance(double seconds) override {
        if (!playing || !decoder) return;
        elapsed += seconds;
        const auto due = static_cast<std::int64_t>(std::floor(elapsed * rate + 1e-9));
        const std::int64_t wanted = std::min(due, frames - 1);
        bool decoded = false;
        // Frames that are already late are decoded (each depends on the one before) but not shown.
        while (decoder->CurrentFrame() < wanted) {
            if (!decoder->DecodeNextFrame()) {
                ended = true;
                break;
            }
            decoded = true;
        }
        if (decoded) Upload();
        if (soundDue && uploaded) StartSound();
        if (due >= frames) ended = true;
        if (ended) {
            playing = false;
            // Ended or skipped to its end: the sound goes with the pictures.
            if (const int channel = mixer->ChannelOf(soundKey); channel >= 0)
                Mix_FadeOutChannel(channel, SoundFadeMs);
            GiveBackDecoder();
        }
    }

    bool Finished() const override { return ended; }
    std::uint32_t TextureId() const override { return uploaded ? id : 0; }

private:
    static constexpr int SoundFadeMs = 20;  // a cut sound fades out this fast, without a click

    // The last picture stays in the texture; the decoder's frames and the file
    // (megabytes) are given back until it plays again.
    void GiveBackDecoder() {
        if (!decoder) return;
        lastFrame = decoder->CurrentFrame();
        decoder.reset();
    }

    void StartSound() {
        soundDue = false;
        const int channel = mixer->ChannelFor(soundKey);
        if (channel < 0) return;
        SdlMixer::SetVolume(channel, mixer->VideoVolume());
        if (streamed)
            streamed->Play(channel);
        else
            Mix_PlayChannel(channel, sound, 0);
    }

    // A plane as SDL wants it: top row first, positive pitch.
    const Uint8* Rows(const TheoraDecoder::Plane& plane, std::vector<Uint8>& copy,
                      int& pitch) const {
        if (plane.stride > 0) {
            pitch = plane.stride;
            return plane.data;
        }
        copy.resize(static_cast<std::size_t>(plane.width) * static_cast<std::size_t>(plane.height));
        for (int row = 0; row < plane.height; ++row)
            std::memcpy(
                copy.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(plane.width),
                plane.data + static_cast<std::ptrdiff_t>(row) * plane.stride,
                static_cast<std::size_t>(plane.width));
        pitch = plane.width;
        return copy.data();
    }

    // Converts the picture into the locked RGB texture a band of rows at a time,
    // each band's planes first copied together as SDL_ConvertPixels wants them.
    // The last band may have an odd number of rows; its last chroma row then
    // serves one luma row, as in a whole IYUV picture.
    bool ConvertInBands(const TheoraDecoder::Plane& y, const TheoraDecoder::Plane& u,
                        const TheoraDecoder::Plane& v) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return false;
        const int width = y.width;
        const int chromaWidth = (width + 1) / 2;
        const auto lumaBytes = static_cast<std::size_t>(width);
        const auto chromaBytes = static_cast<std::size_t>(chromaWidth);
        band.resize(lumaBytes * BandRows + 2 * chromaBytes * (BandRows / 2));
        // The colour matrix SDL would pick for the whole picture, not for a band's height.
        const SDL_YUV_CONVERSION_MODE mode = SDL_GetYUVConversionMode();
        SDL_SetYUVConversionMode(SDL_GetYUVConversionModeForResolution(width, y.height));
        bool ok = true;
        for (int top = 0; ok && top < y.height; top += BandRows) {
            const int rows = std::min(BandRows, y.height - top);
            Uint8* out = band.data();
            for (int row = top; row < top + rows; ++row, out += lumaBytes)
                std::memcpy(out, y.data + static_cast<std::ptrdiff_t>(row) * y.stride, lumaBytes);
            for (const TheoraDecoder::Plane* chroma : {&u, &v})
                for (int row = top / 2; row < top / 2 + (rows + 1) / 2; ++row, out += chromaBytes)
                    std::memcpy(out,
                                chroma->data + static_cast<std::ptrdiff_t>(row) * chroma->stride,
                                chromaBytes);
            ok = SDL_ConvertPixels(
                     width, rows, SDL_PIXELFORMAT_IYUV, band.data(), width, format.texture,
                     static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(top) * pitch,
                     pitch) == 0;
        }
        SDL_SetYUVConversionMode(mode);
        SDL_UnlockTexture(texture.get());
        return ok;
    }

    void Upload() {
        const TheoraDecoder::Plane y = decoder->Y(), u = decoder->U(), v = decoder->V();
        if (!y.data || !u.data || !v.data) return;
        if (format.inBands) {
            if (ConvertInBands(y, u, v)) {
                uploaded = true;
                table->Changed();
            }
            return;
        }
        int yPitch = 0, uPitch = 0, vPitch = 0;
        const Uint8* yRows = Rows(y, yCopy, yPitch);
        const Uint8* uRows = Rows(u, uCopy, uPitch);
        const Uint8* vRows = Rows(v, vCopy, vPitch);
        if (SDL_UpdateYUVTexture(texture.get(), nullptr, yRows, yPitch, uRows, uPitch, vRows,
                                 vPitch) == 0) {
            uploaded = true;
            table->Changed();
        }
    }

    std::optional<TheoraDecoder> decoder;
    std::function<std::optional<TheoraDecoder>()> reopen;
    std::int64_t lastFrame = -1;  // while the decoder is given back
    TextureHandle texture;
    FrameFormat format;
    SdlTextureTable* table;
    std::shared_ptr<SdlMixer> mixer;
    std::unique_ptr<SdlSoundStream> streamed;  // the sound, decoded as it plays
    Mix_Chunk* sound;                          // else decoded whole, owned by the mixer's cache
    int soundKey = 0;
    std::uint32_t id = 0;
    std::int64_t frames = 0;
    double rate = FallbackFrameRate;
    double elapsed = 0;
    bool playing = false;
    bool ended = false;
    bool soundDue = false;
    bool uploaded = false;
    std::vector<Uint8> yCopy, uCopy, vCopy;
    std::vector<Uint8> band;  // one band's planes, on the software renderer
};

}  // namespace

std::unique_ptr<VideoStream> SdlVideoDevice::Open(const std::string& clip, const std::string& sound,
                                                  std::string& error) {
    auto decoder = OpenTheoraAsset(*assets, clip, error);
    if (!decoder) return nullptr;
    const FrameFormat format = FrameFormatFor(*screen);
    TextureHandle texture(SDL_CreateTexture(&screen->Renderer(), format.texture,
                                            SDL_TEXTUREACCESS_STREAMING, decoder->Width(),
                                            decoder->Height()));
    if (!texture) {
        error = std::string("cannot make a video texture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // The sound is decoded as it plays; one the stream cannot take (another
    // rate) is decoded whole. A clip without its sound still plays; Chunk logs what is wrong.
    std::unique_ptr<SdlSoundStream> stream;
    Mix_Chunk* chunk = nullptr;
    if (!sound.empty() && mixer->IsOpen()) {
        std::string why;
        if (auto bytes = assets->ReadAll(sound))
            stream = SdlSoundStream::Open(std::move(*bytes), why);
        if (!stream) chunk = mixer->Chunk(sound);
    }
    auto reopen = [source = assets, clip] {
        std::string ignored;  // it opened once: a failure now is the file changing under the game
        return OpenTheoraAsset(*source, clip, ignored);
    };
    return std::make_unique<SdlVideoStream>(std::move(*decoder), reopen, std::move(texture), format,
                                            screen->Textures(), mixer, std::move(stream), chunk);
}

}  // namespace platform
