/*
 * Turns argv into an Options value in one pass from left to right. Flags without a value are
 * handled first; any other name must appear in the usage text, which serves as the list of known
 * options, and takes the next argument as its value. Values are stored as they are read, so after
 * a failure the options still hold what came before the bad one. A repeated option replaces its
 * earlier value of the same form, while screenshots add up.
 */
#include "app/Options.h"

#include <string_view>

#include "platform/core/NumberText.h"

namespace {

// T is deduced from the variable passed: double for the step, std::uint64_t for frames, int for
// the window size.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    return platform::ParseWholeNumber(text, out);
}

// A mark of a replay starts with a letter or '_'; a frame with a digit.
bool IsMarkName(std::string_view text) {
    return !text.empty() && ((text[0] >= 'a' && text[0] <= 'z') ||
                             (text[0] >= 'A' && text[0] <= 'Z') || text[0] == '_');
}

}  // namespace

const char* UsageText() {
    // ParseOptions searches this text for two spaces, the name and one space. An option with a
    // value must keep that indent and a space after its name here, or it is refused as unknown.
    return "usage: threerooms [options]\n"
           "  --assets DIR          the assets folder\n"
           "  --data-dir DIR        where saves go (default: the platform's data folder)\n"
           "  --scene NAME          first scene to load (default Persistent; the demo is Demo)\n"
           "  --fixed-step S        every frame advances S seconds (deterministic runs)\n"
           "  --replay FILE         feeds the pointer, key and controller events of FILE\n"
           "                        (see app/README.md)\n"
           "  --record FILE         writes this session's pointer, key and controller events\n"
           "                        to FILE\n"
           "  --taps-by-pad FILE    plays the replay's taps by the controller and writes the\n"
           "                        replay so played to FILE\n"
           "  --mix-to FILE         writes the sound to FILE (a WAV) in step with the game's\n"
           "                        clock, instead of playing it\n"
           "  --screenshot N:FILE   saves frame N (or a mark of the replay) as a PNG (repeatable)\n"
           "  --exit-after N        quits after N frames (or the frame of a mark of the replay)\n"
           "  --close-after N       closes the window after N frames or a mark (the game saves "
           "first)\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --debug               developer help: jump to a scene, grant items, pass games,\n"
           "                        show colliders\n"
           "  --no-quit             no 退出 on the menu and no quitting by the back key, as in\n"
           "                        the browser (closing the window still ends the game)\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            // Parsing goes on, so a bad option after --help still fails the call.
            options.help = true;
            continue;
        }
        if (name == "--debug") {
            options.debug = true;
            continue;
        }
        if (name == "--no-quit") {
            options.noQuit = true;
            continue;
        }
        // The usage text lists every option: one that is not there is unknown,
        // also as the last argument, where it would otherwise "need a value".
        const std::string listed = "  " + std::string(name) + " ";
        // The space at the end of the search text keeps "--scen" from matching "--scene". The
        // prefix test is needed as well, since a plain word such as "quits" stands between spaces
        // in the usage text too.
        if (!name.starts_with("--") ||
            std::string_view(UsageText()).find(listed) == std::string_view::npos) {
            error = "unknown option " + std::string(name);
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return false;
        }
        // Taken as it stands, even if it looks like an option: "--replay --debug" names a file
        // "--debug".
        const std::string_view value = argv[++i];
        // Sets the message and returns false, so a branch can report and leave in one statement.
        auto bad = [&](const char* expected) {
            error = std::string(name) + ": expected " + expected + ", got \"" + std::string(value) +
                    "\"";
            return false;
        };
        if (name == "--assets") {
            options.assets = value;
        } else if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--scene") {
            options.scene = value;
        } else if (name == "--replay") {
            options.replay = value;
        } else if (name == "--record") {
            options.record = value;
        } else if (name == "--taps-by-pad") {
            options.tapsByPad = value;
        } else if (name == "--mix-to") {
            options.mixTo = value;
        } else if (name == "--fixed-step") {
            double step = 0;
            // Written as !(step > 0) so that NaN is refused too, which step <= 0 would let
            // through.
            if (!ParseNumber(value, step) || !(step > 0)) return bad("seconds above 0");
            options.fixedStep = step;
        } else if (name == "--exit-after" || name == "--close-after") {
            // A frame, or a mark of the replay.
            const bool exit = name == "--exit-after";
            std::uint64_t frames = 0;
            // "120" goes to the frame field, "intro" to the mark field. Setting one does not clear
            // the other.
            if (IsMarkName(value))
                (exit ? options.exitAtMark : options.closeAtMark) = value;
            else if (!ParseNumber(value, frames))
                return bad("a number of frames or a mark of the replay");
            else
                (exit ? options.exitAfter : options.closeAfter) = frames;
        } else if (name == "--screenshot") {
            // The first colon splits, so the file part may hold more of them: "30:C:/a.png" is
            // frame 30 and file "C:/a.png".
            const auto colon = value.find(':');
            Options::Screenshot shot;
            if (colon == std::string_view::npos || colon + 1 == value.size())
                return bad("FRAME:FILE or MARK:FILE");
            // With a mark, shot.frame stays 0, which cannot be mistaken for a frame number because
            // those start at 1.
            if (IsMarkName(value.substr(0, colon)))
                shot.mark = value.substr(0, colon);
            else if (!ParseNumber(value.substr(0, colon), shot.frame) || shot.frame == 0)
                return bad("FRAME:FILE with FRAME from 1, or MARK:FILE");
            shot.file = value.substr(colon + 1);
            options.screenshots.push_back(std::move(shot));
        } else if (name == "--window") {
            // "1280x720" splits into 1280 and 720. Both are parsed straight into the options, so a
            // failed check can leave them changed.
            const auto x = value.find('x');
            if (x == std::string_view::npos ||
                !ParseNumber(value.substr(0, x), options.windowWidth) ||
                !ParseNumber(value.substr(x + 1), options.windowHeight) ||
                options.windowWidth <= 0 || options.windowHeight <= 0)
                return bad("WIDTHxHEIGHT");
        } else {
            // Reached by a name the usage text lists but no branch above handles.
            error = "unknown option " + std::string(name);
            return false;
        }
    }
    return true;
}
