#pragma once

#include <string_view>

namespace platform {

// A mistake in the code (not in data): says what is wrong on stderr and in the
// log, then stops the program. Always on, unlike assert, which release builds drop.
[[noreturn]] void ProgrammerError(std::string_view message);

}  // namespace platform
