/*
 * Decodes a WAV or Ogg Vorbis file into interleaved float samples and computes level, loudness,
 * fade and loop figures from them. Read fills a Sound, and each measure then takes it as const and
 * keeps nothing between calls, so they can run in any order. Samples are addressed as frame *
 * channels + channel throughout. Loudness runs each channel through two filters, averages the
 * power over overlapping blocks and gates out the quiet ones.
 */
#include "tools/SoundMeasure.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace soundmeasure {
namespace {

// Puts a little-endian number together from its last byte down, whatever the host's byte order: 44
// AC becomes 0xAC44, 44100. The caller makes sure that the bytes are there.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

bool ReadWav(const std::string& path, Sound& sound, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    if (!in || bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 ||
        bytes.compare(8, 4, "WAVE") != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    int format = 0, bits = 0;
    // Walks the chunks, each an id of 4 bytes, a size of 4 and a body. Unknown ids are skipped.
    // The format chunk has to come before the data, since format and bits are still 0 until it is
    // read.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A size running past the end of the file is cut to what is there, so a truncated
        // recording still gives its samples.
        size = std::min(size, bytes.size() - body);
        if (id == "fmt " && size >= 16) {
            format = static_cast<int>(Le(bytes, body, 2));
            sound.channels = static_cast<int>(Le(bytes, body + 2, 2));
            sound.rate = static_cast<int>(Le(bytes, body + 4, 4));
            bits = static_cast<int>(Le(bytes, body + 14, 2));
        } else if (id == "data") {
            if (format == 1 && bits == 16) {
                // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. An odd
                // byte at the end is dropped.
                for (std::size_t i = 0; i + 1 < size; i += 2)
                    sound.samples.push_back(
                        static_cast<float>(static_cast<std::int16_t>(Le(bytes, body + i, 2))) /
                        32768.0f);
            } else if (format == 3 && bits == 32) {
                for (std::size_t i = 0; i + 3 < size; i += 4) {
                    const std::uint32_t word = Le(bytes, body + i, 4);
                    float v;
                    std::memcpy(&v, &word, sizeof v);
                    sound.samples.push_back(v);
                }
            } else {
                error = path + ": only 16-bit and float WAV files are read";
                return false;
            }
        }
        // Chunk bodies are padded to an even length: one of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    if (sound.channels <= 0 || sound.rate <= 0) {
        error = path + ": no format chunk";
        return false;
    }
    return true;
}

bool ReadOgg(const std::string& path, Sound& sound, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = path + ": not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    sound.rate = static_cast<int>(info->rate);
    sound.channels = info->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns at most 4096 frames, often fewer, with 0 at the end and a negative value for an
        // error or a gap in the data. The samples come as one array per channel and are
        // interleaved below.
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames < 0) {
            error = path + ": damaged Vorbis stream";
            ov_clear(&file);
            return false;
        }
        if (frames == 0) break;
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < sound.channels; ++c) sound.samples.push_back(pcm[c][f]);
    }
    ov_clear(&file);
    return true;
}

// A biquad in direct form I.
struct Biquad {
    // The coefficients are already divided by a0. The four values after them are the filter's
    // memory, so each channel needs a filter of its own.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of BS.1770's K-weighting, worked out for any sample rate.
std::pair<Biquad, Biquad> KWeighting(int rate) {
    const double pi = 3.14159265358979323846;
    double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(pi * f0 / rate);
    const double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    // A shelf that leaves low frequencies alone and raises high ones by vh, about 1.58 times or 4
    // dB.
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                 (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(pi * f0 / rate);
    a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset does not count as loudness.
    Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return {shelf, highPass};
}

double Lufs(double power) {
    return power > 0 ? -0.691 + 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

float Peak(const Sound& sound) {
    float peak = 0;
    for (float v : sound.samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Frame `f`'s loudest channel.
float FrameLevel(const Sound& sound, std::size_t f) {
    float level = 0;
    for (int c = 0; c < sound.channels; ++c)
        level =
            std::max(level, std::fabs(sound.samples[f * static_cast<std::size_t>(sound.channels) +
                                                    static_cast<std::size_t>(c)]));
    return level;
}

// Frame i, counted from the chosen end, may reach peak * i / ramp plus the slack. With a peak of
// 0.5 and 5 ms at 48000 Hz the ramp is 240 frames, and frame 120 may reach 0.25 + 0.01. Frame 0
// gets the slack alone. A sound shorter than the ramp fails.
bool RampsFrom(const Sound& sound, double seconds, bool fromEnd) {
    const std::size_t frames = sound.Frames();
    const auto ramp = std::max<std::size_t>(1, static_cast<std::size_t>(seconds * sound.rate));
    if (frames < ramp) return false;
    const float peak = Peak(sound);
    // A little slack for rounding to 16 bits and for a codec's ripple.
    const float slack = std::max(2.0f / 32768.0f, peak * 0.02f);
    for (std::size_t i = 0; i < ramp; ++i) {
        const std::size_t f = fromEnd ? frames - 1 - i : i;
        if (FrameLevel(sound, f) > peak * static_cast<float>(i) / static_cast<float>(ramp) + slack)
            return false;
    }
    return true;
}

}  // namespace

bool Read(const std::string& path, Sound& sound, std::string& error) {
    // Both readers append samples, so anything from an earlier read has to go first.
    sound = Sound{};
    if (path.ends_with(".ogg")) return ReadOgg(path, sound, error);
    return ReadWav(path, sound, error);
}

double PeakDb(const Sound& sound) {
    const float peak = Peak(sound);
    return peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

std::size_t FullScaleSamples(const Sound& sound) {
    // The limit is the largest positive 16-bit value, so clipping counts on both sides of zero.
    return static_cast<std::size_t>(
        std::count_if(sound.samples.begin(), sound.samples.end(),
                      [](float v) { return std::fabs(v) >= 32767.0f / 32768.0f; }));
}

double IntegratedLoudness(const Sound& sound) {
    const std::size_t frames = sound.Frames();
    if (frames == 0 || sound.rate <= 0) return -70;
    const auto channels = static_cast<std::size_t>(sound.channels);
    // K-weighted squares, summed over the channels (a mono sound on both speakers).
    std::vector<double> power(frames, 0.0);
    for (std::size_t c = 0; c < channels; ++c) {
        // Fresh filters, so that one channel's tail does not run into the next.
        auto [shelf, highPass] = KWeighting(sound.rate);
        for (std::size_t f = 0; f < frames; ++f) {
            const double y = highPass.Run(shelf.Run(sound.samples[f * channels + c]));
            power[f] += y * y * (channels == 1 ? 2.0 : 1.0);
        }
    }
    // prefix[k] is the sum of the first k powers, which makes each block's total a single
    // subtraction however much the blocks overlap.
    std::vector<double> prefix(frames + 1, 0.0);
    for (std::size_t f = 0; f < frames; ++f) prefix[f + 1] = prefix[f] + power[f];
    // 400 ms blocks overlapping by 75%.
    const std::size_t block = std::min(frames, static_cast<std::size_t>(0.4 * sound.rate));
    // At 48000 Hz a block is 19200 frames and the step 4800. The minimum of 1 keeps the loop
    // moving when a block has under four frames.
    const std::size_t step = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks;
    for (std::size_t at = 0; at + block <= frames; at += step)
        blocks.push_back((prefix[at + block] - prefix[at]) / static_cast<double>(block));
    auto gatedMean = [&](double gate) {
        double sum = 0;
        std::size_t count = 0;
        for (double b : blocks)
            if (Lufs(b) > gate) {
                sum += b;
                ++count;
            }
        // Zero means that no block passed the gate, which the code below turns into -70.
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -70;
    // The second gate hangs on the first result: a mean of -20 LUFS puts it at -30, so pauses do
    // not pull the figure down.
    const double relative = gatedMean(Lufs(absolute) - 10.0);
    return relative > 0 ? Lufs(relative) : -70;
}

double DcOffset(const Sound& sound) {
    double worst = 0;
    const std::size_t frames = sound.Frames();
    if (frames == 0) return 0;
    for (int c = 0; c < sound.channels; ++c) {
        double sum = 0;
        for (std::size_t f = 0; f < frames; ++f)
            sum += sound.samples[f * static_cast<std::size_t>(sound.channels) +
                                 static_cast<std::size_t>(c)];
        // Channels are judged apart, as offsets of 0.1 and -0.1 would cancel in a common mean.
        worst = std::max(worst, std::fabs(sum / static_cast<double>(frames)));
    }
    return worst;
}

bool FadesIn(const Sound& sound, double seconds) {
    return RampsFrom(sound, seconds, false);
}

bool FadesOut(const Sound& sound, double seconds) {
    return RampsFrom(sound, seconds, true);
}

double SeamJump(const Sound& sound) {
    const std::size_t frames = sound.Frames();
    const auto channels = static_cast<std::size_t>(sound.channels);
    const auto near = static_cast<std::size_t>(0.01 * sound.rate);
    // Both 10 ms stretches have to fit without overlapping; a shorter sound gives 0.
    if (frames < 2 * near + 2) return 0;
    double worst = 0;
    for (std::size_t c = 0; c < channels; ++c) {
        auto at = [&](std::size_t f) { return sound.samples[f * channels + c]; };
        double local = 0;
        for (std::size_t i = 1; i <= near; ++i) {
            local = std::max(local, static_cast<double>(std::fabs(at(i) - at(i - 1))));
            local = std::max(local,
                             static_cast<double>(std::fabs(at(frames - i) - at(frames - i - 1))));
        }
        const double wrap = std::fabs(at(0) - at(frames - 1));
        // A wrap of 0.3 where neighbouring steps reach 0.02 gives 15. The floor of 1e-4 avoids
        // dividing by zero when the ends are silent.
        worst = std::max(worst, wrap / std::max(local, 1e-4));
    }
    return worst;
}

double LongestQuiet(const Sound& sound, double floorDb, double fromSeconds) {
    const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(0.05 * sound.rate));
    const auto channels = static_cast<std::size_t>(sound.channels);
    // The floor as a mean square, so no root is needed per window: -60 dB is 1e-6.
    const double floorPower = std::pow(10.0, floorDb / 10.0);
    double longest = 0, run = 0;
    // Windows follow one another without overlap, and a part window at the end is left out.
    // fromSeconds must not be negative, as it becomes an unsigned index.
    for (auto at = static_cast<std::size_t>(fromSeconds * sound.rate);
         at + window <= sound.Frames(); at += window) {
        double sum = 0;
        for (std::size_t i = at * channels; i < (at + window) * channels; ++i)
            sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
        const bool quiet = sum / static_cast<double>(window * channels) < floorPower;
        // Twelve quiet windows in a row make 0.6 s; one louder window starts the count again.
        run = quiet ? run + 0.05 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace soundmeasure
