#include "geometry/MazePockets.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Tarnwick::Spindrop
