// The pointer's window pixels and the reference screen, both ways.
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "tests/platform/PointerRoom.h"

using namespace platform;

namespace {

using ScreenMapping = testsupport::PointerRoom;

TEST_F(ScreenMapping, LetterboxMapsWindowPixelsToTheReferenceScreen) {
    Input& input = GetEngine().GetInput();
    input.SetWindowSize(1280, 1024);  // 4:3-ish: bars above and below
    EXPECT_EQ(input.ScreenToReference({640, 512}), (Vector2{960, 540}));
    Vector2 corner = input.ReferenceToScreen({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, (1024 - 1080 * (1280 / 1920.0f)) / 2);
}

}  // namespace
