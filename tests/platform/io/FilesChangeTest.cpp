// Files reports each change that succeeded (the browser stores its in-memory
// folder then), and keeps the previous save as a backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/io/Files.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(FilesChange, EachSucceededChangeIsReportedOnce) {
    testsupport::TempFolder folder("files-change");
    const std::string root = folder.Path();
    platform::Files files;
    int changes = 0;
    files.SetOnChanged([&] { ++changes; });
    std::string error;

    ASSERT_TRUE(files.WriteAtomically(root + "/a.sav", "one", root + "/a.sav.bak", error));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(files.WriteAtomically(root + "/a.sav", "two", root + "/a.sav.bak", error));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(folder.Read("a.sav"), "two");
    EXPECT_EQ(folder.Read("a.sav.bak"), "one");  // the last good save stays beside it

    ASSERT_TRUE(files.Rename(root + "/a.sav", root + "/a.sav.damaged"));
    ASSERT_TRUE(files.Delete(root + "/a.sav.damaged"));
    EXPECT_EQ(changes, 4);

    // Failures change nothing and report nothing.
    EXPECT_FALSE(files.Delete(root + "/missing"));
    EXPECT_FALSE(files.Rename(root + "/missing", root + "/other"));
    EXPECT_FALSE(files.WriteAtomically(root + "/no/such/folder/a.sav", "x", "", error));
    EXPECT_EQ(changes, 4);
}

TEST(FilesChange, AWriteThatFindsTheDiskFullGetsRoomAndOneMoreTry) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    struct Case {
        const char* what;
        std::uintmax_t freed;  // what the room maker gives
        bool written;
    };
    for (const Case c : {Case{"room made", 4096, true}, Case{"nothing to give", 0, false}}) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder("files-space");
        const std::string path = folder.At("a.sav");
        folder.Write("a.sav", "old");
        // The new file is written beside as a.sav.tmp: there, every write finds no space.
        std::filesystem::create_symlink("/dev/full", path + ".tmp");
        platform::Files files;
        int asked = 0;
        files.SetRoomMaker([&] {
            ++asked;
            return c.freed;
        });
        std::string error;
        bool noSpace = false;
        EXPECT_EQ(files.WriteAtomically(path, "new", path + ".bak", error, &noSpace), c.written);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(noSpace, !c.written);
        EXPECT_EQ(folder.Read("a.sav"), c.written ? "new" : "old");
        if (!c.written) {
            EXPECT_NE(error.find("No space left"), std::string::npos) << error;
        }
    }
}

}  // namespace
