#pragma once

namespace platform {

class TypeRegistry;

// Registers every component and data type of the engine layer. The engine
// calls it when it is constructed; each game layer has a list like it.
void RegisterPlatformTypes(TypeRegistry& types);

}  // namespace platform
