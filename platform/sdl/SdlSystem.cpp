#include "platform/sdl/SdlSystem.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>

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
#ifdef __GLIBC__
    // Pictures come and go in screen-sized buffers. By default the C library
    // raises its threshold for mapping a block of its own after the first such
    // buffer is freed, and the later ones are carved from the heap, where the
    // holes they leave stay resident: a fixed threshold gives each back whole.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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
    const std::string name = driver ? driver : "";
    if (name == "x11" || name == "wayland" || name == "windows" || name == "cocoa") {
        waiting = Waiting::Native;
    } else if (name == "Android" || name == "dummy" || name == "offscreen") {
        pushed = SDL_CreateSemaphore(0);
        if (pushed) {
            waiting = Waiting::OnPush;
            SDL_AddEventWatch(&SdlSystem::OnEventPushed, this);
        }
    }
}

int SdlSystem::OnEventPushed(void* self, SDL_Event*) {
    SDL_SemPost(static_cast<SdlSystem*>(self)->pushed);
    return 0;
}

SdlSystem::~SdlSystem() {
    if (pushed) {
        SDL_DelEventWatch(&SdlSystem::OnEventPushed, this);
        SDL_DestroySemaphore(pushed);
    }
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
    const auto ms = static_cast<Sint32>(seconds * 1000);
    auto queued = [] {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    };
    switch (waiting) {
        case Waiting::Native:
            SDL_WaitEventTimeout(nullptr, ms);
            break;
        case Waiting::OnPush:
            // Posts of events already handled are dropped, then the queue is looked at
            // again, so an event pushed in between is neither lost nor waited past.
            while (SDL_SemTryWait(pushed) == 0) {
            }
            if (!queued()) SDL_SemWaitTimeout(pushed, static_cast<Uint32>(ms));
            break;
        case Waiting::FrameSteps:
            Sleep(std::min(seconds, 1.0 / 60));
            break;
    }
    return Seconds() - start;
}

#ifdef __EMSCRIPTEN__
namespace {
std::function<bool()> browserStep;
int browserFrames = 0;

void BrowserFrame() {
    // A test that steps the game with a fixed step may ask for frames as fast as
    // they run instead of at the screen's 60 a second (Module.framesUnpaced).
    if (browserFrames == 0 && EM_ASM_INT({ return Module.framesUnpaced ? 1 : 0; }))
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // A test can hold the game to touch it at an exact frame: while the page's
    // Module.framesAllowed is set, no more frames run than it allows.
    // (Unset, it is undefined, and no frame count is at or past it.)
    if (EM_ASM_INT({ return $0 >= Module.framesAllowed; }, browserFrames)) return;
    // The page (and its tests) can see how many frames the game has run.
    EM_ASM({ Module.framesRun = $0; }, ++browserFrames);
    const bool goOn = browserStep();
    // The page takes its loading screen away once the game's first frame is there.
    if (browserFrames == 1)
        EM_ASM({
            if (Module.firstFrameShown) Module.firstFrameShown();
        });
    if (!goOn) {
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

std::vector<std::string> SdlPreferredLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return languages;
    for (const SDL_Locale* l = locales; l->language; ++l)
        languages.push_back(std::string(l->language) +
                            (l->country ? std::string("-") + l->country : std::string()));
    SDL_free(locales);
    return languages;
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

void SdlSetHandCursor(bool hand) {
    static int shown = -1;
    if (shown == static_cast<int>(hand)) return;
    static SDL_Cursor* cursors[2] = {nullptr, nullptr};
    SDL_Cursor*& cursor = cursors[hand ? 1 : 0];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
    shown = static_cast<int>(hand);
}

}  // namespace platform
