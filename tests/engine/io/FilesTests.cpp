/*
 * Runs Files against real files and folders, with a fresh temporary directory for each test.
 * Outcomes are checked through the returned values, the optional error text and what is on disk
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

TEST(Files, WritesAndReadsWholeFilesCreatingMissingFolders) {
    testsupport::TempDirectory dir;
    const std::string path = dir / "a/b/notes.txt";
    // The explicit length of 34 keeps the embedded zero byte and what follows; built from the
    // literal alone, the string would end after "line two".
    std::string text("line one\nline two\0with a zero byte", 34);
    ASSERT_TRUE(Files::Write(path, text));
    EXPECT_EQ(Files::Read(path), text);
    ASSERT_TRUE(Files::Write(path, "shorter"));  // overwrites, does not keep the old tail
    EXPECT_EQ(Files::Read(path), "shorter");
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_TRUE(Files::Exists(dir / "a"));
}

TEST(Files, SaysWhyAFileCannotBeRead) {
    testsupport::TempDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // no writer: reading it would wait forever
    ASSERT_TRUE(Files::Write(dir / "eleven.txt", "eleven byte"));
    struct Case {
        std::string path;
        std::size_t maxBytes;
        const char* reason;
    };
    // /dev/zero never ends, so it has to be refused for its kind and not after reading up to the
    // limit.
    const std::vector<Case> cases = {
        {dir / "missing.json", Files::kMaxReadBytes, "No such file or directory"},
        {dir.Path(), Files::kMaxReadBytes, "Is a directory"},
        {dir / "pipe", Files::kMaxReadBytes, "not a regular file"},
        {"/dev/zero", Files::kMaxReadBytes, "not a regular file"},
        {dir / "eleven.txt", 10, "larger than 10 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Files::Read(c.path, &error, c.maxBytes), std::nullopt) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    // The limit is inclusive: the eleven bytes pass with 11 and are refused with 10. A null error
    // pointer is allowed.
    EXPECT_EQ(Files::Read(dir / "eleven.txt", nullptr, 11), "eleven byte");
    EXPECT_FALSE(Files::Exists(dir / "missing.json"));
}

TEST(Files, WriteFailsWhereAFileBlocksTheFolder) {
    testsupport::TempDirectory dir;
    ASSERT_TRUE(Files::Write(dir / "plain", "x"));
    std::string error;
    // A plain file stands where the folder would have to be, so the folder cannot be made; the
    // test asks for some reason without fixing its wording.
    EXPECT_FALSE(Files::Write(dir / "plain/inside.txt", "y", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files::Read(dir / "plain"), "x");
}

TEST(Files, ListsAFolderWithTheKindOfEachEntry) {
    testsupport::TempDirectory dir;
    ASSERT_TRUE(Files::Write(dir / "one.json", "1"));
    ASSERT_TRUE(Files::Write(dir / "sub/two.json", "2"));
    std::vector<DirectoryEntry> entries = Files::List(dir.Path());
    // Sorted by name, so the checks below do not depend on the order List gives.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "one.json");
    EXPECT_EQ(entries[0].path, dir / "one.json");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_EQ(entries[1].name, "sub");
    EXPECT_TRUE(entries[1].isDirectory);
    // A plain file and a missing folder both give an empty list, so an empty result alone does not
    // show that a folder exists.
    EXPECT_TRUE(Files::List(dir / "one.json").empty());
    EXPECT_TRUE(Files::List(dir / "nowhere").empty());
}

TEST(Files, RenameReplacesTheTarget) {
    testsupport::TempDirectory dir;
    ASSERT_TRUE(Files::Write(dir / "new", "new"));
    ASSERT_TRUE(Files::Write(dir / "old", "old"));
    ASSERT_TRUE(Files::Rename(dir / "new", dir / "old"));
    EXPECT_EQ(Files::Read(dir / "old"), "new");
    EXPECT_FALSE(Files::Exists(dir / "new"));
    std::string error;
    // The first rename used up the source, so repeating it fails for want of one.
    EXPECT_FALSE(Files::Rename(dir / "new", dir / "old", &error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
