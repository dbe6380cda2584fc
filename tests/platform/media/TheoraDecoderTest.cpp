/*
 * Checks the Theora decoder on a small clip whose brightness tells the frame number, on a longer
 * demo clip, on freshly encoded pictures and on streams taken apart and put together again. Most
 * tests open a decoder with MustOpen, run it through DecodeAll and compare the copied pictures and
 * frame indices. For damaged or rearranged input, ReadPackets pulls the packets out, Restamp gives
 * them granule positions that fit their new order, and OggOf packs them into pages again.
 * PageStarts then gives the byte offsets at which to cut or damage the result. Restamp must come
 * after any change to the packet list, because both the frame count and the frame indices are
 * checked against those positions.
 */
#include "platform/io/AssetSource.h"
#include "platform/media/TheoraDecoder.h"
#include "tests/support/ReferenceTool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TheoraClips.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>


#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::TheoraDecoder;
using testsupport::Bytes;
using testsupport::OggOf;
using testsupport::Packet;
using testsupport::TheoraEncoderLibrary;

namespace {

// A file that cannot be opened gives empty bytes, not an error, so callers check the size
// themselves.
Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Bytes TinyVideo() {
    Bytes bytes = ReadFile(std::string(TEST_DATA_DIR) + "/video/tiny.ogv");
    EXPECT_FALSE(bytes.empty()) << "missing tests/data/video/tiny.ogv";
    return bytes;
}

// Throws because a function that returns a decoder cannot use ASSERT. GoogleTest reports the
// exception as a failure of the running test, with the decoder's own message in it.
TheoraDecoder MustOpen(Bytes bytes) {
    std::string error;
    auto decoder = TheoraDecoder::Open(std::move(bytes), &error);
    if (!decoder) throw std::runtime_error("Open failed: " + error);
    return std::move(*decoder);
}

// Cropped picture planes copied out, so frames can be compared after decoding on.
struct Picture {
    Bytes y, u, v;
    bool operator==(const Picture&) const = default;
};

// Rows lie stride bytes apart, which may be more than the width, so each row is copied by itself
// and the result holds width * height samples with no gaps. That lets two planes be compared with
// == whatever their strides.
Bytes CopyPlane(const TheoraDecoder::Plane& plane) {
    Bytes out;
    for (int row = 0; row < plane.height; ++row) {
        const std::uint8_t* start = plane.data + static_cast<std::ptrdiff_t>(row) * plane.stride;
        out.insert(out.end(), start, start + plane.width);
    }
    return out;
}

Picture Capture(const TheoraDecoder& decoder) {
    return {CopyPlane(decoder.Y()), CopyPlane(decoder.U()), CopyPlane(decoder.V())};
}

// Decodes to the end, returning each picture and the frame index it reported.
std::vector<std::pair<std::int64_t, Picture>> DecodeAll(TheoraDecoder& decoder) {
    // Decoding goes on from wherever the decoder stands, so a caller that wants the whole clip
    // passes a newly opened or rewound one. The picture is copied before the next call to
    // DecodeNextFrame.
    std::vector<std::pair<std::int64_t, Picture>> frames;
    while (decoder.DecodeNextFrame()) frames.emplace_back(decoder.CurrentFrame(), Capture(decoder));
    return frames;
}

// Offsets at which each Ogg page starts, plus the end of the last whole page.
std::vector<std::size_t> PageStarts(const Bytes& bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes into the sync buffer at once, so a result of 0 from the loop below means
    // the end of the data and not a need for more.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    std::vector<std::size_t> starts{0};
    ogg_page page;
    // ogg_sync_pageseek returns the page's size when a page is found, the negated number of bytes
    // skipped when it had to search for one, and 0 when no whole page is left.
    for (long step; (step = ogg_sync_pageseek(&sync, &page)) != 0;) {
        // Skipped bytes count as well, which keeps later offsets true to the file. An undamaged
        // stream of 13 pages gives 14 entries, and page k covers the bytes from entry k up to
        // entry k + 1.
        starts.push_back(starts.back() + static_cast<std::size_t>(std::labs(step)));
    }
    ogg_sync_clear(&sync);
    return starts;
}

// Expects a single logical stream, since the stream state takes its serial number from the first
// page. Reading stops at the first point where no whole page follows directly, so this is for
// undamaged input.
std::vector<Packet> ReadPackets(const Bytes& bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_stream_state stream;
    bool started = false;
    std::vector<Packet> packets;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        // The stream state can be set up only once a page has shown its serial number, and for the
        // same reason it is cleared at the end only if a page was found.
        if (!started) ogg_stream_init(&stream, ogg_page_serialno(&page));
        started = true;
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1) {
            // The data is copied because the packet points into memory owned by the stream state.
            // Packets that do not finish a page carry a granule position of -1 here, which Restamp
            // replaces.
            packets.push_back(
                {Bytes(packet.packet, packet.packet + packet.bytes), packet.granulepos});
        }
    }
    if (started) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

// Gives the packets of a Theora stream (three headers, then frames) the
// granule positions of frames 0, 1, 2, ... as the format counts them: the
// last keyframe's number + 1 in the high bits, frames since it in the low.
std::vector<Packet> Restamp(std::vector<Packet> packets) {
    const Bytes& id = packets.at(0).data;
    // The shift is a five-bit field split over two bytes of the identification header: its top two
    // bits end byte 40 and its lower three begin byte 41. A shift of 6, for instance, is 0 from
    // byte 40 and 6 from byte 41.
    const int shift = ((id.at(40) & 0x03) << 3) | (id.at(41) >> 5);
    std::int64_t keyframe = 0;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        if (i < 3) {
            packets[i].granule = 0;
            continue;
        }
        const auto frame = static_cast<std::int64_t>(i - 3);
        const Bytes& data = packets[i].data;
        // A clear 0x40 bit in a frame's first byte marks a keyframe. An empty packet is a dropped
        // frame with no byte to test, so it counts on from the last keyframe.
        if (!data.empty() && (data[0] & 0x40) == 0) keyframe = frame;
        // With a shift of 6, frame 7 after a keyframe at frame 5 gets (6 << 6) + 2 = 386.
        packets[i].granule = ((keyframe + 1) << shift) + (frame - keyframe);
    }
    return packets;
}

int TinyLuma(int frame) {
    // Frame 0 has luma 20 and frame 9 has 200. Neighbouring frames are 20 apart, far more than the
    // tolerance of 1 in the tests, so one sample is enough to tell which frame was decoded.
    return 20 + 20 * frame;
}  // as tools/make_video.py draws tiny.ogv

// One 4:2:0 frame whose picture is split into four flat quadrants (top-left,
// top-right, bottom-left, bottom-right). Outside the picture the coded frame
// holds extreme values, so a wrong crop shows.
struct Quadrants {
    std::uint8_t y[4];
    std::uint8_t u[4];
    std::uint8_t v[4];
};

Bytes EncodeQuadrants(const TheoraEncoderLibrary& lib, int width, int height, int picX, int picY,
                      const Quadrants& colours) {
    const std::uint8_t* levels[3] = {colours.y, colours.u, colours.v};
    return testsupport::EncodePicture(lib, width, height, picX, picY, [&](int plane, int x, int y) {
        // Being in the bottom half adds 2 and in the right half adds 1, which gives the order
        // top-left, top-right, bottom-left, bottom-right used in Quadrants.
        return levels[plane][(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)];
    });
}

// The size must not be larger than the input, as nothing here limits it.
Bytes Prefix(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

TEST(TheoraDecoderTest, KnowsSizeRateAndFrameCountBeforeDecoding) {
    TheoraDecoder decoder = MustOpen(TinyVideo());
    EXPECT_EQ(decoder.Width(), 32);
    EXPECT_EQ(decoder.Height(), 32);
    EXPECT_DOUBLE_EQ(decoder.FrameRate(), 10.0);
    EXPECT_EQ(decoder.FrameCount(), 10);
    EXPECT_EQ(decoder.CurrentFrame(), -1);
    EXPECT_EQ(decoder.Y().data, nullptr);
    // Starts with content so the check shows that ToRgba empties the vector when there is no
    // picture yet, rather than leaving old pixels in it.
    std::vector<std::uint8_t> rgba{1, 2, 3};
    decoder.ToRgba(rgba);
    EXPECT_TRUE(rgba.empty());
}

TEST(TheoraDecoderTest, DecodesEveryFrameInOrderThenStops) {
    TheoraDecoder decoder = MustOpen(TinyVideo());
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_TRUE(decoder.DecodeNextFrame());
        EXPECT_EQ(decoder.CurrentFrame(), i);
        const Picture picture = Capture(decoder);
        ASSERT_EQ(decoder.Y().width, 32);
        ASSERT_EQ(decoder.Y().height, 32);
        // 4:2:0 keeps one chroma sample for each 2x2 block of luma, so a 32x32 picture has 16x16
        // chroma planes.
        ASSERT_EQ(picture.u.size(), 16u * 16u);
        ASSERT_EQ(picture.v.size(), 16u * 16u);
        for (std::uint8_t sample : picture.y) ASSERT_NEAR(sample, TinyLuma(i), 1);
        for (const Bytes* chroma : {&picture.u, &picture.v}) {
            // 128 is neutral chroma, so the clip is pure grey and red, green and blue should come
            // out equal.
            for (std::uint8_t sample : *chroma) ASSERT_NEAR(sample, 128, 1);
        }

        decoder.ToRgba(rgba);
        ASSERT_EQ(rgba.size(), 32u * 32u * 4u);
        // Limited-range grey: 16 is black, 235 is white.
        const double grey = std::clamp((TinyLuma(i) - 16) * 255.0 / 219.0, 0.0, 255.0);
        // One step of luma is about 1.16 steps of grey, so the tolerance is wider here than on the
        // planes. Frame 0 should be about 4.7 and frame 9 about 214.2.
        for (std::size_t p = 0; p < rgba.size(); p += 4) {
            for (std::size_t c = 0; c < 3; ++c) ASSERT_NEAR(rgba[p + c], grey, 2.5);
            ASSERT_EQ(rgba[p + 3], 255);
        }
    }
    EXPECT_FALSE(decoder.DecodeNextFrame());
    // Asking again after the end must go on returning false, and the index stays on the last frame
    // instead of counting on.
    EXPECT_FALSE(decoder.DecodeNextFrame());
    EXPECT_EQ(decoder.CurrentFrame(), 9);
}

TEST(TheoraDecoderTest, SeekToStartReplaysTheSamePicturesAfterAMove) {
    TheoraDecoder first = MustOpen(TinyVideo());
    const auto full = DecodeAll(first);
    ASSERT_EQ(full.size(), 10u);

    TheoraDecoder partway = MustOpen(TinyVideo());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(partway.DecodeNextFrame());
    // The move happens with four frames already decoded, so state that still pointed into the old
    // object would show up in the next frame or after the rewind.
    TheoraDecoder moved = std::move(partway);
    ASSERT_TRUE(moved.DecodeNextFrame());
    EXPECT_EQ(moved.CurrentFrame(), 4);
    EXPECT_EQ(Capture(moved), full[4].second);

    ASSERT_TRUE(moved.SeekToStart());
    // Rewinding goes back to the state before the first frame, so the next decode gives index 0
    // again.
    EXPECT_EQ(moved.CurrentFrame(), -1);
    EXPECT_EQ(DecodeAll(moved), full);
    // Rewinding from the end works as well.
    ASSERT_TRUE(moved.SeekToStart());
    EXPECT_EQ(DecodeAll(moved), full);
}

TEST(TheoraDecoderTest, AClipReadFromItsFileInPiecesDecodesAsTheWholeFileInMemory) {
    const Bytes tiny = TinyVideo();
    const Bytes demo = ReadFile(std::string(ASSETS_DIR) + "/video/demo.ogv");
    ASSERT_GT(demo.size(), 40000u);  // many pieces to read
    // Bytes after the last page: the frame count is looked for further back
    // than one piece from the end.
    Bytes trailing = tiny;
    trailing.insert(trailing.end(), 150000, 0);
    struct Case {
        const char* name;
        // A reference, so the clips are not copied into the list. They are locals of this test and
        // outlive the loop.
        const Bytes& bytes;
    };
    testsupport::TempFolder folder;
    platform::FolderAssetSource assets(folder.Path());
    for (const Case& c :
         {Case{"tiny", tiny}, Case{"demo", demo}, Case{"trailing bytes", trailing}}) {
        SCOPED_TRACE(c.name);
        // The same file is rewritten in each round, after the decoders of the round before have
        // been destroyed at the end of its scope.
        folder.Write("clip.ogv", std::string(c.bytes.begin(), c.bytes.end()));
        TheoraDecoder whole = MustOpen(c.bytes);
        std::string error;
        auto streamed = platform::OpenTheoraAsset(assets, "clip.ogv", error);
        ASSERT_TRUE(streamed) << error;
        EXPECT_EQ(streamed->FrameCount(), whole.FrameCount());
        // Without this, two decoders that both failed to find a count could agree on 0 and pass
        // the check above.
        EXPECT_GT(streamed->FrameCount(), 0);
        const auto frames = DecodeAll(whole);
        EXPECT_EQ(static_cast<std::int64_t>(frames.size()), whole.FrameCount());
        EXPECT_EQ(DecodeAll(*streamed), frames);
        // Played again (a looping clip) from the same open file.
        ASSERT_TRUE(streamed->SeekToStart());
        EXPECT_EQ(DecodeAll(*streamed), frames);
    }
    std::string error;
    EXPECT_FALSE(platform::OpenTheoraAsset(assets, "none.ogv", error));
    EXPECT_EQ(error, "missing or unreadable file none.ogv");
}

TEST(TheoraDecoderTest, CropsToThePictureRegionAndConvertsColour) {
    const TheoraEncoderLibrary* encoder = TheoraEncoderLibrary::Get();
    REQUIRE_REFERENCE_TOOL(encoder != nullptr, "libtheoraenc.so.1 (libtheora-dev)");
    // BT.601 limited-range red, green, blue and white in the four quadrants of
    // a 36x20 picture inside a 48x32 coded frame. An odd origin moves which
    // luma samples share a chroma sample.
    const Quadrants colours{{81, 145, 41, 235}, {90, 54, 240, 128}, {240, 34, 110, 128}};
    struct Placement {
        int x, y;
        // An odd origin makes the picture touch one more chroma sample. From x = 3 it covers luma
        // columns 3 to 38, which use chroma columns 1 to 19, so 19 samples instead of 18.
        int chromaWidth, chromaHeight;
    };
    for (const Placement& at : {Placement{4, 6, 18, 10}, Placement{3, 5, 19, 11}}) {
        SCOPED_TRACE("picture at " + std::to_string(at.x) + "," + std::to_string(at.y));
        TheoraDecoder decoder = MustOpen(EncodeQuadrants(*encoder, 36, 20, at.x, at.y, colours));
        ASSERT_EQ(decoder.Width(), 36);
        ASSERT_EQ(decoder.Height(), 20);
        EXPECT_DOUBLE_EQ(decoder.FrameRate(), 12.5);
        ASSERT_TRUE(decoder.DecodeNextFrame());
        const auto y = decoder.Y();
        const auto u = decoder.U();
        const auto v = decoder.V();
        ASSERT_EQ(y.width, 36);
        ASSERT_EQ(y.height, 20);
        for (const auto& chroma : {u, v}) {
            ASSERT_EQ(chroma.width, at.chromaWidth);
            ASSERT_EQ(chroma.height, at.chromaHeight);
        }

        std::vector<std::uint8_t> rgba;
        decoder.ToRgba(rgba);
        ASSERT_EQ(rgba.size(), 36u * 20u * 4u);
        struct Probe {
            int x, y;
            int r, g, b;
        };
        // Probes sit just past the quadrant borders, where a view shifted by
        // the picture offset would show the neighbouring colour.
        for (const Probe& p :
             {Probe{2, 2, 255, 0, 0}, Probe{21, 2, 0, 255, 0}, Probe{2, 13, 0, 0, 255},
              Probe{21, 13, 255, 255, 255}, Probe{35, 19, 255, 255, 255}}) {
            // The quadrants meet at x = 18 and y = 10, so the inner probes lie three pixels past a
            // border. The probe at 35,19 is the last pixel of the picture, where a crop that
            // reached too far would bring in the extreme values around it. The tolerance of 8
            // leaves room for the loss in encoding.
            const std::uint8_t* px = &rgba[static_cast<std::size_t>(p.y * 36 + p.x) * 4];
            EXPECT_NEAR(px[0], p.r, 8) << "at " << p.x << "," << p.y;
            EXPECT_NEAR(px[1], p.g, 8) << "at " << p.x << "," << p.y;
            EXPECT_NEAR(px[2], p.b, 8) << "at " << p.x << "," << p.y;
        }
        // Every pixel agrees with the textbook conversion of its own samples.
        for (int row = 0; row < 20; ++row) {
            for (int col = 0; col < 36; ++col) {
                // With an odd origin the first picture column is the second half of a chroma pair,
                // so the pairing shifts by one. At x = 3, column 0 uses sample 0 and columns 1 and
                // 2 use sample 1; at x = 4, columns 0 and 1 share sample 0.
                const int cx = (col + at.x % 2) / 2;
                const int cy = (row + at.y % 2) / 2;
                const double luma = 1.164383 * (y.data[row * y.stride + col] - 16);
                const double cb = u.data[cy * u.stride + cx] - 128;
                const double cr = v.data[cy * v.stride + cx] - 128;
                const double expected[3] = {luma + 1.596027 * cr,
                                            luma - 0.391762 * cb - 0.812968 * cr,
                                            luma + 2.017232 * cb};
                for (int c = 0; c < 3; ++c) {
                    // Saturated colours can land outside the range of a byte, so the expected
                    // value is clamped before it is compared. The samples are the decoder's own,
                    // so encoding loss plays no part and a tolerance of 1 for rounding is enough.
                    const double want = std::clamp(expected[c], 0.0, 255.0);
                    ASSERT_NEAR(rgba[static_cast<std::size_t>(row * 36 + col) * 4 +
                                     static_cast<std::size_t>(c)],
                                want, 1.0)
                        << "pixel " << col << "," << row << " channel " << c;
                }
            }
        }
    }
}

TEST(TheoraDecoderTest, EmptyPacketsRepeatThePreviousPicture) {
    const std::vector<Packet> tiny = ReadPackets(TinyVideo());
    // Three headers and ten frames, so frame n of the clip is at index 3 + n.
    ASSERT_EQ(tiny.size(), 13u);
    const Packet dropped{};
    // Frames: tiny's frame 0, two dropped frames, tiny's frame 5.
    TheoraDecoder decoder = MustOpen(
        OggOf(Restamp({tiny[0], tiny[1], tiny[2], tiny[3], dropped, dropped, tiny[3 + 5]})));
    // Dropped frames count as frames, because each one takes up its place in time.
    EXPECT_EQ(decoder.FrameCount(), 4);
    const auto frames = DecodeAll(decoder);
    ASSERT_EQ(frames.size(), 4u);
    for (std::int64_t i = 0; i < 4; ++i) EXPECT_EQ(frames[static_cast<std::size_t>(i)].first, i);
    EXPECT_NEAR(frames[0].second.y.front(), TinyLuma(0), 1);
    // The repeated picture has to be identical to the one before it, not just close.
    EXPECT_EQ(frames[1].second, frames[0].second);
    EXPECT_EQ(frames[2].second, frames[0].second);
    EXPECT_NEAR(frames[3].second.y.front(), TinyLuma(5), 1);

    // A dropped frame before any picture has nothing to repeat: it is passed
    // over and the count still places the next frame.
    TheoraDecoder startsDropped =
        MustOpen(OggOf(Restamp({tiny[0], tiny[1], tiny[2], dropped, tiny[3]})));
    const auto later = DecodeAll(startsDropped);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].first, 1);
    EXPECT_NEAR(later[0].second.y.front(), TinyLuma(0), 1);
}

TEST(TheoraDecoderTest, RejectsBadInputWithAClearMessage) {
    const Bytes tiny = TinyVideo();
    const std::vector<std::size_t> pages = PageStarts(tiny);
    ASSERT_GE(pages.size(), 4u);
    const std::vector<Packet> packets = ReadPackets(tiny);
    ASSERT_GE(packets.size(), 4u);
    // The three header packets and the first frame, despite the name.
    const std::vector<Packet> headers(packets.begin(), packets.begin() + 4);

    Bytes noise(4096);
    std::uint32_t seed = 12345;
    // A fixed generator, so the bytes are the same on every run. The arithmetic is unsigned and
    // wraps by definition, and the top byte is taken because the low bits of such a generator
    // repeat quickly.
    for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);

    // Edited identification headers; fields as laid out by the format.
    auto editedId = [&headers](auto edit) {
        std::vector<Packet> copy = headers;
        edit(copy[0].data);
        return OggOf(Restamp(copy));
    };
    const Bytes newerVersion = editedId([](Bytes& id) { id[7] = 9; });  // major bitstream version
    const Bytes huge = editedId([](Bytes& id) {
        for (std::size_t i :
             {10u, 12u}) {  // width and height in macroblocks: 1024, so 16384 pixels
            id[i] = 0x04;
            id[i + 1] = 0x00;
        }
    });
    const Bytes yuv444 =
        editedId([](Bytes& id) { id[41] = static_cast<std::uint8_t>(id[41] | 0x18); });
    std::vector<Packet> brokenSetup = headers;
    // Shortens the packet before it is packed, so the Ogg pages stay whole and the fault is met
    // only when the setup header itself is read.
    brokenSetup[2].data.resize(brokenSetup[2].data.size() / 8);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    // A stream that starts as Ogg but ends too soon is told apart from one that is not Ogg at all:
    // cutting five bytes off the first page already gives the message about truncated headers.
    const Case cases[] = {
        {"empty", {}, "not an Ogg stream"},
        {"random bytes", noise, "not an Ogg stream"},
        {"first page cut", Prefix(tiny, pages[1] - 5), "truncated headers"},
        {"only the first page", Prefix(tiny, pages[1]), "truncated headers"},
        {"cut inside the header pages", Prefix(tiny, (pages[1] + pages[2]) / 2),
         "truncated headers"},
        {"another codec",
         OggOf({{{0x01, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2}, 0}, {{1, 2, 3}, 1}}),
         "no Theora stream"},
        {"newer bitstream version", newerVersion, "unsupported Theora version"},
        {"huge frame", huge, "video too large"},
        {"4:4:4 pixels", yuv444, "unsupported pixel format (only 4:2:0)"},
        {"damaged setup header", OggOf(Restamp(brokenSetup)), "bad Theora headers"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(TheoraDecoder::Open(c.bytes, &error).has_value()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(TheoraDecoderTest, TruncatedFileDecodesWhatIsLeft) {
    // Re-muxed one packet per page: a cut inside page k leaves exactly the
    // frames before it.
    const Bytes video = OggOf(Restamp(ReadPackets(TinyVideo())));
    const std::vector<std::size_t> pages = PageStarts(video);
    ASSERT_EQ(pages.size(), 3u + 10u + 1u);  // three header pages, ten frames, end
    TheoraDecoder whole = MustOpen(video);
    const auto full = DecodeAll(whole);
    ASSERT_EQ(full.size(), 10u);

    for (std::size_t kept = 0; kept < 10; ++kept) {
        // The page that holds frame number kept. With kept = 2 this is page 5, and frames 0 and 1
        // lie before it.
        const std::size_t cutPage = 3 + kept;
        // Cuts exactly before the page, in its middle and one byte short of its end. All three
        // must give the same result, as a page counts only when it is complete.
        for (std::size_t cut :
             {pages[cutPage], (pages[cutPage] + pages[cutPage + 1]) / 2, pages[cutPage + 1] - 1}) {
            SCOPED_TRACE("cut at byte " + std::to_string(cut));
            TheoraDecoder decoder = MustOpen(Prefix(video, cut));
            // With kept = 0 only the headers remain. The clip still opens, with a count of 0 and
            // no frame to decode.
            EXPECT_EQ(decoder.FrameCount(), static_cast<std::int64_t>(kept));
            const auto frames = DecodeAll(decoder);
            ASSERT_EQ(frames.size(), kept);
            // Compares the index as well as the picture.
            for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], full[i]);
            EXPECT_FALSE(decoder.DecodeNextFrame());
        }
    }
}

TEST(TheoraDecoderTest, DamagedPageIsSkippedAndCountingCarriesOn) {
    Bytes video = OggOf(Restamp(ReadPackets(TinyVideo())));
    const std::vector<std::size_t> pages = PageStarts(video);
    ASSERT_EQ(pages.size(), 3u + 10u + 1u);
    // Frame 2 is on page 5, after three header pages and two frames, so this is the last byte of
    // that page. Its header and length stay intact and just the checksum no longer fits.
    video[pages[3 + 2 + 1] - 1] ^= 0x5a;  // breaks the checksum of frame 2's page
    TheoraDecoder decoder = MustOpen(video);
    // Still 10, although only nine frames can be decoded: the count is not a tally of readable
    // pages.
    EXPECT_EQ(decoder.FrameCount(), 10);
    std::vector<std::int64_t> indices;
    for (const auto& [index, picture] : DecodeAll(decoder)) {
        indices.push_back(index);
        // tiny.ogv has only keyframes, so the frames after the gap are whole.
        EXPECT_NEAR(picture.y.front(), TinyLuma(static_cast<int>(index)), 1) << "frame " << index;
    }
    EXPECT_EQ(indices, (std::vector<std::int64_t>{0, 1, 3, 4, 5, 6, 7, 8, 9}));

    // A damaged last page is whole in length but must not be counted.
    video.back() ^= 0x5a;
    TheoraDecoder damagedEnd = MustOpen(video);
    EXPECT_EQ(damagedEnd.FrameCount(), 9);
    EXPECT_EQ(DecodeAll(damagedEnd).back().first, 8);
}

}  // namespace
