// The frame's draw list: the world by sorting order, then the UI with its groups' alpha.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/platform/PointerRoom.h"

using namespace platform;

namespace {

using DrawOrder = testsupport::PointerRoom;

TEST_F(DrawOrder, DrawingIsWorldBySortingOrderThenUiWithGroupAlpha) {
    DrawList list = GetEngine().BuildDrawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].destination, (Rect{495, 495, 10, 10}));  // Back, order 0
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Sprite);
    EXPECT_EQ(list[1].kind, DrawCommand::Kind::Sprite);      // Front, order 5
    EXPECT_EQ(list[2].kind, DrawCommand::Kind::FilledRect);  // Button image
    EXPECT_FLOAT_EQ(list[2].color.a, 0.5f);
    EXPECT_EQ(list[3].destination, (Rect{0, 0, 1920, 1080}));  // Panel under the group
    EXPECT_FLOAT_EQ(list[3].color.a, 0.5f);
}

}  // namespace
