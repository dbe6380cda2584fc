#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/AssetSource.h"
#include "platform/media/Limiter.h"
#include "platform/sdl/SdlHandles.h"

namespace platform {

// The SDL_mixer output shared by the audio and video devices: effects decoded
// once and kept, one reserved channel per playing source (a key), free
// channels for one-shots, and one music stream decoded as it plays (never kept
// whole). The device runs in stereo at the platform's own rate, mixing in
// floats so a loud sum is not clipped before the limiter that ends the mix
// brings it under full scale. When the sound hardware cannot be opened
// the game plays on silently: every call does nothing, and that is logged once.
//
// With a `mixFile` the sound goes to that file (16-bit stereo WAV) instead of
// a sound card, in step with the game's clock: the mix advances only as far
// as AdvanceMix lets it, so a run faster than real time records what a
// player would have heard.
class SdlMixer {
public:
    explicit SdlMixer(AssetSource& assets, const std::string& mixFile = "");
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    static constexpr int PreferredRate = 44100;  // the sounds' own rate; the platform may differ
    static constexpr int Channels = 2;

    bool IsOpen() const { return open; }
    int Rate() const { return rate; }
    // Runs after each frame, which advanced the game by `seconds`. Writing to
    // a mix file, it lets the mix run as far and waits until it has. Else,
    // after a second with nothing to hear (no effect, no video's sound, the
    // music stopped or at volume 0) the device is closed, so a still room
    // costs the audio thread nothing; the next sound opens it again.
    void AfterFrame(double seconds);
    // The device closed for the quiet (see AfterFrame).
    bool Suspended() const { return suspended; }
    static constexpr double QuietBeforeSuspend = 1.0;
    // Streams `file` (.ogg) as the music of `key`, looping or once; another key's
    // music stops (there is one stream). False when silent or the file is unusable (logged).
    // A file still on its way (AssetSource::Arriving) is waited for: it starts
    // after the frame it came in, unless stopped or replaced before.
    bool PlayMusic(int key, const std::string& file, bool loop, float volume);
    // Stops the music when `key` plays it.
    void StopMusic(int key);
    void SetMusicVolume(int key, float volume);
    // The key whose music is playing, or 0.
    int MusicKey() const;
    std::size_t CachedSounds() const { return chunks.size() + effects.size(); }
    // The decoded sound of an asset file (.wav or .ogg); null when it cannot be
    // read or decoded, logged once per file.
    Mix_Chunk* Chunk(const std::string& file);
    // An effect as the audio device plays it, decoded once and kept. Where the
    // decoded samples are 16-bit mono in disguise (the effects are, at the
    // mixer's own rate) they are kept so, a quarter of the size, and put back
    // as the mixer's floats, bit for bit, while the channel mixes; the chunk
    // it plays is then silence of the same length, in pages never written.
    struct Effect {
        ChunkHandle chunk;
        std::vector<std::int16_t> samples;  // empty: the chunk holds the sound itself
        std::shared_ptr<void> silence;      // what the chunk plays when `samples` are set
    };
    // The effect of an asset file (.wav or .ogg); null when it cannot be read
    // or decoded, logged once per file.
    const Effect* EffectOf(const std::string& file);
    // Plays `effect` on `channel`, halting what it played, `loops` more times (-1: for ever).
    void Play(int channel, const Effect& effect, int loops);
    // The bytes the kept effects hold.
    std::size_t EffectBytes() const;
    // The channel reserved for `key` (taken on first use); -1 when silent.
    int ChannelFor(int key);
    // The channel `key` holds, or -1.
    int ChannelOf(int key) const;
    // Halts and gives back the channel of `key`.
    void Release(int key);
    // A channel for a one-shot: a free one, else the oldest one-shot's; -1 when silent.
    int OneShotChannel();
    // A key no AudioSource uses (they are positive), for a video's sound.
    int NewPrivateKey() { return nextPrivateKey--; }
    // The volume of the videos' sound: applied at once to the channels of
    // private keys, and read by a video as its sound starts.
    void SetVideoVolume(float volume);
    float VideoVolume() const { return videoVolume; }
    static void SetVolume(int channel, float volume);

private:
    void Grow();
    bool OpenDevice();
    void AdvanceMix(double seconds);
    void Suspend();
    // Opens the device again if it was suspended; false when silent.
    bool Resume();
    // Runs on the audio thread after each buffer is mixed.
    static void SDLCALL PostMix(void* self, Uint8* stream, int length);
    bool OpenMixFile(const std::string& path);
    // On the audio thread: writes a mixed buffer; pauses once caught up with the game.
    void WriteMix(const float* samples, std::size_t frames);
    void CloseMixFile();

    AssetSource* assets;
    bool open = false;
    int rate = PreferredRate;
    std::unique_ptr<Limiter> limiter;
    // The mix file, while one is written. The audio thread mixes and writes
    // buffers until it has caught up with the game, then pauses the device;
    // AdvanceMix moves the game's side on, lets it go and waits for it.
    std::FILE* mixFile = nullptr;
    SDL_AudioDeviceID mixDevice = 0;
    std::mutex mixPace;
    std::condition_variable mixMoved;
    std::uint64_t mixedFrames = 0;  // guarded by mixPace
    std::uint64_t dueFrames = 0;    // guarded by mixPace
    double dueRemainder = 0;
    std::map<std::string, ChunkHandle, std::less<>> chunks;  // null: unreadable, already logged
    std::map<std::string, std::unique_ptr<Effect>, std::less<>> effects;  // likewise
    // Where each channel is in the 16-bit effect it plays, for the audio thread.
    struct Playing {
        const Effect* effect = nullptr;
        std::size_t next = 0;  // the sample to give next
    };
    static void SDLCALL FillEffect(int channel, void* stream, int length, void* playing);
    std::vector<std::unique_ptr<Playing>> playing;  // by channel
    std::map<int, int> channelOfKey;
    std::vector<bool> reservedInUse;  // channels 0..n-1 are reserved for keys
    int totalChannels = 0;
    int nextPrivateKey = -1;
    float videoVolume = 1;
    MusicHandle music;
    int musicKey = 0;
    int musicLoops = -1;
    float musicVolume = 1;
    double musicResumeAt = -1;  // while suspended: where the music goes on, or -1
    // The music asked for while its file was still on its way.
    struct WaitingMusic {
        int key;
        std::string file;
        bool loop;
        float volume;
    };
    std::optional<WaitingMusic> waitingMusic;
    bool suspended = false;
    double quietFor = 0;
};

}  // namespace platform
