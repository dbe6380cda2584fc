/*
 * Streams a compressed sound through the mixer: Open pairs a decoder over the file's bytes with a
 * converter to the mixer's format, Play rewinds both and hooks Fill onto a channel, and Fill then
 * pulls samples through them whenever the mixer wants a buffer. Decoder, converter and the ended
 * flag are used by Fill on the audio thread, so Play and the destructor halt the channel before
 * touching them. The mixer must be open before Open is called, as its format is fixed into the
 * converter there.
 */
#include "platform/sdl/SdlSoundStream.h"

#include <algorithm>
#include <cstring>

// The one-file Vorbis decoder is compiled here. The browser's SDL_mixer carries
// a copy changed to read through SDL (its stb_vorbis_open_memory calls a reader
// that memory has not: the page stopped at the opening video), so this one's
// functions get names of their own, and the two never meet at the link.
#define stb_vorbis_close threerooms_stb_vorbis_close
// The renames must come before stb_vorbis.h is included, because they have to reach its
// declarations and definitions as well as the calls below.
#define stb_vorbis_decode_filename threerooms_stb_vorbis_decode_filename
#define stb_vorbis_decode_frame_pushdata threerooms_stb_vorbis_decode_frame_pushdata
#define stb_vorbis_decode_memory threerooms_stb_vorbis_decode_memory
#define stb_vorbis_flush_pushdata threerooms_stb_vorbis_flush_pushdata
#define stb_vorbis_get_comment threerooms_stb_vorbis_get_comment
#define stb_vorbis_get_error threerooms_stb_vorbis_get_error
#define stb_vorbis_get_file_offset threerooms_stb_vorbis_get_file_offset
#define stb_vorbis_get_frame_float threerooms_stb_vorbis_get_frame_float
#define stb_vorbis_get_frame_short threerooms_stb_vorbis_get_frame_short
#define stb_vorbis_get_frame_short_interleaved threerooms_stb_vorbis_get_frame_short_interleaved
#define stb_vorbis_get_info threerooms_stb_vorbis_get_info
#define stb_vorbis_get_sample_offset threerooms_stb_vorbis_get_sample_offset
#define stb_vorbis_get_samples_float threerooms_stb_vorbis_get_samples_float
#define stb_vorbis_get_samples_float_interleaved threerooms_stb_vorbis_get_samples_float_interleaved
#define stb_vorbis_get_samples_short threerooms_stb_vorbis_get_samples_short
#define stb_vorbis_get_samples_short_interleaved threerooms_stb_vorbis_get_samples_short_interleaved
#define stb_vorbis_open_file threerooms_stb_vorbis_open_file
#define stb_vorbis_open_file_section threerooms_stb_vorbis_open_file_section
#define stb_vorbis_open_filename threerooms_stb_vorbis_open_filename
#define stb_vorbis_open_memory threerooms_stb_vorbis_open_memory
#define stb_vorbis_open_pushdata threerooms_stb_vorbis_open_pushdata
#define stb_vorbis_seek threerooms_stb_vorbis_seek
#define stb_vorbis_seek_frame threerooms_stb_vorbis_seek_frame
#define stb_vorbis_seek_start threerooms_stb_vorbis_seek_start
#define stb_vorbis_stream_length_in_samples threerooms_stb_vorbis_stream_length_in_samples
#define stb_vorbis_stream_length_in_seconds threerooms_stb_vorbis_stream_length_in_seconds
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace platform {
namespace {
constexpr std::size_t SilenceBytes = 4096;
// For a stereo file this makes a buffer of 2048 floats; at 44100 Hz one fill of it lasts about 23
// ms.
constexpr int DecodeFrames = 1024;  // decoded at a time, ahead of what the mixer asks
}  // namespace

std::unique_ptr<SdlSoundStream> SdlSoundStream::Open(std::string bytes, std::string& error) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        error = "the mixer is closed";
        return nullptr;
    }
    int code = 0;
    stb_vorbis* decoder =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &code, nullptr);
    if (!decoder) {
        error = "not Ogg Vorbis (error " + std::to_string(code) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    // Handles both rate and channel differences, so a mono 22050 Hz file can play on a stereo
    // 44100 Hz mixer.
    SDL_AudioStream* convert = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels),
                                                  static_cast<int>(info.sample_rate), format,
                                                  static_cast<Uint8>(channels), rate);
    if (!convert) {
        // No object owns the decoder yet, so it is closed by hand on this path.
        stb_vorbis_close(decoder);
        error = std::string("cannot convert the sound: ") + SDL_GetError();
        return nullptr;
    }
    // The decoder already points into the string's characters. Moving hands over that same heap
    // buffer, while a copy would leave the decoder reading freed memory.
    return std::unique_ptr<SdlSoundStream>(
        new SdlSoundStream(std::move(bytes), decoder, info.channels, convert));
}

SdlSoundStream::SdlSoundStream(std::string bytes, stb_vorbis* decoder, int channelCount,
                               SDL_AudioStream* convert)
    : ogg(std::move(bytes)),
      vorbis(decoder),
      channels(channelCount),
      converter(convert),
      decoded(static_cast<std::size_t>(DecodeFrames * channelCount)),
      silence(SilenceBytes, 0) {
    // The chunk refers to the bytes of `silence` without copying them, so that vector must not be
    // resized or freed while the chunk exists.
    chunk.reset(Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size())));
}

// The channel may have been given to another sound since Play, so it is halted only if it still
// holds this object's chunk.
SdlSoundStream::~SdlSoundStream() {
    // Halting removes the effect, under the audio lock: nothing decodes after this.
    if (playingOn >= 0 && Mix_GetChunk(playingOn) == chunk.get()) Mix_HaltChannel(playingOn);
    chunk.reset();
    SDL_FreeAudioStream(converter);
    stb_vorbis_close(vorbis);
}

void SdlSoundStream::Play(int channel) {
    if (channel < 0 || !chunk) return;
    // Halting also drops the channel's effects, so it has to come before Fill is registered.
    Mix_HaltChannel(channel);
    stb_vorbis_seek_start(vorbis);
    SDL_AudioStreamClear(converter);
    // A finished sound leaves this at 1, and Fill would then decode nothing on a replay.
    SDL_AtomicSet(&ended, 0);
    playingOn = channel;
    // Registered before playing starts, so the first buffer already passes through Fill. Without
    // the effect the channel would only loop silence, so it is not started.
    if (Mix_RegisterEffect(channel, Fill, nullptr, this) == 0) return;
    // The -1 loops without end: the channel stays busy after the sound is over, and Ended is what
    // tells the caller.
    Mix_PlayChannel(channel, chunk.get(), -1);
}

bool SdlSoundStream::Ended() const {
    return SDL_AtomicGet(&ended) != 0;
}

void SdlSoundStream::Fill(int, void* stream, int length, void* self) {
    auto& sound = *static_cast<SdlSoundStream*>(self);
    // Both sizes are bytes in the mixer's format. One decode may convert to less than `length`,
    // hence a loop.
    while (SDL_AudioStreamAvailable(sound.converter) < length && SDL_AtomicGet(&sound.ended) == 0) {
        // Takes the buffer's size in floats but returns frames: 2048 floats of stereo give up to
        // 1024 frames, put below as 1024 * 2 * 4 = 8192 bytes.
        const int frames = stb_vorbis_get_samples_float_interleaved(
            sound.vorbis, sound.channels, sound.decoded.data(),
            static_cast<int>(sound.decoded.size()));
        if (frames <= 0) {
            SDL_AudioStreamFlush(sound.converter);  // the converter's last samples
            // Stops further decoding, not output: later calls still drain what the converter
            // holds.
            SDL_AtomicSet(&sound.ended, 1);
            break;
        }
        SDL_AudioStreamPut(sound.converter, sound.decoded.data(),
                           frames * sound.channels * static_cast<int>(sizeof(float)));
    }
    // A failed read returns -1 and counts as nothing read. If 1000 of 4096 bytes arrive, the other
    // 3096 are zeroed.
    const int got = std::max(SDL_AudioStreamGet(sound.converter, stream, length), 0);
    std::memset(static_cast<Uint8*>(stream) + got, 0, static_cast<std::size_t>(length - got));
}

}  // namespace platform
