#pragma once

namespace platform {
class TypeRegistry;
}

// The scene scripts of this folder, for RegisterGameTypes.
void RegisterSceneScriptTypes(platform::TypeRegistry& types);
