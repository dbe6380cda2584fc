// Which collider a point hits: the top-most enabled one by draw order.
#include <gtest/gtest.h>

#include "platform/world/BoxCollider2D.h"
#include "tests/platform/PointerRoom.h"

using namespace platform;

namespace {

using Colliders = testsupport::PointerRoom;

TEST_F(Colliders, TheTopMostEnabledColliderByDrawOrderIsHit) {
    EXPECT_EQ(&Physics2D::OverlapPoint({500, 500})->Object(), scene->Find("Front"));
    // This point lies in Back but outside Front, so Back is top-most here although Front covers it
    // at {500, 500}.
    EXPECT_EQ(&Physics2D::OverlapPoint({350, 350})->Object(), scene->Find("Back"));
    EXPECT_EQ(&Physics2D::OverlapPoint({800, 500})->Object(), scene->Find("Later"));
    // A point over no collider gives null, which is why the lines above dereference only where a
    // hit is expected.
    EXPECT_EQ(Physics2D::OverlapPoint({1500, 900}), nullptr);
    std::vector<std::string> all;
    for (BoxCollider2D* box : Physics2D::OverlapPointAll({800, 500}))
        all.push_back(box->Object().Name());
    EXPECT_EQ(all, (std::vector<std::string>{"Later"}));  // "Earlier" is disabled
    // Asking again at {500, 500} shows that the flag is read at the query: Back moves up.
    scene->Find("Front")->GetComponent<BoxCollider2D>()->enabled = false;
    EXPECT_EQ(&Physics2D::OverlapPoint({500, 500})->Object(), scene->Find("Back"));
}

}  // namespace
