#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#endif

#include "platform/core/Log.h"

namespace platform {

SdlSystem::SdlSystem() {
    // A real mouse on a phone must not also arrive as a finger, nor a finger as a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("SDL_Init: ") + SDL_GetError();
        return;
    }
    // With no display SDL falls back to a window nobody sees, and the game
    // would run on for ever. Only a run that asked for that (tests) gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        error =
            "No display to show the game on. Start it from a desktop session, or under "
            "xvfb-run; SDL_VIDEODRIVER=dummy runs it without a window on purpose.";
        SDL_Quit();
        return;
    }
    // SVG needs no IMG_Init flag; PNG is loaded on first use either way.
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) Log::Write(std::string("TTF_Init failed, no text: ") + TTF_GetError());
    ok = true;
}

SdlSystem::~SdlSystem() {
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

double SdlSystem::Seconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SdlSystem::Sleep(double seconds) {
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

double SdlSystem::WaitForEvent(double seconds) {
    if (seconds <= 0) return 0;
    const double start = Seconds();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
    return Seconds() - start;
}

#ifdef __EMSCRIPTEN__
namespace {
std::function<bool()> browserStep;
int browserFrames = 0;

void BrowserFrame() {
    // The page (and its tests) can see how many frames the game has run.
    EM_ASM({ Module.framesRun = $0; }, ++browserFrames);
    if (!browserStep()) {
        emscripten_cancel_main_loop();
        browserStep = {};
    }
}
}  // namespace

void SdlSystem::RunInBrowser(std::function<bool()> step) {
    browserStep = std::move(step);
    // 0 frames a second: the browser's own animation frames pace the loop.
    emscripten_set_main_loop(BrowserFrame, 0, 1);
    std::abort();  // not reached: the call above never returns
}
#endif

void InstallSdlLogSink() {
    Log::SetSink([](std::string_view line) {
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, "%.*s",
                       static_cast<int>(line.size()), line.data());
    });
}

std::string SdlPersistentDataPath() {
    char* path = SDL_GetPrefPath("ThreeRooms", "ThreeRooms");
    if (!path) {
        Log::Write(std::string("no data folder, saving is off: ") + SDL_GetError());
        return {};
    }
    std::string result(path);
    SDL_free(path);
    // Without the trailing separator, like a folder given on the command line.
    while (result.size() > 1 && (result.back() == '/' || result.back() == '\\')) result.pop_back();
    return result;
}

}  // namespace platform
