#include "platform/sdl/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void StoreFilesInBrowser() {
#ifdef __EMSCRIPTEN__
    // The page's storeFiles queues one more store while one is running.
    EM_ASM({
        if (Module.storeFiles) Module.storeFiles();
    });
#endif
}

}  // namespace platform
