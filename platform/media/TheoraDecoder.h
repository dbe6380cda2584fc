#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/AssetSource.h"

namespace platform {

// Decodes a Theora video stored in an Ogg file, one frame at a time, reading
// the file in small pieces as the frames need them. Free of SDL so it can be
// tested on its own; the video player uploads the planes (or the RGBA
// conversion) to a texture.
//
// Only 4:2:0 video is accepted. Other logical streams in the file (audio) are
// ignored. A moved-from decoder may only be destroyed or assigned to.
class TheoraDecoder {
public:
    // A borrowed view of one plane of the current picture, already cropped to
    // the picture region. Valid until the next DecodeNextFrame/SeekToStart.
    // The stride (bytes from one row to the next) is wider than the plane,
    // since the decoder pads its frames; the library does not promise it is
    // positive.
    struct Plane {
        const std::uint8_t* data = nullptr;
        int stride = 0;
        int width = 0;
        int height = 0;
    };

    // Parses the headers. On failure returns nullopt and, if error is not
    // null, stores a short message such as "not an Ogg stream".
    static std::optional<TheoraDecoder> Open(std::unique_ptr<AssetReader> file, std::string* error);
    // The same for a clip held in memory.
    static std::optional<TheoraDecoder> Open(std::vector<std::uint8_t> bytes, std::string* error);

    TheoraDecoder(TheoraDecoder&& other) noexcept;
    TheoraDecoder& operator=(TheoraDecoder&& other) noexcept;
    ~TheoraDecoder();

    // Size of the visible picture, not the padded coded frame.
    int Width() const;
    int Height() const;
    // Frames per second; 0 when the stream leaves it undefined.
    double FrameRate() const;

    // Number of frames, taken from the last complete page of the stream, so it
    // is known before decoding. For a cut file it counts what can still decode.
    std::int64_t FrameCount() const;
    // Index of the frame last decoded; -1 before the first one.
    std::int64_t CurrentFrame() const;

    // Moves to the next frame. A dropped (empty) or undecodable frame repeats
    // the previous picture. Returns false at the end of the stream.
    bool DecodeNextFrame();
    // Rewinds so the next DecodeNextFrame returns the first frame again.
    bool SeekToStart();

    // Planes of the current picture; empty (null data) before the first frame.
    Plane Y() const;
    Plane U() const;
    Plane V() const;

    // Converts the current picture to RGBA8 (BT.601, limited range), rows top
    // to bottom, Width()*4 bytes each. Leaves out empty before the first frame.
    void ToRgba(std::vector<std::uint8_t>& out) const;

private:
    struct State;
    explicit TheoraDecoder(std::unique_ptr<State> decoderState);

    std::unique_ptr<State> state;
};

// Opens the clip stored at an assets path; nothing, with the reason in `error`, when
// it cannot be read or decoded.
std::optional<TheoraDecoder> OpenTheoraAsset(AssetSource& assets, const std::string& clip,
                                             std::string& error);

}  // namespace platform
