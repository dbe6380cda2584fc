#include "platform/sdl/SdlAssetSource.h"

#include <gtest/gtest.h>

#include "platform/sdl/SdlSystem.h"
#include "tests/platform/TestSupport.h"

namespace {

TEST(SdlAssetSourceTest, ReadsWholeFilesByteForByte) {
    platform::SdlSystem sdl;
    testsupport::TempFolder folder;
    const std::string bytes("a\0b\r\n\xff\xfe end", 11);
    folder.Write("data/blob.bin", bytes);
    folder.Write("data/empty.txt", "");
    platform::SdlAssetSource source(folder.Path());

    EXPECT_EQ(source.ReadAll("data/blob.bin"), bytes);
    EXPECT_EQ(source.ReadAll("data/empty.txt"), std::string());
    EXPECT_EQ(source.ReadAll("data/none.bin"), std::nullopt);
    EXPECT_EQ(source.FullPath("data/blob.bin"), folder.Path() + "/data/blob.bin");
}

TEST(SdlAssetSourceTest, ExistsAndListSeeFilesOnly) {
    platform::SdlSystem sdl;
    testsupport::TempFolder folder;
    folder.Write("scenes/B.scene.json", "{}");
    folder.Write("scenes/A.scene.json", "{}");
    folder.Write("scenes/notes.txt", "");
    folder.Write("scenes/Folder.scene.json/inside.txt", "");  // a folder with a scene-like name
    platform::SdlAssetSource source(folder.Path());

    struct Case {
        const char* path;
        bool exists;
    };
    for (Case c : {Case{"scenes/A.scene.json", true}, Case{"scenes/notes.txt", true},
                   Case{"scenes/C.scene.json", false}, Case{"scenes", false},
                   Case{"scenes/Folder.scene.json", false}})
        EXPECT_EQ(source.Exists(c.path), c.exists) << c.path;
    EXPECT_EQ(source.List("scenes", ".scene.json"),
              (std::vector<std::string>{"scenes/A.scene.json", "scenes/B.scene.json"}));
    EXPECT_TRUE(source.List("nothing-here", ".json").empty());
}

}  // namespace
