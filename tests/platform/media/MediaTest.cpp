#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/TypeBuilder.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/platform/TestSupport.h"

using namespace platform;

namespace {

// A data file selects this type by its "type" entry and fills the fields named in Describe.
struct Catalogue : DataAsset {
    static void Describe(TypeBuilder<Catalogue>& t) {
        t.Field("names", &Catalogue::names);
        t.Field("icon", &Catalogue::icon);
    }
    std::vector<std::string> names;
    SpriteRef icon;
};

struct User : Component {
    static void Describe(TypeBuilder<User>& t) { t.Field("catalogue", &User::catalogue); }
    // Const and shared: components that name the same file point to one object, so none of them
    // may change it.
    std::shared_ptr<const Catalogue> catalogue;
};

class Media : public ::testing::Test, public testsupport::Fixture {
protected:
    void SetUp() override {
        // These four bytes are no playable sound; the test that uses the file looks at the
        // recorded audio calls instead.
        assets.Write("Music/SE/beep.wav", "RIFF");
        assets.Write("images/f1.svg", "<svg width='8' height='8'/>");
        assets.Write("images/f2.svg", "<svg width='8' height='8'/>");
        // Opened as binary so that no platform translates line endings inside the video data.
        std::ifstream tiny(std::string(TEST_DATA_DIR) + "/video/tiny.ogv", std::ios::binary);
        std::ostringstream bytes;
        bytes << tiny.rdbuf();
        assets.Write("video/tiny.ogv", bytes.str());
        Start();
        // Must come before a test loads a scene or data file that names these types, since an
        // unknown type name is an error.
        REGISTER_TYPE(GetEngine().Types(), Catalogue);
        REGISTER_TYPE(GetEngine().Types(), User);
    }
};

TEST_F(Media, ClipsAreFoundByResourcePathOrNotAtAll) {
    // The path carries no extension: the lookup finds the .wav here, and an .ogg in a later test.
    auto clip = GetEngine().GetAssets().LoadClip("Music/SE/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->file, "Music/SE/beep.wav");
    EXPECT_EQ(clip, GetEngine().GetAssets().LoadClip("Music/SE/beep"));
    // A missing clip gives null, unlike a missing picture, which gives a placeholder.
    EXPECT_FALSE(GetEngine().GetAssets().LoadClip("Music/SE/none"));

    auto& source = GetEngine().CreateScene("S").AddRoot("Speaker").AddComponent<AudioSource>();
    source.volume = 0.5f;
    source.SetClip(clip);
    source.Play();
    // The volume given here is multiplied by the source's own: 1.0 * 0.5 is recorded as 0.5.
    source.PlayOneShot(clip, 1.0f);
    source.Stop();
    const auto& calls = game->Audio().Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].substr(0, 5), "play ");
    // A source plays its clip once unless its data says it loops.
    EXPECT_NE(calls[0].find("Music/SE/beep loop=0 volume=0.5"), std::string::npos);
    EXPECT_EQ(calls[1], "oneshot Music/SE/beep volume=0.5");
    EXPECT_EQ(calls[2].substr(0, 5), "stop ");
}

TEST_F(Media, TheVideoStubKnowsTheFrameCountFirstAndAdvancesAtTheClipRate) {
    assets.Write("scenes/V.scene.json", R"({ "objects": [ { "name": "Screen", "components": [
        { "type": "VideoPlayer", "clip": "video/tiny.ogv" } ] } ] })");
    Scene* scene = GetEngine().LoadSceneNow("V");
    ASSERT_NE(scene, nullptr);
    auto* player = scene->Find("Screen")->GetComponent<VideoPlayer>();
    EXPECT_EQ(player->FrameCount(), 10);
    // -1 means that no frame has been shown yet, although the frame count is already known.
    EXPECT_EQ(player->Frame(), -1);
    // 0.55 s at 10 fps is 5.5 frames, which is frame 5 counted from 0. Stopping in the middle of a
    // frame keeps the result clear of rounding at a frame boundary. Nothing called Play: the
    // player starts by itself.
    game->RunFor(0.55);  // 10 fps
    EXPECT_EQ(player->Frame(), 5);
    game->RunFor(1.0);
    // 1.55 s would be frame 15, but the clip has 10 frames, so it stays on the last one, 9.
    EXPECT_EQ(player->Frame(), 9);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Media, AClipHiddenWithItsPictureIsGivenBackStaysEndedAndOpensAgainToPlay) {
    assets.Write("scenes/V.scene.json", R"({ "objects": [ { "name": "Screen", "components": [
        { "type": "Image" }, { "type": "VideoPlayer", "clip": "video/tiny.ogv", "target": "Screen" } ] },
      { "name": "Elsewhere", "components": [
        { "type": "Image" }, { "type": "VideoPlayer", "clip": "video/tiny.ogv", "target": "Screen" } ] } ] })");
    Scene* scene = GetEngine().LoadSceneNow("V");
    ASSERT_NE(scene, nullptr);
    SceneObject* screen = scene->Find("Screen");
    auto* player = screen->GetComponent<VideoPlayer>();
    game->RunFor(1.5);  // 10 fps: ended on its last frame
    ASSERT_EQ(player->Frame(), 9);
    // Counts openings so far, one for each player, and does not fall when a clip is given back;
    // that is why a reopening shows as 3 below.
    EXPECT_EQ(game->Video()->Opened(), 2);
    // A player whose picture still shows keeps its clip; hiding the picture gives both back.
    scene->Find("Elsewhere")->SetActive(false);
    screen->SetActive(false);
    EXPECT_EQ(player->Frame(), 9) << "given back, the clip still reads as ended";
    EXPECT_EQ(player->FrameCount(), 10);
    // The image must drop the texture together with the clip, or it would go on naming a picture
    // that is no longer there.
    EXPECT_EQ(screen->GetComponent<Image>()->textureId, 0u);

    screen->SetActive(true);
    player->Play();
    EXPECT_EQ(game->Video()->Opened(), 3) << "the hidden one opens again";
    // Playing again starts from the beginning, not from the remembered frame 9.
    EXPECT_EQ(player->Frame(), -1);
    SceneObject* elsewhere = scene->Find("Elsewhere");
    elsewhere->SetActive(true);
    elsewhere->GetComponent<VideoPlayer>()->Play();
    EXPECT_EQ(game->Video()->Opened(), 3) << "the one whose picture showed kept its clip";
    game->RunFor(0.55);
    EXPECT_EQ(player->Frame(), 5);
}

TEST_F(Media, AClipStillOnItsWayIsWaitedForAndPlaysOnceItIsIn) {
    // The callback captures this by reference, so setting it further down changes the answer for
    // both paths at once.
    bool in = false;
    game->SetArriving([&](std::string_view path) {
        return !in && (path == "video/later.ogv" || path == "Music/BGM/later.ogg");
    });
    // Music on its way is a clip already, played as its file comes; other files are missing.
    auto music = GetEngine().GetAssets().LoadClip("Music/BGM/later");
    // No file was written for this clip; the callback's answer for the .ogg path is enough to get
    // one.
    ASSERT_TRUE(music);
    EXPECT_EQ(music->file, "Music/BGM/later.ogg");
    EXPECT_FALSE(GetEngine().GetAssets().LoadClip("Music/BGM/none"));

    assets.Write("scenes/V.scene.json", R"({ "objects": [
        { "name": "Waits", "components": [ { "type": "VideoPlayer", "clip": "video/later.ogv" } ] },
        { "name": "Skipped", "components": [ { "type": "VideoPlayer", "clip": "video/later.ogv" } ] } ] })");
    Scene* scene = GetEngine().LoadSceneNow("V");
    ASSERT_NE(scene, nullptr);
    auto* waits = scene->Find("Waits")->GetComponent<VideoPlayer>();
    auto* skipped = scene->Find("Skipped")->GetComponent<VideoPlayer>();
    // Twice the length of the clip, yet the frame stays at -1: time spent waiting is not playing
    // time.
    game->RunFor(2.0);
    EXPECT_TRUE(waits->Waiting());
    EXPECT_TRUE(waits->IsPlaying()) << "asked to play, it plays once it is in";
    EXPECT_EQ(waits->Frame(), -1);
    // Skipped before it came, it has ended as a clip that is not there.
    skipped->SkipToEnd();
    EXPECT_FALSE(skipped->Waiting());
    EXPECT_FALSE(skipped->IsPlaying());

    std::ifstream tiny(std::string(TEST_DATA_DIR) + "/video/tiny.ogv", std::ios::binary);
    std::ostringstream bytes;
    bytes << tiny.rdbuf();
    assets.Write("video/later.ogv", bytes.str());
    in = true;
    game->RunFor(0.55);  // 10 fps, from the frame it came in
    EXPECT_FALSE(waits->Waiting());
    EXPECT_EQ(waits->FrameCount(), 10);
    // The 2 s of waiting do not count: 0.55 s after the arrival the clip is at frame 5, as if it
    // had just been started.
    EXPECT_EQ(waits->Frame(), 5);
    game->RunFor(1.0);
    EXPECT_EQ(waits->Frame(), 9);
    EXPECT_FALSE(waits->IsPlaying());
    EXPECT_EQ(skipped->Frame(), -1) << "a skipped clip stays ended when its file comes";
    EXPECT_FALSE(skipped->IsPlaying());
}

TEST_F(Media, DataAssetsAreLoadedOnceSharedAndChecked) {
    assets.Write("data/cat.json",
                 R"({ "type": "Catalogue", "names": ["a"], "icon": "images/f1.svg" })");
    assets.Write("data/typo.json", R"({ "type": "Catalogue", "nmes": [] })");
    assets.Write("scenes/D.scene.json", R"({ "objects": [
        { "name": "A", "components": [ { "type": "User", "catalogue": "data/cat.json" } ] },
        { "name": "B", "components": [ { "type": "User", "catalogue": "data/cat.json" } ] } ] })");
    Scene* scene = GetEngine().LoadSceneNow("D");
    ASSERT_NE(scene, nullptr);
    auto a = scene->Find("A")->GetComponent<User>()->catalogue;
    // Compares the pointers, so equal contents in two separate copies would not pass.
    EXPECT_EQ(a, scene->Find("B")->GetComponent<User>()->catalogue);
    EXPECT_EQ(a->names, (std::vector<std::string>{"a"}));

    std::string error;
    // One misspelt key rejects the whole asset: the result is null, not an object with its other
    // fields filled.
    EXPECT_FALSE(GetEngine().GetAssets().LoadData<Catalogue>("data/typo.json", error));
    EXPECT_EQ(error, "data/typo.json: Catalogue.nmes: unknown field");
    // The same string is used again, so the check below also shows that the earlier message was
    // replaced.
    EXPECT_FALSE(GetEngine().GetAssets().LoadData<Catalogue>("data/none.json", error));
    EXPECT_EQ(error, "data/none.json: missing data asset");
}

TEST_F(Media, AnimatorTriggersPlayFramesAndHoldTheLast) {
    assets.Write("scenes/A.scene.json", R"({ "objects": [ { "name": "Bottle", "components": [
        { "type": "SpriteRenderer", "sprite": "images/f1.svg" },
        { "type": "Animator", "clips": [ { "trigger": "Glow", "frameRate": 10,
            "frames": ["images/f1.svg", "images/f2.svg"] } ] } ] } ] })");
    Scene* scene = GetEngine().LoadSceneNow("A");
    ASSERT_NE(scene, nullptr);
    auto* renderer = scene->Find("Bottle")->GetComponent<SpriteRenderer>();
    auto f2 = GetEngine().GetAssets().LoadSprite("images/f2.svg");
    game->Step();
    scene->Find("Bottle")->GetComponent<Animator>()->SetTrigger("Glow");
    // Two frames at 10 fps last 0.2 s, so this check and the one after it both fall after the
    // clip's end.
    game->RunFor(0.5);
    // Comparing with a separately loaded sprite works because a path gives one shared sprite.
    EXPECT_EQ(renderer->sprite, f2);
    game->RunFor(1.0);
    EXPECT_EQ(renderer->sprite, f2);
}

}  // namespace

namespace {

TEST(PictureSize, ComesFromTheSvgRootOrThePngHeader) {
    struct Case {
        const char* path;
        // A std::string with an explicit length of 24 for the PNG cases: they contain zero bytes,
        // at which construction from a plain literal would stop. Among the SVG cases, stroke-width
        // must not be taken for width, and a width of "100%" is no size, so the viewBox supplies
        // 40 by 20. One unusable side is enough to give no size: 1e400 is beyond a double, even
        // with a height of 5.
        std::string bytes;
        std::optional<Vector2> size;
    } cases[] = {
        {"a.svg", R"(<?xml version="1.0"?><svg xmlns="x" width="128" height="64">)",
         Vector2{128, 64}},
        {"b.svg", "<svg viewBox='0 0 1920 1080' stroke-width='3'>", Vector2{1920, 1080}},
        {"c.svg", "<svg viewBox=\"0,0,40,20\" width=\"100%\">", Vector2{40, 20}},
        {"d.svg", "<svg stroke-width=\"5\">", std::nullopt},
        {"e.svg", "not a picture", std::nullopt},
        {"f.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0\0\0\0\x20", 24),
         Vector2{256, 32}},
        // Sizes no picture can have: none, infinite, beyond PNG's limit.
        {"g.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\0\0\0\0\x20", 24), std::nullopt},
        {"h.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xff\xff\xff\0\0\0\x20", 24),
         std::nullopt},
        {"i.svg", "<svg width=\"1e400\" height=\"5\">", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadPictureSize(c.path, c.bytes), c.size) << c.path;
}

}  // namespace
