#include "game/comfort/TapUse.h"

namespace tapuse {
namespace {

bool& TakenFlag() {
    static bool taken = false;
    return taken;
}

}  // namespace

void Take(const platform::Input& input) {
    // A click on release with the pointer already up leaves no press to take.
    TakenFlag() = input.PointerWentDown() || input.PointerHeld();
}

bool Taken(const platform::Input& input) {
    bool& taken = TakenFlag();
    if (taken && !input.PointerWentDown() && !input.PointerHeld()) taken = false;
    return taken;
}

}  // namespace tapuse
