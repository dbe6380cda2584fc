#pragma once

namespace platform {
class TypeRegistry;
}

// Registers every component and data type of the game, one explicit list, so
// scene files can name them.
void RegisterGameTypes(platform::TypeRegistry& types);
