/*
 * Checks that Replace either puts the whole new text at the path or leaves what stood there, with
 * no stray file beside it. One failure is provoked by a subclass whose write stops halfway, the
 * other by a folder sitting at the target path. Listing the directory afterwards shows whether a
 * temporary file was left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/AtomicFileWriter.h"
#include "engine/io/Files.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

// Writes the first half of the text, then reports the device full: a save cut off midway.
class FailsHalfway : public AtomicFileWriter {
protected:
    bool WriteAll(int fd, std::string_view bytes, std::string& error) override {
        // Really writes half of the bytes and ignores the outcome, so Replace has a partly written
        // file on its hands when it is told of the failure.
        AtomicFileWriter::WriteAll(fd, bytes.substr(0, bytes.size() / 2), error);
        error = "No space left on device";
        return false;
    }
};

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& entry : Files::List(folder)) names.push_back(entry.name);
    return names;
}

TEST(AtomicFileWriter, CreatesAndReplacesLeavingNoTemporaryFile) {
    testsupport::TempDirectory dir;
    AtomicFileWriter writer;
    // The data folder does not exist yet, so the first Replace has to create it.
    const std::string path = dir / "data/save.json";
    ASSERT_TRUE(writer.Replace(path, R"({"a":1})"));
    ASSERT_TRUE(writer.Replace(path, R"({"b":2})"));
    EXPECT_EQ(Files::Read(path), R"({"b":2})");
    EXPECT_EQ(Names(dir / "data"), std::vector<std::string>{"save.json"});
}

TEST(AtomicFileWriter, AWriteFailingMidwayLeavesThePreviousFileIntact) {
    testsupport::TempDirectory dir;
    const std::string path = dir / "save.json";
    ASSERT_TRUE(Files::Write(path, R"({"game":{"score":102}})"));
    FailsHalfway writer;
    std::string error;
    EXPECT_FALSE(writer.Replace(path, R"({"game":{"score":999999}})", &error));
    EXPECT_EQ(Files::Read(path), R"({"game":{"score":102}})");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"save.json"});
    // Only the start and end of the message are compared; what follows the path and its dot is
    // left open.
    EXPECT_EQ(error.rfind("writing " + path + ".", 0), 0u) << error;
    EXPECT_TRUE(error.ends_with(" failed: No space left on device")) << error;
}

TEST(AtomicFileWriter, ARenameThatCannotHappenKeepsTheTargetAndCleansUp) {
    testsupport::TempDirectory dir;
    const std::string path = dir / "save.json";
    ASSERT_TRUE(Files::Write(path + "/inside", "kept"));  // a folder stands where the file goes
    AtomicFileWriter writer;
    std::string error;
    EXPECT_FALSE(writer.Replace(path, "{}", &error));
    EXPECT_TRUE(error.starts_with("renaming " + path + ".")) << error;
    EXPECT_TRUE(error.ends_with(" to " + path + " failed: Is a directory")) << error;
    EXPECT_EQ(Files::Read(path + "/inside"), "kept");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"save.json"});
}

}  // namespace
