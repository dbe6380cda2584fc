#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/comfort/VideoSkip.h"
#include "platform/core/Scene.h"
#include "platform/media/VideoPlayer.h"
#include "tests/game/inventory/InventoryFixture.h"

namespace {

// The opening's shape: a 1 s clip (10 frames) whose end shows the talk, and the skip button.
struct SkipGame : invtest::Game {
    SkipGame() {
        std::ifstream tiny(std::string(TEST_DATA_DIR) + "/video/tiny.ogv", std::ios::binary);
        std::ostringstream bytes;
        bytes << tiny.rdbuf();
        assets.Write("video/tiny.ogv", bytes.str());
        Rooms(R"({ "name": "Video", "components": [
                { "type": "VideoPlayer", "clip": "video/tiny.ogv" },
                { "type": "S0_logicVideo", "vp": "Video", "videoholder": "Video", "talkholder": "Talk" } ] },
              { "name": "Talk" },
              { "name": "Skipper", "components": [
                  { "type": "Canvas", "sortOrder": 95 },
                  { "type": "VideoSkip", "skipButton": "Skipper/SkipButton", "showSeconds": 3 } ],
                "children": [ { "name": "SkipButton", "active": false, "position": [1780, 70], "components": [
                  { "type": "UiRect", "size": [200, 80] },
                  { "type": "Button", "onClick": [
                      { "object": "Skipper", "component": "VideoSkip", "method": "Skip" } ] } ] } ] })",
              "");
    }
    platform::SceneObject& InRoom(const std::string& path) {
        return *Engine().GetScene("Bedroom")->Find(path);
    }
};

TEST(VideoSkipTest, ATapOffersSkipAndSkippingShowsTheLastFrameSoTheScriptFiresOnce) {
    SkipGame g;
    g.StartInBedroom();
    auto& video = *g.InRoom("Video").GetComponent<platform::VideoPlayer>();
    platform::SceneObject& button = g.InRoom("Skipper/SkipButton");
    ASSERT_TRUE(video.IsPlaying());
    EXPECT_FALSE(button.ActiveSelf());
    g.game->Tap({960, 540});
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FALSE(g.InRoom("Talk").ActiveSelf());
    g.game->Tap({1780, 70});  // 跳过
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_EQ(g.quiet.Count("视频播放完毕"), 1u);
    EXPECT_EQ(video.Frame() + 1, video.FrameCount());
    EXPECT_TRUE(g.InRoom("Talk").ActiveSelf());
    EXPECT_FALSE(g.InRoom("Video").ActiveSelf());
    g.game->RunFor(2.0);
    EXPECT_EQ(g.quiet.Count("视频播放完毕"), 1u);
}

TEST(VideoSkipTest, TheOfferGoesAfterItsTimeAndNoTapOffersItWithoutAVideo) {
    SkipGame g;
    g.StartInBedroom();
    platform::SceneObject& button = g.InRoom("Skipper/SkipButton");
    g.game->RunFor(0.2);
    g.game->Tap({960, 540});
    ASSERT_TRUE(button.ActiveSelf());
    g.game->RunFor(0.5);
    EXPECT_TRUE(button.ActiveSelf());
    g.game->RunFor(1.0);  // the clip ended by itself: nothing left to skip
    EXPECT_FALSE(button.ActiveSelf());
    g.game->Tap({960, 540});
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_EQ(g.quiet.Count("视频播放完毕"), 1u);
}

}  // namespace
