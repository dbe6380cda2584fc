// Every sound file of the game, as a player hears it: levels by class
// (tools/sound_levels.json), no clipping, no DC, soft ends on effects and
// seamless wraps on the music loops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tools/SoundMeasure.h"

namespace {

namespace fs = std::filesystem;
using soundmeasure::Sound;

// Read afresh by each test. A missing or malformed file makes the parse throw, which fails the
// test that asked.
nlohmann::json Levels() {
    std::ifstream in(std::string(TOOLS_DIR) + "/sound_levels.json");
    return nlohmann::json::parse(in);
}

struct Measured {
    Sound sound;
    double lufs = 0;
};

// Each file decoded and measured once for all the checks.
const std::map<std::string, Measured>& Files() {
    // Filled on the first call, so a file that cannot be read is reported in whichever test runs
    // first. The failure does not stop the loop, and the other files are still measured.
    static const std::map<std::string, Measured> files = [] {
        std::map<std::string, Measured> out;
        for (const char* folder : {"BGM", "SE"})
            for (const auto& entry :
                 fs::directory_iterator(std::string(ASSETS_DIR) + "/Music/" + folder)) {
                Measured m;
                std::string error;
                if (!soundmeasure::Read(entry.path().string(), m.sound, error))
                    ADD_FAILURE() << error;
                m.lufs = soundmeasure::IntegratedLoudness(m.sound);
                // The key is the file name without folder or extension, the form the lists in the
                // JSON are matched against.
                out[entry.path().stem().string()] = std::move(m);
            }
        return out;
    }();
    return files;
}

TEST(SoundAssets, EveryFileHasAClassAndIsAtItsLoudnessWithoutClippingOrDc) {
    const auto levels = Levels();
    // Checked both ways: each file must have an entry here, and each entry must have a file.
    std::map<std::string, std::pair<double, double>> band;  // file -> target, tolerance
    for (const auto& f : levels["music"]["files"])
        band[f] = {levels["music"]["target"], levels["music"]["band"]};
    for (const auto& [name, c] : levels["effects"].items())
        for (const auto& f : c["files"]) band[f] = {c["target"], c["band"]};
    for (const auto& [name, m] : Files()) {
        SCOPED_TRACE(name);
        // An assertion, not an expectation: going on would let band[name] insert a target and
        // tolerance of zero.
        ASSERT_TRUE(band.count(name)) << "no loudness class in tools/sound_levels.json";
        EXPECT_EQ(m.sound.rate, 44100);
        EXPECT_LE(soundmeasure::PeakDb(m.sound), -1.0);
        EXPECT_NEAR(m.lufs, band[name].first, band[name].second);
        EXPECT_LT(soundmeasure::DcOffset(m.sound), 0.001);  // -60 dBFS
    }
    for (const auto& [name, b] : band) EXPECT_TRUE(Files().count(name)) << name << " is missing";
}

TEST(SoundAssets, EffectClassesSitThreeToSixLuAboveTheMusic) {
    const auto levels = Levels();
    // A plain average of the LUFS values, each file counting the same whatever its length. A
    // listed file that does not exist makes at() throw.
    auto mean = [](const nlohmann::json& files) {
        double sum = 0;
        for (const auto& f : files) sum += Files().at(f).lufs;
        return sum / static_cast<double>(files.size());
    };
    const double music = mean(levels["music"]["files"]);
    for (const auto& [name, c] : levels["effects"].items()) {
        // A difference of levels: effects averaging -16 over music averaging -20 sit 4 LU above
        // and pass.
        const double above = mean(c["files"]) - music;
        EXPECT_GE(above, 3.0) << name;
        EXPECT_LE(above, 6.0) << name;
    }
}

TEST(SoundAssets, EffectsFadeInAndOutAndMusicLoopsWrapWithoutAClick) {
    const auto levels = Levels();
    std::set<std::string> music;
    for (const auto& f : levels["music"]["files"]) music.insert(f);
    for (const auto& [name, m] : Files()) {
        SCOPED_TRACE(name);
        if (music.count(name)) {
            EXPECT_EQ(m.sound.channels, 2);
            EXPECT_GE(m.sound.Seconds(), levels["music"]["minSeconds"].get<double>());
            // SoundMeasureTest puts a clean loop below 1.1 and one cut mid-period above 5, so 2.0
            // lies between the two.
            EXPECT_LE(soundmeasure::SeamJump(m.sound), 2.0);
        } else {
            // Whatever is not listed as music is held to the effect rules. The time is in seconds,
            // so 5 ms, about 220 samples at 44100 Hz.
            EXPECT_TRUE(soundmeasure::FadesIn(m.sound, 0.005));
            EXPECT_TRUE(soundmeasure::FadesOut(m.sound, 0.005));
        }
    }
}

}  // namespace
