/*
 * Tests how level text becomes tables of removed walls, through LevelData::FromText for text in
 * memory and LevelData::FromFile for text on disk. The FromText tests run lists of cases: each
 * JSON text is parsed, its validity is checked, and the tables are compared by shape or by the
 * entries set in them. Small helpers reduce a table to values that compare and print well when an
 * expectation fails. Rejected text must leave counts at zero and tables empty, and must log its
 * problem once. The LevelDataFile fixture writes real files to pin down when the disk is read and
 * how a missing file is reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

using Table = LevelData::RemovedWallTable;

// The defaulted comparison goes member by member, so 5 x 8 and 8 x 5 count as different shapes.
struct Shape {
    size_t rows, columns;
    bool operator==(const Shape&) const = default;
};
// Takes the column count from the first row, so it relies on rows of equal length. A table without
// rows gives 0 x 0, because t[0] would be out of bounds there.
Shape ShapeOf(const Table& t) { return {t.size(), t.empty() ? 0 : t[0].size()}; }
// GoogleTest finds this operator through the namespace of Shape and uses it to print both sides of
// a failed comparison.
std::ostream& operator<<(std::ostream& out, const Shape& s) { return out << s.rows << " x " << s.columns; }

/// The entries set in `t`, as (row, column) pairs in row order.
std::vector<std::pair<size_t, size_t>> SetEntries(const Table& t) {
    // Each row is walked to its own length, and an empty table gives an empty list. The row order
    // matters to callers: expected lists must be written sorted by row, then column.
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t r = 0; r < t.size(); ++r)
        for (size_t c = 0; c < t[r].size(); ++c)
            if (t[r][c]) out.emplace_back(r, c);
    return out;
}

// Circle tables have two rows more than numInnerRings and straight tables one more: 3 rings with 8
// straight walls give 5 x 8 and 4 x 8. With no rings there are still 2 and 1 rows. For triangles,
// an inner size of 1 with 2 outer triangles gives 7 x 7.
TEST(LevelData, TablesHaveTheShapesTheCountsGive) {
    struct Case {
        const char* json;
        // Plain function pointers that pick a table from the data. The entries of tables and
        // shapes belong together by index, so both lists must have the same length.
        std::vector<const Table* (*)(const LevelData&)> tables;
        std::vector<Shape> shapes;
    };
    // These lambdas capture nothing, which is what lets them convert to the function pointers in
    // Case. They return the address of the table inside the LevelData, so the accessors must
    // return references.
    auto circle = [](const LevelData& d) { return &d.RemovedCircleWalls(); };
    auto straight = [](const LevelData& d) { return &d.RemovedStraightWalls(); };
    auto vertical = [](const LevelData& d) { return &d.RemovedVerticalWalls(); };
    auto horizontal = [](const LevelData& d) { return &d.RemovedHorizontalWalls(); };
    auto left = [](const LevelData& d) { return &d.RemovedLeftWalls(); };
    auto right = [](const LevelData& d) { return &d.RemovedRightWalls(); };
    auto bottom = [](const LevelData& d) { return &d.RemovedBottomWalls(); };
    const std::vector<Case> cases = {
        {R"({"levelType": 0, "numInnerRings": 0, "numStraightWalls": 6})", {circle, straight}, {{2, 6}, {1, 6}}},
        {R"({"numInnerRings": 3, "numStraightWalls": 8, "removedCircleSections": ""})", {circle, straight}, {{5, 8}, {4, 8}}},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1})", {vertical, horizontal}, {{5, 5}, {5, 5}}},
        {R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 2})", {left, right, bottom}, {{7, 7}, {7, 7}, {7, 7}}},
        // The shapes a file does not describe stay empty.
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1})", {circle, left}, {{0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        const LevelData data = LevelData::FromText("case.json", c.json);
        // A failed assertion ends the whole test here, since the table checks mean nothing for
        // data that was not accepted.
        ASSERT_TRUE(data.IsValid()) << c.json;
        for (size_t i = 0; i < c.tables.size(); ++i) {
            // The pointer leads into data and is valid only within this pass of the outer loop.
            const Table& table = *c.tables[i](data);
            EXPECT_EQ(ShapeOf(table), c.shapes[i]) << c.json << " table " << i;
            // None of these cases lists a removed section, and one gives an empty list as "", so a
            // table of the right size must still have no entry set.
            EXPECT_TRUE(SetEntries(table).empty()) << c.json << " table " << i;
        }
    }
}

// Numeric text is converted ("1" gives 1) and fractions are cut off (1.9 gives 1). A missing value
// or text that is no number gives 0, and an unknown number such as 7 is still valid.
TEST(LevelData, LevelTypeReadsLikeAnIntegerNode) {
    struct Case {
        const char* json;
        int type;
    };
    const std::vector<Case> cases = {
        {R"({"levelType": "1"})", 1}, {R"({"levelType": 1.9})", 1}, {R"({"levelType": 2})", 2},
        {R"({})", 0},                 {R"({"levelType": "square"})", 0}, {R"({"levelType": 7})", 7},
    };
    for (const auto& c : cases) {
        const LevelData data = LevelData::FromText("case.json", c.json);
        EXPECT_TRUE(data.IsValid()) << c.json;
        EXPECT_EQ(static_cast<int>(data.LevelType()), c.type) << c.json;
    }
    // Another shape is kept as read, and nothing more is read for it.
    const LevelData other = LevelData::FromText("other.json", R"({"levelType": 7, "numStraightWalls": 8, "gridMiddleSize": 3})");
    // The text does give 8 straight walls and a middle size of 3. Zeros here show that the type
    // decides which counts are read.
    EXPECT_EQ(other.NumStraightWalls(), 0);
    EXPECT_EQ(other.GridMiddleSize(), 0);
    EXPECT_TRUE(other.RemovedCircleWalls().empty());
}

// A list alternates row and column, so "0_3_2_5" sets (0, 3) and (2, 5). Naming a pair twice sets
// one entry, as "2_0_2_0" shows. Blanks and signs around numbers are accepted: " 1 _+2_-0_ 3"
// reads as 1, 2, 0, 3 and gives (1, 2) and (0, 3), expected here in row order. Cases with two
// lists check that each list reaches its own table.
TEST(LevelData, SectionPairListsSetTheirEntries) {
    struct Case {
        const char* json;
        // A pointer to the accessor itself, called below with the .* operator on the parsed data.
        const Table& (LevelData::*table)() const;
        std::vector<std::pair<size_t, size_t>> entries;
    };
    const std::vector<Case> cases = {
        {R"({"numInnerRings": 1, "numStraightWalls": 8, "removedCircleSections": "0_3_2_5"})", &LevelData::RemovedCircleWalls, {{0, 3}, {2, 5}}},
        {R"({"numInnerRings": 1, "numStraightWalls": 8, "removedStraightSections": "1_0"})", &LevelData::RemovedStraightWalls, {{1, 0}}},
        {R"({"numInnerRings": 2, "numStraightWalls": 4, "removedCircleSections": "2_0_2_0"})", &LevelData::RemovedCircleWalls, {{2, 0}}},
        {R"({"numInnerRings": 2, "numStraightWalls": 4, "removedCircleSections": "0_1_1_0"})", &LevelData::RemovedCircleWalls, {{0, 1}, {1, 0}}},
        {R"({"numInnerRings": 2, "numStraightWalls": 4, "removedCircleSections": " 1 _+2_-0_ 3"})", &LevelData::RemovedCircleWalls, {{0, 3}, {1, 2}}},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1, "removedVertSections": "4_0", "removedHorSections": "0_4_3_2"})",
         &LevelData::RemovedHorizontalWalls, {{0, 4}, {3, 2}}},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1, "removedVertSections": "4_0"})", &LevelData::RemovedVerticalWalls, {{4, 0}}},
        {R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 1, "removedLeftWalls": "3_3", "removedBottomWalls": "0_2"})",
         &LevelData::RemovedBottomWalls, {{0, 2}}},
        {R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 1, "removedLeftWalls": "3_3", "removedRightWalls": "1_3"})",
         &LevelData::RemovedRightWalls, {{1, 3}}},
    };
    for (const auto& c : cases) {
        const LevelData data = LevelData::FromText("case.json", c.json);
        ASSERT_TRUE(data.IsValid()) << c.json << ": " << data.LoadError();
        EXPECT_EQ(SetEntries((data.*c.table)()), c.entries) << c.json;
    }
}

// The number of pieces is checked before their content: "3__4" splits into "3", "" and "4" and is
// reported as odd, while "1__2_3" has four pieces and is reported for its empty second one. Pieces
// are counted from 1 in the messages, but rows and columns from 0, so column 5 is already outside
// a table of 5 columns. A number too long for 64 bits is reported as outside the table, with its
// digits unchanged.
TEST(LevelData, FilesThatBreakTheFormatAreReportedOnceAndYieldNoData) {
    struct Case {
        const char* json;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"", "holds no JSON object (parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)"},
        {"[1, 2]", "holds no JSON object (the top level is an array)"},
        {R"({"numInnerRings": 1, "numStraightWalls": 8, "removedCircleSections": "0_3_2"})",
         "\"removedCircleSections\" has an odd number of pieces (3)"},
        {R"({"numInnerRings": 1, "numStraightWalls": 8, "removedCircleSections": "3__4"})",
         "\"removedCircleSections\" has an odd number of pieces (3)"},
        {R"({"numInnerRings": 1, "numStraightWalls": 8, "removedStraightSections": "1__2_3"})",
         "piece 2 of \"removedStraightSections\" (\"\") is not an integer"},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1, "removedHorSections": "0_x"})",
         "piece 2 of \"removedHorSections\" (\"x\") is not an integer"},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1, "removedVertSections": "1.5_2"})",
         "piece 1 of \"removedVertSections\" (\"1.5\") is not an integer"},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1, "removedVertSections": "0_5"})",
         "pair 0_5 of \"removedVertSections\" lies outside its table of 5 rows by 5 columns"},
        {R"({"numInnerRings": 1, "numStraightWalls": 8, "removedCircleSections": "-1_0"})",
         "pair -1_0 of \"removedCircleSections\" lies outside its table of 3 rows by 8 columns"},
        {R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 1, "removedBottomWalls": "4_0"})",
         "pair 4_0 of \"removedBottomWalls\" lies outside its table of 4 rows by 4 columns"},
        {R"({"numInnerRings": 1, "numStraightWalls": 8, "removedCircleSections": "99999999999999999999_0"})",
         "pair 99999999999999999999_0 of \"removedCircleSections\" lies outside its table of 3 rows by 8 columns"},
        // Counts that would index before a table's start or make a table without bounds.
        {R"({"numInnerRings": -2, "numStraightWalls": 8})", "\"numInnerRings\" is -2; counts must lie between 0 and 1000"},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 2000000000})",
         "\"gridOuterSize\" is 2000000000; counts must lie between 0 and 1000"},
    };
    for (const auto& c : cases) {
        // Must exist before the text is parsed, or the line logged while loading would be missed.
        testsupport::LogCapture log(engine::LogLevel::Error);
        const LevelData data = LevelData::FromText("bad.json", c.json);
        EXPECT_FALSE(data.IsValid()) << c.json;
        EXPECT_EQ(data.LoadError(), c.problem) << c.json;
        // No data at all, however much of the file was readable.
        EXPECT_EQ(static_cast<int>(data.LevelType()), 0) << c.json;
        // For the case with -2 rings and 8 straight walls, keeping the counts as read would make
        // this sum 6.
        EXPECT_EQ(data.NumInnerRings() + data.NumStraightWalls() + data.GridMiddleSize() + data.GridOuterSize() +
                      data.InnerTriangleSize() + data.NumOuterTriangles(),
                  0)
            << c.json;
        // One table of each level shape is checked, so a table built before the problem was found
        // would show up here.
        EXPECT_TRUE(data.RemovedCircleWalls().empty() && data.RemovedVerticalWalls().empty() && data.RemovedBottomWalls().empty())
            << c.json;
        // Comparing the whole list proves that a single line was logged, although validity, the
        // error and several accessors were requested before.
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{std::string("[LevelData] bad.json: ") + c.problem})) << c.json;
    }
}

class LevelDataFile : public ::testing::Test {
protected:
    // The temporary stream is closed at the end of the statement, so the text is on disk when this
    // returns. Opening it truncates the file, so a second call replaces the first text.
    void Write(const std::string& text) { std::ofstream(path_) << text; }
    testsupport::TempDirectory dir_;
    // Initialized from dir_, which therefore has to be declared first.
    std::string path_ = dir_ / "level.json";
};

// Creating the object before the file exists shows that FromFile itself does not read. The first
// accessor call finds the first text, and the second text, with a middle size of 4, must go
// unnoticed.
TEST_F(LevelDataFile, IsReadAndParsedOnTheFirstRequestOnly) {
    const LevelData data = LevelData::FromFile(path_);  // nothing on disk yet: not read
    Write(R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 1})");
    EXPECT_EQ(data.LevelType(), LevelData::Type::Square);
    Write(R"({"levelType": 1, "gridMiddleSize": 4, "gridOuterSize": 1})");
    EXPECT_EQ(data.GridMiddleSize(), 2);  // parsed once, kept for good
    EXPECT_EQ(data.FileName(), path_);
}

TEST_F(LevelDataFile, AMissingFileIsReportedByName) {
    testsupport::LogCapture log(engine::LogLevel::Error);
    const LevelData data = LevelData::FromFile(path_);
    EXPECT_FALSE(data.IsValid());
    // The repeated request checks that the failure is remembered: another attempt would add a
    // second line to the log expected below.
    EXPECT_FALSE(data.IsValid());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[LevelData] " + path_ + ": cannot be read (No such file or directory)"}));
}

}  // namespace
}  // namespace Tarnwick::Spindrop
