#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"

struct stb_vorbis;

namespace platform {

// An Ogg Vorbis sound decoded as it plays, a few milliseconds at a time on the
// audio thread, instead of whole when it is opened: the channel plays a
// looping silent chunk and an effect writes the decoded samples over it,
// converted to the mixer's rate and format, so the channel's volume still applies.
class SdlSoundStream {
public:
    // Null, with the reason in `error`, when the mixer is closed or the bytes
    // are no Ogg Vorbis.
    static std::unique_ptr<SdlSoundStream> Open(std::string bytes, std::string& error);
    ~SdlSoundStream();
    SdlSoundStream(const SdlSoundStream&) = delete;
    SdlSoundStream& operator=(const SdlSoundStream&) = delete;

    // Plays from the start on `channel`, halting what it played.
    void Play(int channel);
    // The whole sound has been played out.
    bool Ended() const;

private:
    SdlSoundStream(std::string bytes, stb_vorbis* decoder, int channels, SDL_AudioStream* convert);
    static void Fill(int channel, void* stream, int length, void* self);

    std::string ogg;  // the decoder reads from it
    stb_vorbis* vorbis;
    int channels;                // the file's
    SDL_AudioStream* converter;  // from the file's floats to the mixer's samples
    std::vector<float> decoded;
    std::vector<Uint8> silence;
    ChunkHandle chunk;  // plays `silence`, looping
    int playingOn = -1;
    mutable SDL_atomic_t ended{};  // set on the audio thread
};

}  // namespace platform
