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

class SdlVideoStream : public VideoStream {
public:
    SdlVideoStream(TheoraDecoder clip, std::function<std::optional<TheoraDecoder>()> openAgain,
                   TextureHandle frameTexture, SdlTextureTable& textures,
                   std::shared_ptr<SdlMixer> sharedMixer, std::unique_ptr<SdlSoundStream> stream,
                   Mix_Chunk* soundChunk)
        : decoder(std::move(clip)),
          reopen(std::move(openAgain)),
          texture(std::move(frameTexture)),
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

    void Upload() {
        const TheoraDecoder::Plane y = decoder->Y(), u = decoder->U(), v = decoder->V();
        if (!y.data || !u.data || !v.data) return;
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
};

}  // namespace

std::unique_ptr<VideoStream> SdlVideoDevice::Open(const std::string& clip, const std::string& sound,
                                                  std::string& error) {
    auto decoder = OpenTheoraAsset(*assets, clip, error);
    if (!decoder) return nullptr;
    TextureHandle texture(SDL_CreateTexture(&screen->Renderer(), SDL_PIXELFORMAT_IYUV,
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
    return std::make_unique<SdlVideoStream>(std::move(*decoder), reopen, std::move(texture),
                                            screen->Textures(), mixer, std::move(stream), chunk);
}

}  // namespace platform
