#include "platform/media/TheoraDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// Bytes read from the file into the Ogg sync layer per refill: the clip is
// read as it plays, never held whole.
constexpr std::size_t kChunkSize = 16 * 1024;
// Refuse absurd frame sizes from damaged headers before the decoder tries to
// allocate several frames of that size.
constexpr std::uint64_t kMaxFramePixels = 4096ull * 4096ull;
constexpr std::size_t kPageHeaderSize = 27;
// The largest an Ogg page can be: its header with 255 lacing values, each of 255 bytes.
constexpr std::size_t kMaxPageSize = kPageHeaderSize + 255 + 255 * 255;

struct StreamDeleter {
    void operator()(ogg_stream_state* stream) const {
        ogg_stream_clear(stream);
        delete stream;
    }
};
using StreamPtr = std::unique_ptr<ogg_stream_state, StreamDeleter>;

struct SetupDeleter {
    void operator()(th_setup_info* setup) const { th_setup_free(setup); }
};
struct DecoderDeleter {
    void operator()(th_dec_ctx* decoder) const { th_decode_free(decoder); }
};
using DecoderPtr = std::unique_ptr<th_dec_ctx, DecoderDeleter>;

StreamPtr MakeStream(int serial) {
    StreamPtr stream(new ogg_stream_state{});
    ogg_stream_init(stream.get(), serial);
    return stream;
}

// Comments are only needed while the headers are parsed.
struct CommentGuard {
    th_comment comment{};
    CommentGuard() { th_comment_init(&comment); }
    ~CommentGuard() { th_comment_clear(&comment); }
    CommentGuard(const CommentGuard&) = delete;
    CommentGuard& operator=(const CommentGuard&) = delete;
};

std::uint32_t ReadLe32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::int64_t ReadLe64(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return static_cast<std::int64_t>(value);
}

// True if a complete page with a correct checksum starts at `at`.
bool IsWholePage(std::vector<std::uint8_t>& bytes, std::size_t at) {
    const std::size_t segments = bytes[at + 26];
    const std::size_t headerSize = kPageHeaderSize + segments;
    if (bytes.size() - at < headerSize) return false;
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) bodySize += bytes[at + kPageHeaderSize + i];
    if (bytes.size() - at - headerSize < bodySize) return false;

    // The checksum is computed with its own field zeroed, so work on a copy.
    std::array<unsigned char, kPageHeaderSize + 255> header{};
    std::memcpy(header.data(), bytes.data() + at, headerSize);
    ogg_page page{};
    page.header = header.data();
    page.header_len = static_cast<long>(headerSize);
    page.body = bytes.data() + at + headerSize;
    page.body_len = static_cast<long>(bodySize);
    ogg_page_checksum_set(&page);
    return std::memcmp(header.data() + 22, bytes.data() + at + 22, 4) == 0;
}

std::uint8_t ClampByte(int value) {
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// One RGBA pixel from a scaled luma term and the three chroma terms of its
// chroma sample; BT.601 limited range in 8.8 fixed point, rounded.
void PutPixel(std::uint8_t* dst, int y, int red, int green, int blue) {
    const int luma = 298 * (y - 16) + 128;
    const std::uint8_t pixel[4] = {ClampByte((luma + red) >> 8), ClampByte((luma + green) >> 8),
                                   ClampByte((luma + blue) >> 8), 255};
    std::memcpy(dst, pixel, 4);
}

// Converts one picture row. Pairs of luma samples share a chroma sample; an
// odd picture origin leaves the first luma sample on its own.
void ConvertRow(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, int width,
                bool oddX, std::uint8_t* dst) {
    int x = 0;
    auto chromaTerms = [](int cbSample, int crSample, int& red, int& green, int& blue) {
        const int cb = cbSample - 128;
        const int cr = crSample - 128;
        red = 409 * cr;
        green = -100 * cb - 208 * cr;
        blue = 516 * cb;
    };
    int red = 0;
    int green = 0;
    int blue = 0;
    if (oddX && width > 0) {
        chromaTerms(*u++, *v++, red, green, blue);
        PutPixel(dst, y[0], red, green, blue);
        dst += 4;
        x = 1;
    }
    for (; x + 1 < width; x += 2, dst += 8) {
        chromaTerms(*u++, *v++, red, green, blue);
        PutPixel(dst, y[x], red, green, blue);
        PutPixel(dst + 4, y[x + 1], red, green, blue);
    }
    if (x < width) {
        chromaTerms(*u, *v, red, green, blue);
        PutPixel(dst, y[x], red, green, blue);
    }
}

}  // namespace

struct TheoraDecoder::State {
    std::unique_ptr<AssetReader> file;
    std::uint64_t fileSize = 0;
    std::uint64_t readPos = 0;  // next byte to hand to the sync layer
    ogg_sync_state sync{};
    StreamPtr stream;  // the Theora logical stream
    th_info info{};
    std::unique_ptr<th_setup_info, SetupDeleter> setup;
    DecoderPtr decoder;
    std::int64_t frameCount = 0;
    std::int64_t currentFrame = -1;
    bool hasPicture = false;
    th_ycbcr_buffer picture{};

    State() {
        ogg_sync_init(&sync);
        th_info_init(&info);
    }
    ~State() {
        ogg_sync_clear(&sync);
        th_info_clear(&info);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Pulls the next page of any logical stream; false once the bytes run out.
    bool NextPage(ogg_page& page) {
        for (;;) {
            const int result = ogg_sync_pageout(&sync, &page);
            if (result == 1) return true;
            if (result < 0) continue;  // skipped damaged bytes; look for the next page
            if (readPos >= fileSize) return false;
            const auto size =
                static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, fileSize - readPos));
            char* buffer = ogg_sync_buffer(&sync, static_cast<long>(size));
            if (buffer == nullptr) return false;
            const std::size_t got = file->ReadAt(readPos, buffer, size);
            if (got == 0) return false;  // cut short or unreadable: the clip ends here
            ogg_sync_wrote(&sync, static_cast<long>(got));
            readPos += got;
        }
    }

    // Finds the Theora stream and parses its three headers. Returns an error
    // message, or nullptr on success.
    const char* ReadHeaders() {
        CommentGuard comment;
        th_setup_info* setupOut = nullptr;  // handed over to `setup` as soon as it is set
        ogg_page page;
        bool sawPage = false;
        bool pagePending = false;

        // All first pages of the logical streams come before any other page.
        while (NextPage(page)) {
            sawPage = true;
            if (!ogg_page_bos(&page)) {
                pagePending = true;
                break;
            }
            if (stream) continue;  // only the first Theora stream is played
            StreamPtr candidate = MakeStream(ogg_page_serialno(&page));
            ogg_stream_pagein(candidate.get(), &page);
            ogg_packet packet;
            if (ogg_stream_packetout(candidate.get(), &packet) != 1) continue;
            const int result = th_decode_headerin(&info, &comment.comment, &setupOut, &packet);
            if (result == TH_ENOTFORMAT) continue;
            if (result == TH_EVERSION) return "unsupported Theora version";
            if (result < 0) return "bad Theora headers";
            stream = std::move(candidate);
        }
        if (!sawPage) {
            char magic[4] = {};
            const bool looksLikeOgg =
                file->ReadAt(0, magic, 4) == 4 && std::memcmp(magic, "OggS", 4) == 0;
            return looksLikeOgg ? "truncated headers" : "not an Ogg stream";
        }
        if (!stream) return "no Theora stream";
        if (pagePending) ogg_stream_pagein(stream.get(), &page);

        // Comment and setup headers; the decoder setup exists once all are read.
        while (!setup) {
            ogg_packet packet;
            const int result = ogg_stream_packetout(stream.get(), &packet);
            if (result == 0) {
                if (!NextPage(page)) return "truncated headers";
                ogg_stream_pagein(stream.get(), &page);  // fails harmlessly for other streams
                continue;
            }
            if (result < 0) return "bad Theora headers";  // a header page is missing
            const int header = th_decode_headerin(&info, &comment.comment, &setupOut, &packet);
            if (setupOut != nullptr) {
                setup.reset(setupOut);
                setupOut = nullptr;
            }
            if (header < 0) return "bad Theora headers";
            if (header == 0 && !setup) return "bad Theora headers";
        }

        if (info.pixel_fmt != TH_PF_420) return "unsupported pixel format (only 4:2:0)";
        if (info.pic_width == 0 || info.pic_height == 0 ||
            info.pic_x + info.pic_width > info.frame_width ||
            info.pic_y + info.pic_height > info.frame_height) {
            return "bad Theora headers";
        }
        if (std::uint64_t{info.frame_width} * info.frame_height > kMaxFramePixels)
            return "video too large";
        decoder.reset(th_decode_alloc(&info, setup.get()));
        if (!decoder) return "bad Theora headers";
        return nullptr;
    }

    // Frame count from the granule position of the last complete page of
    // the Theora stream, scanning back from the end of the file a piece at a
    // time. Each piece is read with a page's worth past it, so that a whole
    // page starting in the piece is whole in what was read.
    std::int64_t CountFrames() {
        if (fileSize < kPageHeaderSize) return 0;
        const auto serial = static_cast<std::uint32_t>(stream->serialno);
        std::vector<std::uint8_t> bytes;
        // Pages start below `end`; the last header that fits starts at the size minus 27.
        std::uint64_t end = fileSize - kPageHeaderSize + 1;
        while (end > 0) {
            const std::uint64_t start = end > kChunkSize ? end - kChunkSize : 0;
            const auto starts = static_cast<std::size_t>(end - start);
            bytes.resize(static_cast<std::size_t>(
                std::min<std::uint64_t>(fileSize - start, starts + kMaxPageSize)));
            bytes.resize(file->ReadAt(start, bytes.data(), bytes.size()));
            for (std::size_t at = std::min(starts, bytes.size()); at-- > 0;) {
                if (bytes.size() - at < kPageHeaderSize) continue;
                if (bytes[at] != 'O' || std::memcmp(bytes.data() + at, "OggS", 4) != 0) continue;
                if (bytes[at + 4] != 0 || ReadLe32(bytes, at + 14) != serial) continue;
                const std::int64_t granule = ReadLe64(bytes, at + 6);
                if (granule < 0) continue;  // no packet ends on this page
                if (!IsWholePage(bytes, at)) continue;
                return std::max<std::int64_t>(0, th_granule_frame(decoder.get(), granule) + 1);
            }
            end = start;
        }
        return 0;
    }

    TheoraDecoder::Plane ChromaPlane(int index) const {
        if (!hasPicture) return {};
        const th_img_plane& plane = picture[index];
        // 4:2:0: one chroma sample covers 2x2 luma samples, so round the
        // picture edges outwards.
        const int x0 = static_cast<int>(info.pic_x >> 1);
        const int y0 = static_cast<int>(info.pic_y >> 1);
        const int x1 = static_cast<int>((info.pic_x + info.pic_width + 1) >> 1);
        const int y1 = static_cast<int>((info.pic_y + info.pic_height + 1) >> 1);
        return {plane.data + static_cast<std::ptrdiff_t>(y0) * plane.stride + x0, plane.stride,
                x1 - x0, y1 - y0};
    }
};

TheoraDecoder::TheoraDecoder(std::unique_ptr<State> decoderState)
    : state(std::move(decoderState)) {}
TheoraDecoder::TheoraDecoder(TheoraDecoder&& other) noexcept = default;
TheoraDecoder& TheoraDecoder::operator=(TheoraDecoder&& other) noexcept = default;
TheoraDecoder::~TheoraDecoder() = default;

std::optional<TheoraDecoder> TheoraDecoder::Open(std::vector<std::uint8_t> bytes,
                                                 std::string* error) {
    return Open(std::make_unique<MemoryAssetReader<std::vector<std::uint8_t>>>(std::move(bytes)),
                error);
}

std::optional<TheoraDecoder> TheoraDecoder::Open(std::unique_ptr<AssetReader> file,
                                                 std::string* error) {
    auto state = std::make_unique<State>();
    state->fileSize = file->Size();
    state->file = std::move(file);
    if (const char* problem = state->ReadHeaders()) {
        if (error != nullptr) *error = problem;
        return std::nullopt;
    }
    state->frameCount = state->CountFrames();
    return TheoraDecoder(std::move(state));
}

int TheoraDecoder::Width() const {
    return static_cast<int>(state->info.pic_width);
}
int TheoraDecoder::Height() const {
    return static_cast<int>(state->info.pic_height);
}

double TheoraDecoder::FrameRate() const {
    if (state->info.fps_denominator == 0) return 0.0;
    return static_cast<double>(state->info.fps_numerator) / state->info.fps_denominator;
}

std::int64_t TheoraDecoder::FrameCount() const {
    return state->frameCount;
}
std::int64_t TheoraDecoder::CurrentFrame() const {
    return state->currentFrame;
}

bool TheoraDecoder::DecodeNextFrame() {
    State& s = *state;
    for (;;) {
        ogg_packet packet;
        const int result = ogg_stream_packetout(s.stream.get(), &packet);
        if (result == 0) {
            ogg_page page;
            if (!s.NextPage(page)) return false;
            ogg_stream_pagein(s.stream.get(), &page);
            continue;
        }
        // Lost data: skip it; the next granule position puts the count right.
        if (result < 0) continue;
        // Header packets (seen again after a rewind) have the top bit set.
        if (packet.bytes > 0 && (packet.packet[0] & 0x80) != 0) continue;

        const std::int64_t frame = packet.granulepos >= 0
                                       ? th_granule_frame(s.decoder.get(), packet.granulepos)
                                       : s.currentFrame + 1;
        const int decoded = th_decode_packetin(s.decoder.get(), &packet, nullptr);
        if (decoded == 0) {
            th_decode_ycbcr_out(s.decoder.get(), s.picture);
            s.hasPicture = true;
        } else if (!s.hasPicture) {
            continue;  // a dropped or broken frame with nothing before it to repeat
        }
        // Otherwise a dropped (TH_DUPFRAME) or broken frame keeps the last picture.
        s.currentFrame = frame;
        return true;
    }
}

bool TheoraDecoder::SeekToStart() {
    State& s = *state;
    DecoderPtr fresh(th_decode_alloc(&s.info, s.setup.get()));
    if (!fresh) return false;
    s.decoder = std::move(fresh);
    ogg_sync_reset(&s.sync);
    ogg_stream_reset(s.stream.get());
    s.readPos = 0;
    s.currentFrame = -1;
    s.hasPicture = false;
    return true;
}

TheoraDecoder::Plane TheoraDecoder::Y() const {
    const State& s = *state;
    if (!s.hasPicture) return {};
    const th_img_plane& plane = s.picture[0];
    return {plane.data + static_cast<std::ptrdiff_t>(s.info.pic_y) * plane.stride + s.info.pic_x,
            plane.stride, Width(), Height()};
}

TheoraDecoder::Plane TheoraDecoder::U() const {
    return state->ChromaPlane(1);
}
TheoraDecoder::Plane TheoraDecoder::V() const {
    return state->ChromaPlane(2);
}

void TheoraDecoder::ToRgba(std::vector<std::uint8_t>& out) const {
    if (!state->hasPicture) {
        out.clear();
        return;
    }
    const Plane y = Y();
    const Plane u = U();
    const Plane v = V();
    const bool oddX = (state->info.pic_x & 1) != 0;
    const int oddY = static_cast<int>(state->info.pic_y & 1);
    const std::size_t rowBytes = static_cast<std::size_t>(y.width) * 4;
    out.resize(rowBytes * static_cast<std::size_t>(y.height));
    for (int row = 0; row < y.height; ++row) {
        // An odd picture origin shifts which rows share a chroma row.
        const std::ptrdiff_t chromaRow = (row + oddY) >> 1;
        ConvertRow(y.data + static_cast<std::ptrdiff_t>(row) * y.stride,
                   u.data + chromaRow * u.stride, v.data + chromaRow * v.stride, y.width, oddX,
                   out.data() + rowBytes * static_cast<std::size_t>(row));
    }
}

std::optional<TheoraDecoder> OpenTheoraAsset(AssetSource& assets, const std::string& clip,
                                             std::string& error) {
    auto file = assets.OpenReader(clip);
    if (!file) {
        error = "missing or unreadable file " + clip;
        return std::nullopt;
    }
    return TheoraDecoder::Open(std::move(file), &error);
}

}  // namespace platform
