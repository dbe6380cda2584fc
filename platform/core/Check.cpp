#include "platform/core/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace platform {

void ProgrammerError(std::string_view message) {
    const std::string line = "Programmer error: " + std::string(message);
    // stderr too, in case the log goes elsewhere (a capture in a test, the device log).
    if (Log::HasSink()) Log::Write(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
