// The scene-file loader and the data-asset loader on any bytes, with the
// game's own types and the real assets around them. The input is served as
// one file in memory; every other path reads the real assets.
#include <memory>
#include <string>

#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "platform/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::TheWorld();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto scene =
        platform::SceneLoader::Load(world.Engine(), "Fuzz", text, "scenes/Fuzz.scene.json", error);
    return 0;
}
