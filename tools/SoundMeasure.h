#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Measuring the game's sounds as a player hears them: peak, loudness (EBU
// R128 integrated, in LUFS), DC offset, how the ends fade and how a loop's end
// meets its start. Used by the sound asset tests, the walkthrough's mix check
// and tools/make_audio.py (through sound_meter) for the loudness table.
namespace soundmeasure {

// Interleaved samples in -1..1.
struct Sound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0; }
};

// A 16-bit or 32-bit float PCM WAV, or an Ogg Vorbis file, by extension.
bool Read(const std::string& path, Sound& sound, std::string& error);

// The largest absolute sample, in dBFS (-inf for silence).
double PeakDb(const Sound& sound);
// Samples at or beyond 16-bit full scale.
std::size_t FullScaleSamples(const Sound& sound);
// BS.1770 integrated loudness with the R128 gates (-70 LUFS absolute, -10 LU
// relative), in LUFS; -70 when everything is gated away. A mono sound counts
// as played on both speakers, as the game plays it. A sound shorter than one
// 400 ms block is measured as one block of its own length.
double IntegratedLoudness(const Sound& sound);
// The largest per-channel mean, in full-scale units.
double DcOffset(const Sound& sound);
// True when the sound starts from silence and rises no faster than a linear
// ramp reaching its peak in `seconds`, and ends the same way mirrored.
bool FadesIn(const Sound& sound, double seconds);
bool FadesOut(const Sound& sound, double seconds);
// How a loop's wrap compares with the sound around it: the step from the last
// frame to the first, divided by the largest step within 10 ms on either side
// (at most about 1 for a seamless loop; a click is many times that).
double SeamJump(const Sound& sound);
// The longest run, in seconds, of 50 ms windows whose RMS is under `floorDb`,
// from `fromSeconds` on.
double LongestQuiet(const Sound& sound, double floorDb, double fromSeconds);

}  // namespace soundmeasure
