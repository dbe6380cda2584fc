#include "platform/sdl/SdlMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/core/Log.h"
#include "platform/sdl/SdlAssetSource.h"

namespace platform {
namespace {
constexpr int OneShotGroup = 1;
constexpr int ChannelsPerStep = 16;

// Sends the process's stderr to /dev/null until Restore (or the end of the
// scope). Desktop Linux only: that is where the sound libraries print.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__linux__) && !defined(__ANDROID__)
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) Restore();
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietStderr() {
        Restore();
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    void Restore() {
#if defined(__linux__) && !defined(__ANDROID__)
        if (saved < 0) return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        saved = -1;
#endif
    }

private:
#if defined(__linux__) && !defined(__ANDROID__)
    int saved = -1;
#endif
};
}  // namespace

SdlMixer::SdlMixer(AssetSource& source, const std::string& mixPath) : assets(&source) {
    if (!mixPath.empty()) {
        // SDL's file driver, with no pause between buffers: the pace is set by AdvanceMix.
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    // The sound libraries print their own complaints when there is no sound
    // card; the probe keeps them quiet and the game says it once in its words.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.Restore();
        Log::Write(std::string("No sound device: the game is silent (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (!OpenDevice()) {
        quiet.Restore();
        Log::Write(std::string("No sound device: the game is silent (") + Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    quiet.Restore();
    open = true;
    if (!mixPath.empty() && !OpenMixFile(mixPath)) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open = false;
        return;
    }
    Grow();
}

bool SdlMixer::OpenDevice() {
    // 512 frames: about 12 ms from a tap to its click.
    if (Mix_OpenAudioDevice(PreferredRate, AUDIO_F32SYS, Channels, 512, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0)
        return false;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    limiter = std::make_unique<Limiter>(rate, Channels);
    Mix_SetPostMix(&SdlMixer::PostMix, this);
    return true;
}

void SdlMixer::AfterFrame(double seconds) {
    AdvanceMix(seconds);
    if (waitingMusic && !assets->Arriving(waitingMusic->file)) {
        const WaitingMusic due = std::move(*waitingMusic);
        waitingMusic.reset();
        if (PlayMusic(due.key, due.file, due.loop, due.volume))
            Log::Write("music " + due.file + " came in and plays");
    }
#ifndef __EMSCRIPTEN__  // a browser lets sound start again only on a touch
    if (!open || suspended || mixFile) return;
    const bool audible = Mix_Playing(-1) > 0 || (Mix_PlayingMusic() && musicVolume > 0);
    quietFor = audible ? 0 : quietFor + seconds;
    if (quietFor >= QuietBeforeSuspend) Suspend();
#endif
}

void SdlMixer::Suspend() {
    // The music (playing unheard, at volume 0) goes on from where it was.
    musicResumeAt = music && Mix_PlayingMusic() ? Mix_GetMusicPosition(music.get()) : -1;
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    // No channels while closed: SDL_mixer's channel calls then do nothing.
    Mix_AllocateChannels(0);
    Mix_CloseAudio();
    suspended = true;
}

bool SdlMixer::Resume() {
    if (!suspended) return open;
    suspended = false;
    quietFor = 0;
    const int oldRate = rate;
    if (!OpenDevice()) {
        Log::Write(std::string("The sound device did not open again: the game is silent (") +
                   Mix_GetError() + ")");
        open = false;
        return false;
    }
    // Kept sounds were decoded for the old rate (a rare change: the same device, asked the same).
    if (rate != oldRate) Log::Write("The sound device came back at another rate");
    // The channels as they were: the same count, reservations and groups.
    const int reserved = static_cast<int>(reservedInUse.size());
    Mix_AllocateChannels(totalChannels);
    Mix_ReserveChannels(reserved);
    Mix_GroupChannels(reserved, totalChannels - 1, OneShotGroup);
    if (music && musicResumeAt >= 0 && Mix_PlayMusic(music.get(), musicLoops) == 0) {
        Mix_SetMusicPosition(musicResumeAt);
        Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume * MIX_MAX_VOLUME)));
    }
    return true;
}

namespace {
void PutLe(std::FILE* file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), file);
}

// A 16-bit PCM WAV header; the sizes are filled in when the file is closed.
void WriteWavHeader(std::FILE* file, int rate, int channels, std::uint32_t dataBytes) {
    std::fputs("RIFF", file);
    PutLe(file, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", file);
    PutLe(file, 16, 4);
    PutLe(file, 1, 2);  // PCM
    PutLe(file, static_cast<std::uint32_t>(channels), 2);
    PutLe(file, static_cast<std::uint32_t>(rate), 4);
    PutLe(file, static_cast<std::uint32_t>(rate * channels * 2), 4);
    PutLe(file, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(file, 16, 2);
    std::fputs("data", file);
    PutLe(file, dataBytes, 4);
}
}  // namespace

bool SdlMixer::OpenMixFile(const std::string& path) {
    // The game opens one sound device; SDL numbers such devices from 2.
    for (SDL_AudioDeviceID id = 2; id < 16 && mixDevice == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) mixDevice = id;
    mixFile = std::fopen(path.c_str(), "wb");
    if (mixDevice == 0 || !mixFile) {
        Log::Write("cannot write the mix to " + path);
        if (mixFile) std::fclose(mixFile);
        mixFile = nullptr;
        return false;
    }
    WriteWavHeader(mixFile, rate, Channels, 0);
    // Between frames the game holds the device locked, and the device is
    // paused: nothing is mixed until AdvanceMix.
    SDL_PauseAudioDevice(mixDevice, 1);
    SDL_LockAudioDevice(mixDevice);
    return true;
}

void SdlMixer::AdvanceMix(double seconds) {
    if (!mixFile) return;
    dueRemainder += seconds * rate;
    const auto whole = static_cast<std::uint64_t>(dueRemainder);
    dueRemainder -= static_cast<double>(whole);
    std::unique_lock lock(mixPace);
    dueFrames += whole;
    if (mixedFrames >= dueFrames) return;
    SDL_PauseAudioDevice(mixDevice, 0);
    SDL_UnlockAudioDevice(mixDevice);
    mixMoved.wait(lock, [&] { return mixedFrames >= dueFrames; });
    lock.unlock();
    SDL_LockAudioDevice(mixDevice);
}

void SdlMixer::CloseMixFile() {
    if (!mixFile) return;
    Mix_SetPostMix(nullptr, nullptr);
    SDL_UnlockAudioDevice(mixDevice);  // closing the device waits for its thread
    const auto bytes = static_cast<std::uint32_t>(mixedFrames * Channels * 2);
    std::fseek(mixFile, 0, SEEK_SET);
    WriteWavHeader(mixFile, rate, Channels, bytes);
    std::fclose(mixFile);
    mixFile = nullptr;
}

void SDLCALL SdlMixer::PostMix(void* self, Uint8* stream, int length) {
    auto* mixer = static_cast<SdlMixer*>(self);
    const auto frames = static_cast<std::size_t>(length) / (sizeof(float) * Channels);
    auto* samples = reinterpret_cast<float*>(stream);
    mixer->limiter->Process(samples, frames);
    if (mixer->mixFile) mixer->WriteMix(samples, frames);
}

void SdlMixer::WriteMix(const float* samples, std::size_t frames) {
    // As a sound card would get it: 16 bits, rounded, little-endian.
    std::vector<std::uint8_t> pcm(frames * Channels * 2);
    for (std::size_t i = 0; i < frames * Channels; ++i) {
        const auto v =
            static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        pcm[2 * i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xff);
        pcm[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
    }
    std::fwrite(pcm.data(), 1, pcm.size(), mixFile);
    std::lock_guard lock(mixPace);
    mixedFrames += frames;
    if (mixedFrames < dueFrames) return;
    // Caught up with the game: the device pauses itself (it then mixes
    // nothing) until AdvanceMix lets it go on.
    SDL_PauseAudioDevice(mixDevice, 1);
    mixMoved.notify_all();
}

SdlMixer::~SdlMixer() {
    if (!open) return;
    if (suspended) {
        music.reset();
        chunks.clear();
        effects.clear();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    CloseMixFile();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music.reset();
    chunks.clear();
    Mix_CloseAudio();  // before the effects the channels read go
    effects.clear();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::Grow() {
    const int oldReserved = static_cast<int>(reservedInUse.size());
    const int reserved = oldReserved + ChannelsPerStep;
    totalChannels = 2 * reserved;  // as many one-shot channels as reserved ones
    Mix_AllocateChannels(totalChannels);
    Mix_ReserveChannels(reserved);
    if (oldReserved > 0) Mix_GroupChannels(oldReserved, reserved - 1, -1);
    Mix_GroupChannels(reserved, totalChannels - 1, OneShotGroup);
    reservedInUse.resize(static_cast<std::size_t>(reserved), false);
}

namespace {
// Pages of zeros that are read but never written, so they take no memory
// (Linux maps them all to one page of zeros); null where that is not so.
std::shared_ptr<void> SilentPages(std::size_t bytes) {
#ifdef __linux__
    void* pages = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) return nullptr;
    return std::shared_ptr<void>(pages, [bytes](void* p) { munmap(p, bytes); });
#else
    (void)bytes;
    return nullptr;
#endif
}

// The samples of a float stereo chunk as 16-bit mono, when that holds them
// exactly (both sides alike, each a 16-bit sample as SDL converts one).
bool SixteenBitMono(const Mix_Chunk& chunk, std::vector<std::int16_t>& out) {
    const auto* s = reinterpret_cast<const float*>(chunk.abuf);
    const std::size_t frames = chunk.alen / (sizeof(float) * SdlMixer::Channels);
    if (frames == 0 || chunk.alen % (sizeof(float) * SdlMixer::Channels) != 0) return false;
    out.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = s[2 * i], scaled = left * 32768.0f;
        if (s[2 * i + 1] != left || !(scaled >= -32768.0f && scaled <= 32767.0f) ||
            scaled != std::trunc(scaled))
            return false;
        out[i] = static_cast<std::int16_t>(scaled);
    }
    return true;
}
}  // namespace

const SdlMixer::Effect* SdlMixer::EffectOf(const std::string& file) {
    if (!Resume()) return nullptr;
    if (auto it = effects.find(file); it != effects.end()) return it->second.get();
    std::unique_ptr<Effect> effect;
    if (auto bytes = assets->ReadAll(file)) {
        ChunkHandle chunk;
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
            chunk.reset(Mix_LoadWAV_RW(rw, 1));
        if (!chunk) Log::Write("broken sound: " + file + ": " + Mix_GetError());
        Uint16 format = 0;
        int channels = 0, frequency = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        if (chunk) {
            effect = std::make_unique<Effect>();
            std::vector<std::int16_t> samples;
            std::shared_ptr<void> silence;
            if (format == AUDIO_F32SYS && channels == Channels && SixteenBitMono(*chunk, samples) &&
                (silence = SilentPages(chunk->alen))) {
                const Uint32 length = chunk->alen;
                chunk.reset(Mix_QuickLoad_RAW(static_cast<Uint8*>(silence.get()), length));
                if (chunk) {
                    effect->samples = std::move(samples);
                    effect->silence = std::move(silence);
                }
            }
            effect->chunk = std::move(chunk);
            if (!effect->chunk) effect.reset();
        }
    } else {
        Log::Write("missing sound: " + file);
    }
    return effects.emplace(file, std::move(effect)).first->second.get();
}

void SdlMixer::Play(int channel, const Effect& effect, int loops) {
    if (channel < 0 || !open || suspended) return;
    // Halting takes away the effect of what the channel played, under the audio lock.
    Mix_HaltChannel(channel);
    if (!effect.samples.empty()) {
        if (playing.size() <= static_cast<std::size_t>(channel))
            playing.resize(static_cast<std::size_t>(channel) + 1);
        if (!playing[static_cast<std::size_t>(channel)])
            playing[static_cast<std::size_t>(channel)] = std::make_unique<Playing>();
        Playing& state = *playing[static_cast<std::size_t>(channel)];
        state = {&effect, 0};
        // Registered (under the audio lock) before the channel plays, so its first samples come
        // too.
        if (Mix_RegisterEffect(channel, FillEffect, nullptr, &state) == 0) return;
    }
    Mix_PlayChannel(channel, effect.chunk.get(), loops);
}

void SDLCALL SdlMixer::FillEffect(int, void* stream, int length, void* state) {
    auto& at = *static_cast<Playing*>(state);
    const std::vector<std::int16_t>& samples = at.effect->samples;
    auto* out = static_cast<float*>(stream);
    const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(float) * Channels);
    for (std::size_t i = 0; i < frames; ++i) {
        if (at.next >= samples.size()) at.next = 0;  // the chunk loops: so do its samples
        // As SDL converts a 16-bit sample: exact, and the same on both sides.
        const float value = static_cast<float>(samples[at.next++]) * (1.0f / 32768.0f);
        out[2 * i] = value;
        out[2 * i + 1] = value;
    }
}

std::size_t SdlMixer::EffectBytes() const {
    std::size_t bytes = 0;
    for (const auto& [file, effect] : effects)
        if (effect)
            bytes += effect->samples.empty() ? effect->chunk->alen
                                             : effect->samples.size() * sizeof(std::int16_t);
    return bytes;
}

Mix_Chunk* SdlMixer::Chunk(const std::string& file) {
    if (!Resume()) return nullptr;
    if (auto it = chunks.find(file); it != chunks.end()) return it->second.get();
    ChunkHandle chunk;
    if (auto bytes = assets->ReadAll(file)) {
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
            chunk.reset(Mix_LoadWAV_RW(rw, 1));
        if (!chunk) Log::Write("broken sound: " + file + ": " + Mix_GetError());
    } else {
        Log::Write("missing sound: " + file);
    }
    return chunks.emplace(file, std::move(chunk)).first->second.get();
}

bool SdlMixer::PlayMusic(int key, const std::string& file, bool loop, float volume) {
    if (!Resume()) return false;
    Mix_HaltMusic();
    music.reset();
    musicKey = 0;
    waitingMusic.reset();
    if (assets->Arriving(file)) {
        Log::Write("music " + file + " is still on its way: it plays once it is in");
        waitingMusic = WaitingMusic{key, file, loop, volume};
        return true;
    }
    // Read from its file as it plays (the music owns the file and closes it).
    SDL_RWops* rw = ReaderStream(assets->OpenReader(file));
    if (!rw) {
        Log::Write("missing sound: " + file);
        return false;
    }
    music.reset(Mix_LoadMUS_RW(rw, 1));
    musicLoops = loop ? -1 : 1;
    if (!music || Mix_PlayMusic(music.get(), musicLoops) != 0) {
        Log::Write("broken sound: " + file + ": " + Mix_GetError());
        music.reset();
        return false;
    }
    musicKey = key;
    SetMusicVolume(key, volume);
    return true;
}

void SdlMixer::StopMusic(int key) {
    if (waitingMusic && waitingMusic->key == key) waitingMusic.reset();
    if (!open || key != musicKey) return;
    musicResumeAt = -1;
    Mix_HaltMusic();
    music.reset();
    musicKey = 0;
}

void SdlMixer::SetMusicVolume(int key, float volume) {
    if (waitingMusic && waitingMusic->key == key) waitingMusic->volume = volume;
    if (!open || key != musicKey) return;
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (musicVolume > 0 && !Resume()) return;
    Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume * MIX_MAX_VOLUME)));
}

int SdlMixer::MusicKey() const {
    if (suspended) return musicResumeAt >= 0 ? musicKey : 0;
    return open && Mix_PlayingMusic() ? musicKey : 0;
}

int SdlMixer::ChannelOf(int key) const {
    auto it = channelOfKey.find(key);
    return it == channelOfKey.end() ? -1 : it->second;
}

int SdlMixer::ChannelFor(int key) {
    if (!Resume()) return -1;
    if (int channel = ChannelOf(key); channel >= 0) return channel;
    auto firstFree = [&] { return std::find(reservedInUse.begin(), reservedInUse.end(), false); };
    auto free = firstFree();
    if (free == reservedInUse.end()) {
        // Take back channels whose non-looping sound ended without a Stop.
        for (auto it = channelOfKey.begin(); it != channelOfKey.end();) {
            if (Mix_Playing(it->second) == 0) {
                reservedInUse[static_cast<std::size_t>(it->second)] = false;
                it = channelOfKey.erase(it);
            } else {
                ++it;
            }
        }
        free = firstFree();
        if (free == reservedInUse.end()) {
            Grow();
            free = firstFree();
        }
    }
    *free = true;
    const int channel = static_cast<int>(free - reservedInUse.begin());
    channelOfKey[key] = channel;
    return channel;
}

void SdlMixer::Release(int key) {
    auto it = channelOfKey.find(key);
    if (it == channelOfKey.end()) return;
    if (!suspended) Mix_HaltChannel(it->second);
    reservedInUse[static_cast<std::size_t>(it->second)] = false;
    channelOfKey.erase(it);
}

int SdlMixer::OneShotChannel() {
    if (!Resume()) return -1;
    int channel = Mix_GroupAvailable(OneShotGroup);
    if (channel < 0) channel = Mix_GroupOldest(OneShotGroup);
    return channel;
}

void SdlMixer::SetVideoVolume(float volume) {
    videoVolume = std::clamp(volume, 0.0f, 1.0f);
    if (suspended) return;  // nothing plays; a video's sound takes the volume as it starts
    for (const auto& [key, channel] : channelOfKey)
        if (key < 0) SetVolume(channel, videoVolume);
}

void SdlMixer::SetVolume(int channel, float volume) {
    if (channel < 0) return;
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace platform
