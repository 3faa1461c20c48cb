#include "geometry/MazePockets.h"

#include <gtest/gtest.h>

#include "geometry/MazeGenerator.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {
namespace {

// One inner ring and four sections: the centre, band 0 (cells 1 to 4), band 1 (cells 5 to 8).
// The centre opens into band 0 at section 0, band 0 is one ring corridor (no radial stands) and
// opens into band 1 at section 0.
TEST(MazePockets, AStretchOfARingWithNoOpeningOutwardIsAPocket) {
    struct Case {
        const char* name;
        const char* rings;     // "removedCircleSections"
        const char* radials;   // "removedStraightSections"
        std::string expected;  // DescribePockets
    };
    const Case cases[] = {
        {"an exit in each stretch of the outer band", "0_0_1_0_2_0_2_2", "0_0_0_1_0_2_0_3_1_1_1_3", ""},
        {"the outer band split in two, one exit", "0_0_1_0_2_0", "0_0_0_1_0_2_0_3_1_1_1_3",
         "pocket: band 1, section 2 + band 1, section 3 opens to no cell nearer the outside, so balls that fall in stay while the maze turns"},
        {"a whole ring band without an exit", "0_0_1_0", "0_0_0_1_0_2_0_3_1_0_1_1_1_2_1_3",
         "pocket: band 1, section 0 + band 1, section 1 + band 1, section 2 + band 1, section 3 opens to no cell nearer the outside, so "
         "balls that fall in stay while the maze turns"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 4, "removedCircleSections": ")") +
                                 c.rings + R"(", "removedStraightSections": ")" + c.radials + "\"}";
        EXPECT_EQ(DescribePockets(LevelData::FromText("maze.json", text)), c.expected) << c.name;
    }
}

TEST(MazePockets, ATriangleBandOfUpwardAndDownwardCellsIsOneStretch) {
    // The bottom row of a triangle maze (7 rows): upward and downward triangles side by side,
    // the walls between them left out and one exit under the first; the downward ones lie a
    // wall deeper than the upward ones, yet the row is one corridor with a way out.
    const MazeGraph graph = TriangleMaze(4, 1);
    std::vector<bool> removed(graph.walls.size(), false);
    bool exitMade = false;
    for (size_t i = 0; i < graph.walls.size(); ++i) {
        const MazeWall& w = graph.walls[i];
        const bool bottomRow = w.row == 0 && w.table != 2;  // the left and right sides of row 0's upward triangles
        if (bottomRow && w.cellA != MazeWall::kOutside && w.cellB != MazeWall::kOutside) removed[i] = true;
        if (!exitMade && w.table == 2 && w.row == 0 && w.cellB == MazeWall::kOutside) removed[i] = exitMade = true;
    }
    for (const MazePocket& pocket : FindMazePockets(graph, removed))
        for (int cell : pocket.cells)
            EXPECT_FALSE(graph.cellNames[static_cast<size_t>(cell)].starts_with("row 0,")) << graph.cellNames[static_cast<size_t>(cell)];
}

}  // namespace
}  // namespace Tarnwick::Spindrop
