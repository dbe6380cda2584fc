#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of a run of the game.
struct Options {
    struct Screenshot {
        std::uint64_t frame = 0;  // saved after this frame (counted from 1) is drawn
        std::string mark;         // or else the frame in which the replay passes this mark
        std::string file;
    };

    std::string assets;   // the assets folder
    std::string dataDir;  // empty: the platform's own data folder
    std::string scene = "Persistent";
    std::optional<double> fixedStep;  // seconds per frame; none: real time
    std::string replay;
    std::string record;
    std::string tapsByPad;  // the replay's taps played by the controller, written to this file
    std::string mixTo;      // the sound goes to this WAV file, in step with the game's clock
    std::vector<Screenshot> screenshots;
    std::optional<std::uint64_t> exitAfter;   // frames
    std::string exitAtMark;                   // or after the frame of this mark of the replay
    std::optional<std::uint64_t> closeAfter;  // frames, then the window is closed
    std::string closeAtMark;                  // or after the frame of this mark
    int windowWidth = 1280;
    int windowHeight = 720;
    bool help = false;
    bool debug = false;   // the developer panel; never in a normal run
    bool noQuit = false;  // no 退出, as in the browser (whose test compares screens with these)
};

// Reads argv[1..]; false with a message naming the bad option.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);
const char* UsageText();
