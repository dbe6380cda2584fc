// The picture cache's folder stays under its limit, least recently used out
// first (also across runs), and gives all its room to a save that needs it.
#include "platform/io/DiskCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::uintmax_t FolderBytes(const std::string& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) total += entry.file_size();
    return total;
}

TEST(DiskCache, KeepsUnderItsLimitDroppingTheLeastRecentlyUsed) {
    testsupport::TempFolder root("disk-cache");
    const std::string folder = root.At("cache/pictures");
    platform::DiskCache cache(folder, 1000, 0);
    const std::string block(300, 'x');
    ASSERT_TRUE(cache.Write("a", block));
    ASSERT_TRUE(cache.Write("b", block));
    ASSERT_TRUE(cache.Write("c", block));
    ASSERT_TRUE(cache.Read("a"));  // a is now the most recent: b goes first
    ASSERT_TRUE(cache.Write("d", block));
    EXPECT_FALSE(cache.Read("b"));
    EXPECT_FALSE(fs::exists(folder + "/b"));
    for (const char* kept : {"a", "c", "d"}) EXPECT_EQ(cache.Read(kept), block) << kept;
    EXPECT_EQ(cache.Bytes(), 900u);
    EXPECT_EQ(FolderBytes(folder), 900u);

    // Rewriting a name replaces it; a file larger than the whole limit is not kept.
    ASSERT_TRUE(cache.Write("a", "short"));
    EXPECT_EQ(cache.Read("a"), "short");
    EXPECT_FALSE(cache.Write("huge", std::string(1001, 'y')));
    EXPECT_LE(FolderBytes(folder), 1000u);
}

TEST(DiskCache, ANewRunKeepsTheOrderOfUseAndTrimsToItsLimit) {
    testsupport::TempFolder root("disk-cache");
    const std::string folder = root.At("pictures");
    const std::string block(300, 'x');
    {
        platform::DiskCache first(folder, 10000, 0);
        for (const char* name : {"old", "mid", "new"}) {
            ASSERT_TRUE(first.Write(name, block));
            // File times are the order a later run sees: keep them apart.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(first.Read("old"));
    }
    root.Write("pictures/half.px.tmp", "a write that stopped half-way");
    // A smaller limit (an older, larger cache): only the two most recent stay.
    platform::DiskCache second(folder, 700, 0);
    EXPECT_EQ(second.Bytes(), 600u);
    EXPECT_FALSE(second.Read("mid"));
    EXPECT_TRUE(second.Read("new"));
    EXPECT_TRUE(second.Read("old"));
    EXPECT_FALSE(fs::exists(folder + "/half.px.tmp"));
    EXPECT_EQ(FolderBytes(folder), 600u);
}

TEST(DiskCache, ClearFreesEverythingAndStopsWritingForTheRun) {
    testsupport::TempFolder root("disk-cache");
    const std::string folder = root.At("pictures");
    platform::DiskCache cache(folder, 10000, 0);
    ASSERT_TRUE(cache.Write("a", std::string(400, 'x')));
    ASSERT_TRUE(cache.Write("b", std::string(100, 'x')));
    root.Write("pictures/stray", "not listed by this run");
    EXPECT_EQ(cache.Clear(), 500u);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(cache.WritingOff());
    EXPECT_FALSE(cache.Write("c", "x"));
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(DiskCache, AWriteThatFailsFreesRoomAndIsNotTriedAgain) {
    testsupport::TempFolder root("disk-cache");
    const std::string folder = root.At("pictures");
    platform::DiskCache cache(folder, 10000, 0);
    ASSERT_TRUE(cache.Write("a", std::string(400, 'x')));
    ASSERT_TRUE(cache.Write("b", std::string(400, 'x')));
    // A folder where the file should go: the write cannot be renamed into place.
    fs::create_directories(folder + "/c/inside");
    EXPECT_FALSE(cache.Write("c", "pixels"));
    EXPECT_TRUE(cache.WritingOff());
    EXPECT_LE(cache.Bytes(), 400u);
    EXPECT_FALSE(fs::exists(folder + "/c.tmp"));
    EXPECT_FALSE(cache.Write("d", "pixels"));
}

TEST(DiskCache, NoFolderMeansNothingIsKept) {
    platform::DiskCache cache("", 1000, 0);
    EXPECT_FALSE(cache.Write("a", "x"));
    EXPECT_FALSE(cache.Read("a"));
}

}  // namespace
