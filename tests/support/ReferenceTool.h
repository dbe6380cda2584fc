#pragma once

// A test that compares with an outside reference tool (a renderer, an encoder)
// skips when the tool is missing on a developer's machine, but fails under CI
// (CI=true), where scripts/setup.sh installs it: a missing tool there means the
// comparison never ran, which must not pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

inline bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

}  // namespace testsupport

// Use at the top of a test body; `present` says whether the tool was found.
#define REQUIRE_REFERENCE_TOOL(present, what)                                       \
    do {                                                                            \
        if (!(present)) {                                                           \
            if (testsupport::UnderCi()) FAIL() << (what) << " is missing under CI"; \
            GTEST_SKIP() << (what) << " is missing: scripts/setup.sh installs it";  \
        }                                                                           \
    } while (false)
