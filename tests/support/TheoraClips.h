#pragma once

// Theora clips made by the tests: Ogg streams written packet by packet and
// pictures encoded with the system's encoder, which is loaded at run time.
#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <dlfcn.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

struct Packet {
    Bytes data;
    std::int64_t granule = -1;
};

inline void AppendPage(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// One logical stream, one packet per page, so a cut or a damaged page hits
// exactly one packet.
inline Bytes OggOf(const std::vector<Packet>& packets) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    Bytes out;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        Bytes data = packets[i].data;
        ogg_packet packet{};
        packet.packet = data.data();
        packet.bytes = static_cast<long>(data.size());
        packet.b_o_s = i == 0;
        packet.e_o_s = i + 1 == packets.size();
        packet.granulepos = packets[i].granule;
        packet.packetno = static_cast<ogg_int64_t>(i);
        ogg_stream_packetin(&stream, &packet);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
    }
    ogg_stream_clear(&stream);
    return out;
}

// The build links only the decoder library; the encoder, used here to make
// coloured clips with a cropped picture, is loaded at run time.
class TheoraEncoderLibrary {
public:
    static const TheoraEncoderLibrary* Get() {
        static const TheoraEncoderLibrary library;
        return library.loaded ? &library : nullptr;
    }

    decltype(&th_encode_alloc) alloc = nullptr;
    decltype(&th_encode_free) free = nullptr;
    decltype(&th_encode_flushheader) flushHeader = nullptr;
    decltype(&th_encode_ycbcr_in) frameIn = nullptr;
    decltype(&th_encode_packetout) packetOut = nullptr;

private:
    // The encoder takes its header functions (th_info_*, th_comment_*) from the
    // shared decoder library, which the game itself may not load: the decoder
    // it links can be a static one of its own.
    TheoraEncoderLibrary()
        : decoder(dlopen("libtheoradec.so.1", RTLD_NOW | RTLD_GLOBAL)),
          handle(dlopen("libtheoraenc.so.1", RTLD_NOW | RTLD_LOCAL)) {
        loaded = handle && Load(alloc, "th_encode_alloc") && Load(free, "th_encode_free") &&
                 Load(flushHeader, "th_encode_flushheader") &&
                 Load(frameIn, "th_encode_ycbcr_in") && Load(packetOut, "th_encode_packetout");
    }

    template <typename Function>
    bool Load(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        return function != nullptr;
    }

    // Open until the process ends: closed, the memory the libraries still hold
    // in their own globals would read as leaked to the leak checker.
    [[maybe_unused]] void* decoder = nullptr;
    void* handle = nullptr;
    bool loaded = false;
};

// A one-frame 4:2:0 clip: a `width` x `height` picture at (picX, picY) in its
// coded frame. `sample(plane, x, y)` gives each sample inside the picture (x, y
// in picture pixels; for chroma, those of the sample's top-left luma pixel);
// outside it the frame holds extreme values, so a wrong crop shows.
inline Bytes EncodePicture(const TheoraEncoderLibrary& lib, int width, int height, int picX,
                           int picY,
                           const std::function<std::uint8_t(int plane, int x, int y)>& sample) {
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>((picX + width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((picY + height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    info.pic_x = static_cast<ogg_uint32_t>(picX);
    info.pic_y = static_cast<ogg_uint32_t>(picY);
    info.fps_numerator = 25;
    info.fps_denominator = 2;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 63;
    info.keyframe_granule_shift = 6;
    auto freeEncoder = [&lib](th_enc_ctx* encoder) { lib.free(encoder); };
    std::unique_ptr<th_enc_ctx, decltype(freeEncoder)> encoder(lib.alloc(&info), freeEncoder);
    if (!encoder) throw std::runtime_error("th_encode_alloc failed");

    std::vector<Packet> packets;
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    while (lib.flushHeader(encoder.get(), &comment, &packet) > 0) {
        packets.push_back({Bytes(packet.packet, packet.packet + packet.bytes), packet.granulepos});
    }
    th_comment_clear(&comment);

    const int fw = static_cast<int>(info.frame_width);
    const int fh = static_cast<int>(info.frame_height);
    Bytes planes[3];
    th_ycbcr_buffer buffer;
    for (int p = 0; p < 3; ++p) {
        const int shift = p == 0 ? 0 : 1;
        const int w = fw >> shift;
        const int h = fh >> shift;
        planes[p].resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                const int px = (col << shift) - picX;
                const int py = (row << shift) - picY;
                const bool inside = px >= 0 && py >= 0 && px < width && py < height;
                planes[p][static_cast<std::size_t>(row * w + col)] =
                    inside ? sample(p, px, py) : static_cast<std::uint8_t>(p == 0 ? 0 : 255);
            }
        }
        buffer[p] = {w, h, w, planes[p].data()};
    }
    if (lib.frameIn(encoder.get(), buffer) != 0)
        throw std::runtime_error("th_encode_ycbcr_in failed");
    while (lib.packetOut(encoder.get(), 1, &packet) > 0) {
        packets.push_back({Bytes(packet.packet, packet.packet + packet.bytes), packet.granulepos});
    }
    th_info_clear(&info);
    return OggOf(packets);
}

}  // namespace testsupport
