#pragma once

namespace platform {
class TypeRegistry;
}

// The dialogue classes, their speaker names and the dialogue test bench.
void RegisterStoryTypes(platform::TypeRegistry& types);
