// The data-asset loader on any bytes, as each of the game's data types.
#include <string>

#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& world = fuzz::TheWorld();
    static int serial = 0;
    // A fresh path each time: loaded data assets are cached by path.
    const std::string path = "data/fuzz" + std::to_string(serial++) + ".json";
    world.Serve(path, std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    world.LoadAnyData(path, error);
    world.Forget(path);
    return 0;
}
