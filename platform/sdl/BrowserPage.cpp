/*
 * Carries calls between the game and the page's JavaScript: outgoing calls go to hooks on Module,
 * each tested first so a page lacking one is left alone, and the page's exported call runs the
 * stored handler.
 */
#include "platform/sdl/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {
std::function<void()> onLeaving;
}  // namespace

void StoreFilesInBrowser() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.storeFiles) Module.storeFiles();
    });
#endif
}

void SetOnPageLeaving(std::function<void()> leaving) {
    onLeaving = std::move(leaving);
}

bool AssetArrivingInBrowser(std::string_view path) {
#ifdef __EMSCRIPTEN__
    // A string_view need not end in a zero byte, which UTF8ToString looks for, so the path is
    // copied.
    const std::string name(path);
    return EM_ASM_INT(
               { return Module.assetArriving && Module.assetArriving(UTF8ToString($0)) ? 1 : 0; },
               name.c_str()) != 0;
#else
    (void)path;
    return false;
#endif
}

void ShowStartFailureInBrowser() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.startFailed) Module.startFailed();
    });
#endif
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
// Called by the page on `visibilitychange` to hidden and on `pagehide`.
extern "C" EMSCRIPTEN_KEEPALIVE void threerooms_page_leaving() {
    // The page may call before a handler is set, and an empty std::function must not be called.
    if (platform::onLeaving) platform::onLeaving();
}
#endif
