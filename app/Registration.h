#pragma once

namespace platform {
class TypeRegistry;
}

// Every type a scene file may name beyond the engine's own (which the engine
// registers itself): the game's list, then the app's demo types.
void RegisterAllTypes(platform::TypeRegistry& types);
