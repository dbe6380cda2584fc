#pragma once

namespace platform {
class TypeRegistry;
}

// The component and data types of this folder, for RegisterGameTypes.
void RegisterCoreTypes(platform::TypeRegistry& types);
