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

    // Opened to be read in pieces: any piece, the end short, refused as ReadAll refuses.
    auto reader = source.OpenReader("data/blob.bin");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Size(), bytes.size());
    std::string piece(8, '?');
    EXPECT_EQ(reader->ReadAt(6, piece.data(), piece.size()), 5u);
    EXPECT_EQ(piece.substr(0, 5), bytes.substr(6));
    EXPECT_EQ(reader->ReadAt(1, piece.data(), 3), 3u);
    EXPECT_EQ(piece.substr(0, 3), bytes.substr(1, 3));
    EXPECT_EQ(reader->ReadAt(bytes.size(), piece.data(), 1), 0u);
    EXPECT_FALSE(source.OpenReader("data/none.bin"));
    EXPECT_FALSE(source.OpenReader("data"));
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
