/*
 * Exercises the general helpers of Utilities, from characters, numbers and lists to CSV text, file
 * searches, hashing, scene objects, easing and time. Pure helpers run on literal values or small
 * tables, where the failing input is streamed into the message. File searches work on a real
 * directory tree that a fixture makes for each test, and scene helpers get an Engine of their own.
 * Filter and CompareLists change the lists passed to them, so the tests check what is left as well
 * as the result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/Utilities.h"
#include "core/Vector2Extension.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

TEST(Utilities, CharToLowerChangesOnlyAsciiCapitals) {
    // In ASCII, @ and [ are the direct neighbours of A and Z, and ` and { those of a and z, so a
    // range bound that is off by one would alter the text.
    const std::string from = "AZaz09@[`{ M";
    std::string to;
    for (char c : from) to.push_back(Utilities::CharToLower(c));
    EXPECT_EQ(to, "azaz09@[`{ m");
}

struct GcdCase {
    int a, b, expected;
};

TEST(Utilities, GcdIsOneWhenNoDivisorOfAtLeastTwoExists) {
    // Zero and negative inputs differ from the mathematical definition: 0 and 5 give 1, not 5, and
    // -4 and 8 give 1, not 4. The pair 12 and 18 appears in both orders to show that the order
    // does not matter.
    for (const GcdCase& c : {GcdCase{12, 18, 6}, GcdCase{18, 12, 6}, GcdCase{7, 13, 1}, GcdCase{0, 5, 1},
                             GcdCase{-4, 8, 1}, GcdCase{1, 1, 1}, GcdCase{8, 8, 8}, GcdCase{2, 4, 2}})
        EXPECT_EQ(Utilities::GCD(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(Utilities, RotateTurnsCounterClockwiseInBothForms) {
    engine::Vector2 quarter = Utilities::Rotate({1, 0}, 90);
    // Sine and cosine of a quarter turn are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(quarter.x, 0, 1e-6);
    EXPECT_NEAR(quarter.y, 1, 1e-6);
    engine::Vector2 back = Vector2Extension::Rotate({0, 2}, -90);
    EXPECT_NEAR(back.x, 2, 1e-6);
    EXPECT_NEAR(back.y, 0, 1e-6);
    // The two forms must also agree at an angle without a round result, which the quarter turns
    // would not show.
    EXPECT_EQ(Utilities::Rotate({3, -1}, 33), Vector2Extension::Rotate({3, -1}, 33));
}

TEST(Utilities, MapKeepsOrder) {
    std::vector<int> numbers{3, 1, 2};
    EXPECT_EQ(Utilities::Map<std::string>(numbers, [](const int& n) { return std::string(n, '*'); }),
              (std::vector<std::string>{"***", "*", "**"}));
    EXPECT_TRUE(Utilities::Map<int>(std::vector<int>{}, [](const int& n) { return n; }).empty());
}

TEST(Utilities, FilterRemovesMatchesInPlaceTestingFromTheLastItem) {
    std::vector<int> numbers{1, 2, 3, 4};
    std::vector<int> tested;
    // The predicate picks the items to remove, not those to keep, so the even 4 and 2 go. Working
    // from the end means that an erased item shifts only items that have already been tested.
    Utilities::Filter<int>(numbers, [&](const int& n) {
        tested.push_back(n);
        return n % 2 == 0;
    });
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
    EXPECT_EQ(tested, (std::vector<int>{4, 3, 2, 1}));
}

TEST(Utilities, CompareListsMatchesMultisetsAndConsumesTheLists) {
    std::vector<int> a{1, 2, 2}, b{2, 1, 2};
    EXPECT_TRUE(Utilities::CompareLists(a, b));
    EXPECT_TRUE(a.empty() && b.empty());

    std::vector<int> c{1, 2}, d{1, 3};
    EXPECT_FALSE(Utilities::CompareLists(c, d));

    // The leftovers show that the walk starts at the back: 2 is matched and removed from both
    // lists, then 1 fails. From the front, 1 would fail first and both lists would stay whole. A
    // caller that still needs its lists has to pass copies, even when the answer is false.
    std::vector<int> partly{1, 2}, emptied{2, 3};
    EXPECT_FALSE(Utilities::CompareLists(partly, emptied));
    EXPECT_EQ(partly, std::vector<int>{1});  // 2 found its partner before 1 found none
    EXPECT_EQ(emptied, std::vector<int>{3});

    // Same length and same distinct values, but different counts; a plain membership test would
    // call these equal.
    std::vector<int> e{1, 1, 2}, f{1, 2, 2};
    EXPECT_FALSE(Utilities::CompareLists(e, f));

    // The longer list keeps both items, so lengths are compared before anything is removed.
    std::vector<int> shorter{1}, longer{1, 1};
    EXPECT_FALSE(Utilities::CompareLists(shorter, longer));
    EXPECT_EQ(longer.size(), 2u);
}

TEST(Utilities, PrintListLogsOneJoinedInfoLine) {
    testsupport::LogCapture log(engine::LogLevel::Info);
    Utilities::PrintList(std::vector<int>{1, 2, 3});
    // An empty list still produces a log line, with no text in it.
    Utilities::PrintList(std::vector<std::string>{});
    Utilities::PrintList(std::vector<std::string>{"a b"});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"1, 2, 3", "", "a b"}));
}

struct CsvCase {
    std::string text;
    char delimiter;
    Rows rows;
};

TEST(Utilities, ParseCsvSplitsAtLineFeedsThenAtTheDelimiter) {
    // The split is plain, with no CSV quoting: quote marks stay in the field, and the carriage
    // return of a Windows line end stays on the last field, as in y\r. A line feed at the end adds
    // a row with one empty field, so "a,b\nc\n" gives three rows, and empty text gives one such
    // row, not zero rows.
    for (const CsvCase& c : {CsvCase{"a,b\nc", ',', {{"a", "b"}, {"c"}}},
                             CsvCase{"a,b\nc\n", ',', {{"a", "b"}, {"c"}, {""}}},
                             CsvCase{"", ',', {{""}}},
                             CsvCase{"x;;y\r\n\"q,r\"", ';', {{"x", "", "y\r"}, {"\"q,r\""}}},
                             CsvCase{",", ',', {{"", ""}}}})
        EXPECT_EQ(Utilities::ParseCSVFile(c.text, c.delimiter), c.rows) << c.text;
}

/// A fresh directory tree under the test temp folder, removed afterwards.
class FileTreeTest : public ::testing::Test {
protected:
    FileTreeTest() {
        // The process id and the test name keep test processes that run side by side out of each
        // other's trees.
        root = fs::path(::testing::TempDir()) /
               ("utilities-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since the
        // searches would find those files too.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~FileTreeTest() override { fs::remove_all(root); }
    // Makes the parent directories, writes one byte and returns the full path in the form the
    // searches are expected to report. The stream is a temporary, so the file is closed before the
    // path is returned.
    std::string Touch(const fs::path& relative) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "x";
        return (root / relative).string();
    }
    fs::path root;
};

TEST_F(FileTreeTest, FindFilePrefersOwnFilesThenSearchesSubdirectoriesByStem) {
    std::string deep = Touch("levels/circle/level_7.json");
    Touch("levels/notes.txt");
    EXPECT_EQ(Utilities::FindFile("level_7", root.string()), deep);
    std::string own = Touch("level_7.txt");
    // The same query now has two candidates, and the one directly in the start directory wins over
    // the deeper one. Their extensions differ, which plays no part in the match.
    EXPECT_EQ(Utilities::FindFile("level_7", root.string()), own);
    EXPECT_EQ(Utilities::FindFile("level", root.string()), std::nullopt);  // the whole name without extension
    // Only the stem level_7 is compared, so a name that includes the extension finds nothing.
    EXPECT_EQ(Utilities::FindFile("level_7.txt", root.string()), std::nullopt);
    EXPECT_EQ(Utilities::FindFile("level_7", (root / "missing").string()), std::nullopt);
}

TEST_F(FileTreeTest, GetFilesRecursivelyGoesBreadthFirstAndMatchesThePattern) {
    // The deepest file is created first, so the expected order cannot simply be the order of
    // creation.
    std::string deepest = Touch("a/b/c/three.json");
    std::string top = Touch("one.json");
    std::string middle = Touch("a/two.json");
    Touch("a/b/skip.txt");
    // A name without a dot must not match *.json: the dot in the pattern is literal.
    Touch("a/b/json");
    EXPECT_EQ(Utilities::GetFilesRecursively(root.string(), "*.json"), (std::vector<std::string>{top, middle, deepest}));
    // The ? stands for exactly one character, so two.json matches and three.json does not.
    EXPECT_EQ(Utilities::GetFilesRecursively(root.string(), "t?o.*"), std::vector<std::string>{middle});
    EXPECT_EQ(Utilities::GetFilesRecursively(top, "*").size(), 0u);  // a file, not a directory
    EXPECT_TRUE(Utilities::GetFilesRecursively((root / "missing").string(), "*").empty());
}

TEST_F(FileTreeTest, DirectoryLinkCyclesDoNotMakeSearchesEndless) {
    std::string file = Touch("a/data.json");
    // The link leads from a/loop back to the root, so a search that followed it would pass through
    // a and loop again and again. The file must also be listed just once, under its direct path.
    fs::create_directory_symlink(root, root / "a" / "loop");
    EXPECT_EQ(Utilities::GetFilesRecursively(root.string(), "*.json"), std::vector<std::string>{file});
    // A name that is not there forces a walk over the whole tree, the case in which a cycle would
    // hurt most.
    EXPECT_EQ(Utilities::FindFile("missing", root.string()), std::nullopt);
}

struct Md5Case {
    std::string input, hex;
};

TEST(Utilities, Md5IsLowerCaseHexOfTheAsciiBytes) {
    for (const Md5Case& c : {Md5Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
                             Md5Case{"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
                             Md5Case{"?", "d1457b72c3fb323a2671125aef3eab5d"},
                             // each non-ASCII character, however many UTF-8 bytes it takes, becomes one '?'
                             Md5Case{"caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80", "19a3d486dd027636fd1e3b5fa03f6942"}})
        EXPECT_EQ(Utilities::CalculateMD5Hash(c.input), c.hex) << c.input;
}

TEST(Utilities, SetLayerReachesDescendantsOnlyWhenAsked) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject& root = scene.CreateObject("root");
    engine::SceneObject& child = scene.CreateObject("child", &root);
    engine::SceneObject& grandchild = scene.CreateObject("grandchild", &child);
    Utilities::SetLayer(root, 5, false);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(child.Layer(), 0);
    // A second number shows that the root is written again, and the grandchild shows that the walk
    // goes below direct children.
    Utilities::SetLayer(root, 9, true);
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_EQ(child.Layer(), 9);
    EXPECT_EQ(grandchild.Layer(), 9);
}

TEST(Utilities, DestroyAllChildrenKeepsTheNode) {
    engine::Engine engine;
    engine.SetFixedDelta(0.02f);
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject& node = scene.CreateObject("node");
    for (const char* name : {"a", "b", "c"}) scene.CreateObject(name, &node);
    Utilities::DestroyAllChildren(node);
    EXPECT_EQ(node.ChildCount(), 3u);  // at the end of the frame
    // Children remain counted until a frame has run, so code that refills the node at once sees
    // old and new ones together.
    engine.RunFrame();
    EXPECT_EQ(node.ChildCount(), 0u);
    EXPECT_EQ(scene.Find("node"), &node);
}

TEST(Utilities, EasingCurvesAreCubic) {
    // Halfway, 0.5 cubed is 0.125, and easing out mirrors it: 1 - 0.125 = 0.875. Both curves must
    // keep the ends 0 and 1 fixed.
    EXPECT_FLOAT_EQ(Utilities::EaseIn(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Utilities::EaseOut(0.5f), 0.875f);
    for (float end : {0.0f, 1.0f}) {
        EXPECT_FLOAT_EQ(Utilities::EaseIn(end), end);
        EXPECT_FLOAT_EQ(Utilities::EaseOut(end), end);
    }
}

TEST(Utilities, SystemTimeIsUtcMillisecondsWithFraction) {
    using namespace std::chrono;
    // The helper's value must lie between two clock readings converted in the same way, which
    // would expose a wrong unit or epoch. Equality is allowed because readings this close can
    // coincide.
    double before = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
    double now = Utilities::SystemTimeInMilliseconds();
    double after = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace Tarnwick
