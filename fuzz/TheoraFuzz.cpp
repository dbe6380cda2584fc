// The Ogg/Theora reader on any bytes: open, decode every frame (a bounded
// number), convert to RGBA, rewind.
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/media/TheoraDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto decoder =
        platform::TheoraDecoder::Open(std::vector<std::uint8_t>(data, data + size), &error);
    if (!decoder) return 0;
    decoder->FrameCount();
    std::vector<std::uint8_t> rgba;
    for (int frame = 0; frame < 64 && decoder->DecodeNextFrame(); ++frame) decoder->ToRgba(rgba);
    decoder->SeekToStart();
    decoder->DecodeNextFrame();
    return 0;
}
