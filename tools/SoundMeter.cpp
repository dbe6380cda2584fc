// sound_meter FILE...: one line per sound file, as JSON, with what
// tools/SoundMeasure.h measures. make_audio.py writes its loudness table from
// these lines; the walkthrough test checks the recorded mix with them.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/SoundMeasure.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: sound_meter FILE...\n", stderr);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        soundmeasure::Sound sound;
        std::string error;
        if (!soundmeasure::Read(argv[i], sound, error)) {
            std::fprintf(stderr, "sound_meter: %s\n", error.c_str());
            status = 1;
            continue;
        }
        const double peak = soundmeasure::PeakDb(sound);
        std::printf(
            "{\"file\": \"%s\", \"rate\": %d, \"channels\": %d, \"seconds\": %.3f, "
            "\"peak_db\": %.2f, \"lufs\": %.2f, \"dc\": %.6f, \"fades_5ms\": %s, "
            "\"seam_jump\": %.2f, \"full_scale\": %zu, \"longest_quiet_s\": %.2f}\n",
            argv[i], sound.rate, sound.channels, sound.Seconds(),
            std::isfinite(peak) ? peak : -200.0, soundmeasure::IntegratedLoudness(sound),
            soundmeasure::DcOffset(sound),
            soundmeasure::FadesIn(sound, 0.005) && soundmeasure::FadesOut(sound, 0.005) ? "true"
                                                                                        : "false",
            soundmeasure::SeamJump(sound), soundmeasure::FullScaleSamples(sound),
            soundmeasure::LongestQuiet(sound, -60.0, 0.0));
    }
    return status;
}
