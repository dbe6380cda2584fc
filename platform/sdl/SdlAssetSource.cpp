/*
 * Serves assets from two places: a path the file system knows goes to the checked file readers,
 * and other paths go to SDL_RWops, with the same size cap on both. ReaderStream works the other
 * way round, giving SDL libraries an SDL_RWops over an AssetReader. Its callbacks share one
 * StreamState, hung on the stream's user data, which holds the reader, the read position and a
 * small buffer. Closing the stream frees all of it, so a stream must be closed exactly once and
 * not used afterwards.
 */
#include "platform/sdl/SdlAssetSource.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/io/Files.h"
#include "platform/sdl/BrowserPage.h"

namespace platform {
namespace {

// Seeks to each piece asked for: pieces come in order, so this seldom moves.
class RWopsReader : public AssetReader {
public:
    RWopsReader(SDL_RWops* opened, std::uint64_t bytes) : file(opened), size(bytes) {}
    // The destructor closes the handle, so a copy would close it a second time.
    RWopsReader(const RWopsReader&) = delete;
    RWopsReader& operator=(const RWopsReader&) = delete;
    ~RWopsReader() override { SDL_RWclose(file); }
    std::uint64_t Size() const override { return size; }
    // Returns fewer bytes than asked when the file ends or a read fails, and 0 when the seek
    // fails; callers must compare the count. `position` mirrors the handle's own place, which lets
    // consecutive pieces skip the seek.
    std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count) override {
        if (offset != position) {
            if (SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return 0;
            position = offset;
        }
        std::size_t done = 0;
        while (done < count) {
            const std::size_t got =
                SDL_RWread(file, static_cast<char*>(into) + done, 1, count - done);
            if (got == 0) break;
            done += got;
        }
        position += done;
        return done;
    }

private:
    SDL_RWops* file;
    std::uint64_t size;
    std::uint64_t position = 0;
};

// Does not follow links, so a link whose target is gone still counts as on disk. So does a path
// whose lookup fails for a reason other than absence: both go to the checked reader instead of
// SDL.
bool OnDisk(const std::string& full) {
    std::error_code ec;
    return std::filesystem::symlink_status(full, ec).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

std::optional<std::string> SdlAssetSource::ReadAll(std::string_view path) {
    const std::string full = FullPath(path);
    // A file on disk gets the checked reader (regular files only, no blocking
    // open); SDL_RWops is for what the file system cannot see, an APK's assets.
    if (OnDisk(full)) return ReadRegularFile(full, SizeCap(path));
    auto file = OpenReader(path);
    if (!file) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
    // A short read refuses the whole asset, so a caller never gets contents padded with zero
    // bytes.
    if (file->ReadAt(0, bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
    return bytes;
}

std::unique_ptr<AssetReader> SdlAssetSource::OpenReader(std::string_view path) {
    const std::string full = FullPath(path);
    if (OnDisk(full)) return OpenRegularFile(full, SizeCap(path));
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (!file) return nullptr;
    const Sint64 size = SDL_RWsize(file);
    // The sign is tested before the cast, as a negative error result would turn into a huge
    // unsigned size. No reader owns the handle yet, so it is closed here by hand.
    if (size < 0 || static_cast<std::uint64_t>(size) > SizeCap(path)) {
        SDL_RWclose(file);
        return nullptr;
    }
    return std::make_unique<RWopsReader>(file, static_cast<std::uint64_t>(size));
}

bool SdlAssetSource::Exists(std::string_view path) {
    const std::string full = FullPath(path);
    // On disk an asset is a regular file (fopen would take a folder, and wait on a FIFO).
    std::error_code ec;
    // Follows links, so a link to a regular file exists as an asset.
    const auto status = std::filesystem::status(full, ec);
    if (status.type() != std::filesystem::file_type::not_found)
        return status.type() == std::filesystem::file_type::regular;
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

bool SdlAssetSource::Arriving(std::string_view path) {
    // The path goes on as given, without FullPath, since the page knows its files by their names
    // under assets/.
    return AssetArrivingInBrowser(path);
}

namespace {
// What a ReaderStream reads from, and the piece of the file read last.
struct StreamState {
    std::unique_ptr<AssetReader> reader;
    std::uint64_t at = 0;  // where the stream is
    // The buffer holds the file's bytes from bufferStart up to, but not including, bufferStart +
    // buffered. With buffered at 0 that range is empty and nothing is served from it.
    std::uint64_t bufferStart = 0;
    std::size_t buffered = 0;
    std::array<char, 8192> buffer{};
};

StreamState& StateOf(SDL_RWops* stream) {
    return *static_cast<StreamState*>(stream->hidden.unknown.data1);
}

Sint64 SDLCALL StreamSize(SDL_RWops* stream) {
    return static_cast<Sint64>(StateOf(stream).reader->Size());
}

// Only moves `at`; the reader is not touched and the buffer is kept, so a short hop back inside it
// costs no new read.
Sint64 SDLCALL StreamSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    StreamState& state = StateOf(stream);
    Sint64 from = 0;
    if (whence == RW_SEEK_CUR)
        from = static_cast<Sint64>(state.at);
    else if (whence == RW_SEEK_END)
        from = static_cast<Sint64>(state.reader->Size());
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("unknown seek origin");
    // With `from` at 100, an offset of -100 lands on 0 and -101 is refused.
    if (offset < -from) return SDL_SetError("seek before the start of the file");
    state.at = static_cast<std::uint64_t>(from + offset);
    return static_cast<Sint64>(state.at);
}

size_t SDLCALL StreamRead(SDL_RWops* stream, void* into, size_t size, size_t count) {
    StreamState& state = StateOf(stream);
    // Keeps size * count from overflowing; the zero test comes first because the division needs
    // it.
    if (size == 0 || count > SIZE_MAX / size) return 0;
    const std::size_t wanted = size * count;
    auto* out = static_cast<char*>(into);
    std::size_t done = 0;
    while (done < wanted) {
        // Takes what the buffer has, then loops for the rest. With bytes 0 to 8191 buffered and
        // `at` at 8190, a request for 4 copies 2, refills from 8192 and copies 2 more.
        if (state.at >= state.bufferStart && state.at < state.bufferStart + state.buffered) {
            const auto from = static_cast<std::size_t>(state.at - state.bufferStart);
            const std::size_t n = std::min(wanted - done, state.buffered - from);
            std::memcpy(out + done, state.buffer.data() + from, n);
            done += n;
            state.at += n;
        } else if (wanted - done >= state.buffer.size()) {
            // A large read goes straight into the caller's memory.
            const std::size_t got = state.reader->ReadAt(state.at, out + done, wanted - done);
            done += got;
            state.at += got;
            break;  // short only at the end of the file
        } else {
            state.bufferStart = state.at;
            state.buffered =
                state.reader->ReadAt(state.at, state.buffer.data(), state.buffer.size());
            // Nothing more to read; the range is now empty, so a later read asks the reader again.
            if (state.buffered == 0) break;
        }
    }
    // Counts whole items only: 10 bytes read in items of 4 give 2, though `at` has moved by all
    // 10.
    return done / size;
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("an asset is read only");
    return 0;
}

int SDLCALL StreamClose(SDL_RWops* stream) {
    // Takes the state back before the stream is freed, as the pointer to it lives inside the
    // stream. The state and its reader are deleted on return.
    std::unique_ptr<StreamState> owned(&StateOf(stream));
    SDL_FreeRW(stream);
    return 0;
}
}  // namespace

SDL_RWops* ReaderStream(std::unique_ptr<AssetReader> reader) {
    if (!reader) return nullptr;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = StreamSize;
    stream->seek = StreamSeek;
    stream->read = StreamRead;
    stream->write = StreamWrite;
    stream->close = StreamClose;
    // Owned by the stream from here on: StreamClose deletes it.
    auto state = std::make_unique<StreamState>();
    state->reader = std::move(reader);
    stream->hidden.unknown.data1 = state.release();
    return stream;
}

}  // namespace platform
