#pragma once

#include <map>
#include <memory>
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
class SdlMixer {
public:
    explicit SdlMixer(AssetSource& assets);
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    static constexpr int PreferredRate = 44100;  // the sounds' own rate; the platform may differ
    static constexpr int Channels = 2;

    bool IsOpen() const { return open; }
    int Rate() const { return rate; }
    // Streams `file` (.ogg) as the music of `key`, looping or once; another key's
    // music stops (there is one stream). False when silent or the file is unusable (logged).
    bool PlayMusic(int key, const std::string& file, bool loop, float volume);
    // Stops the music when `key` plays it.
    void StopMusic(int key);
    void SetMusicVolume(int key, float volume);
    // The key whose music is playing, or 0.
    int MusicKey() const;
    std::size_t CachedSounds() const { return chunks.size(); }
    // The decoded sound of an asset file (.wav or .ogg); null when it cannot be
    // read or decoded, logged once per file.
    Mix_Chunk* Chunk(const std::string& file);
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
    static void SetVolume(int channel, float volume);

private:
    void Grow();
    // Runs on the audio thread after each buffer is mixed.
    static void SDLCALL PostMix(void* self, Uint8* stream, int length);

    AssetSource* assets;
    bool open = false;
    int rate = PreferredRate;
    std::unique_ptr<Limiter> limiter;
    std::map<std::string, ChunkHandle, std::less<>> chunks;  // null: unreadable, already logged
    std::map<int, int> channelOfKey;
    std::vector<bool> reservedInUse;  // channels 0..n-1 are reserved for keys
    int totalChannels = 0;
    int nextPrivateKey = -1;
    // The compressed file the stream reads from, while it plays.
    std::string musicBytes;
    MusicHandle music;
    int musicKey = 0;
};

}  // namespace platform
