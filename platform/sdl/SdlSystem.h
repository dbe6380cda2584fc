#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

// SDL, SDL_image and SDL_ttf for the life of the program (the mixer is opened
// by SdlMixer). One at a time; everything SDL is gone when it is destroyed.
class SdlSystem {
public:
    SdlSystem();
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    // False when SDL's video could not start; Error() says why.
    bool Ok() const { return ok; }

    // A steady clock in seconds, and a pause of the calling thread.
    static double Seconds();
    static void Sleep(double seconds);
    // Waits until an event is queued (left in the queue) or `seconds` pass;
    // returns the seconds waited. Video drivers that can block on their input
    // do so; those whose events come from other threads (Android, the dummy
    // driver) wake on the first event pushed; any other sleeps one frame at most.
    double WaitForEvent(double seconds);
    const std::string& Error() const { return error; }

#ifdef __EMSCRIPTEN__
    // The browser's frame loop: calls `step` once per animation frame until it
    // returns false. Does not return: the caller's objects stay alive.
    [[noreturn]] static void RunInBrowser(std::function<bool()> step);
#endif

private:
    enum class Waiting { Native, OnPush, FrameSteps };
    static int OnEventPushed(void* self, SDL_Event* event);

    bool ok = false;
    std::string error;
    Waiting waiting = Waiting::FrameSteps;
    SDL_sem* pushed = nullptr;
};

// Sends platform::Log lines to SDL_Log (stderr on desktop, logcat on Android).
void InstallSdlLogSink();

// The per-application writable folder (SDL_GetPrefPath), created if needed.
// Empty, with a logged reason, when the platform gives none: saving is then off.
std::string SdlPersistentDataPath();

// The languages the system (or the browser, from navigator.languages) prefers,
// best first, as "en-US", "zh-CN" or "zh": empty when it says none.
std::vector<std::string> SdlPreferredLanguages();

// Shows the system's hand pointer or its arrow; changes only when asked for another.
void SdlSetHandCursor(bool hand);

}  // namespace platform
