#pragma once

namespace platform {
class TypeRegistry;
}

// The component and data types of this folder, for RegisterGameTypes.
void RegisterFlowTypes(platform::TypeRegistry& types);
