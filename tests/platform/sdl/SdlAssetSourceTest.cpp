/*
 * Checks that files come back exactly as they lie on disk by three routes: read whole, read in
 * pieces through a reader, and read as an SDL stream wrapped around such a reader. Each test
 * writes its own files into a temporary folder, points the source at it and compares the results
 * with the bytes it wrote. A missing file is an ordinary outcome, an empty optional or a null
 * reader, and a folder is never accepted as a file.
 */
#include "platform/sdl/SdlAssetSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlSystem.h"
#include "tests/platform/TestSupport.h"

namespace {

TEST(SdlAssetSourceTest, ReadsWholeFilesByteForByte) {
    platform::SdlSystem sdl;
    testsupport::TempFolder folder;
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // string would end after the first letter.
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
    // Only five of the eleven bytes lie past offset 6, so the eight asked for are cut to 5; the
    // returned count tells how much of the buffer was filled.
    EXPECT_EQ(reader->ReadAt(6, piece.data(), piece.size()), 5u);
    EXPECT_EQ(piece.substr(0, 5), bytes.substr(6));
    EXPECT_EQ(reader->ReadAt(1, piece.data(), 3), 3u);
    EXPECT_EQ(piece.substr(0, 3), bytes.substr(1, 3));
    EXPECT_EQ(reader->ReadAt(bytes.size(), piece.data(), 1), 0u);
    EXPECT_FALSE(source.OpenReader("data/none.bin"));
    EXPECT_FALSE(source.OpenReader("data"));
}

// A file streamed through SDL as a decoder reads it: a byte at a time, in
// large pieces, seeking back and from the end, and past the end short.
TEST(SdlAssetSourceTest, AReaderStreamReadsTheFileAsItIsAsked) {
    platform::SdlSystem sdl;
    testsupport::TempFolder folder;
    std::string bytes(20000, '\0');
    // i * 7 alone repeats every 256 bytes. The second term shifts each repeat, so byte 0 is 0 but
    // byte 256 is 1, and a read from the wrong block is noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    folder.Write("music/track.ogg", bytes);
    platform::SdlAssetSource source(folder.Path());
    EXPECT_EQ(platform::ReaderStream(nullptr), nullptr);
    SDL_RWops* stream = platform::ReaderStream(source.OpenReader("music/track.ogg"));
    ASSERT_TRUE(stream);
    EXPECT_EQ(SDL_RWsize(stream), 20000);
    std::string got(10000, '?');
    for (std::size_t i = 0; i < 10000; ++i) ASSERT_EQ(SDL_RWread(stream, &got[i], 1, 1), 1u) << i;
    EXPECT_EQ(got, bytes.substr(0, 10000));
    got.assign(9000, '?');
    // SDL counts whole objects, not bytes: one object of 9000 returns 1 and moves the stream from
    // 10000 to 19000, so the seek back by 6000 lands on 13000.
    EXPECT_EQ(SDL_RWread(stream, got.data(), 9000, 1), 1u);
    EXPECT_EQ(got, bytes.substr(10000, 9000));
    EXPECT_EQ(SDL_RWseek(stream, -6000, RW_SEEK_CUR), 13000);
    EXPECT_EQ(SDL_RWread(stream, got.data(), 1, 3), 3u);
    EXPECT_EQ(got.substr(0, 3), bytes.substr(13000, 3));
    EXPECT_EQ(SDL_RWseek(stream, -100, RW_SEEK_END), 19900);
    EXPECT_EQ(SDL_RWread(stream, got.data(), 1, 300), 100u);
    EXPECT_EQ(got.substr(0, 100), bytes.substr(19900));
    EXPECT_EQ(SDL_RWread(stream, got.data(), 1, 1), 0u);
    EXPECT_EQ(SDL_RWseek(stream, 5, RW_SEEK_SET), 5);
    EXPECT_EQ(SDL_RWread(stream, got.data(), 2, 2), 2u);
    EXPECT_EQ(got.substr(0, 4), bytes.substr(5, 4));
    EXPECT_LT(SDL_RWseek(stream, -10, RW_SEEK_SET), 0);
    EXPECT_EQ(SDL_RWtell(stream), 9) << "a refused seek leaves the stream where it was";
    EXPECT_EQ(SDL_RWwrite(stream, "x", 1, 1), 0u);
    EXPECT_EQ(SDL_RWclose(stream), 0);
}

TEST(SdlAssetSourceTest, ExistsAndListSeeFilesOnly) {
    platform::SdlSystem sdl;
    testsupport::TempFolder folder;
    // B is written before A, so the sorted result expected below cannot come from the order of
    // writing.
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
