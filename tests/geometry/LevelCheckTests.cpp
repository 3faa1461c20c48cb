#include <gtest/gtest.h>

#include "PieceExpectations.h"
#include "geometry/LevelCheck.h"

namespace Tarnwick::Spindrop {
namespace {

using geometrytest::Level;

std::vector<std::string> Check(const char* json, const GeometrySettings& settings, const BallSettings& balls) {
    return CheckLevelObject(BuildLevelObjectGeometry(Level(json), settings), settings, balls);
}

// A 5 × 5 grid of cells 2 units wide (S = 5) around a 3 × 3 room; corridors are 1.5 wide.
constexpr const char* kClosedSquare = R"({"levelType": 1, "gridMiddleSize": 3, "gridOuterSize": 1})";
// The same with a door in the room's left side (line 1, row 2) and one in the border beside it.
constexpr const char* kOpenSquare =
    R"({"levelType": 1, "gridMiddleSize": 3, "gridOuterSize": 1, "removedVertSections": "0_2_1_2"})";

TEST(LevelCheck, AWayOutNeedsOpeningsWiderThanTheBall) {
    GeometrySettings settings;
    settings.wallLength = 1;  // room in depth for big balls
    struct Case {
        const char* json;
        float diameter;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {kOpenSquare, 1.0f, {}},
        {kOpenSquare, 1.6f, {"no way out: a ball of diameter 1.6 cannot roll from the spawn region to the outside"}},
        {kClosedSquare, 0.2f, {"no way out: a ball of diameter 0.2 cannot roll from the spawn region to the outside"}},
    };
    for (const auto& c : cases) {
        BallSettings balls;
        balls.ballDiameter = c.diameter;
        balls.startingBalls = balls.maxNumBalls = 1;
        EXPECT_EQ(Check(c.json, settings, balls), c.problems) << c.json << " diameter " << c.diameter;
    }
}

TEST(LevelCheck, TheSpawnBlockMustMissTheWallsForEveryBallCount) {
    // The default circle: ring 0's inner face lies 0.75 from the centre. With balls of 0.25 in
    // two layers, 33 balls make rows of five whose corner ball reaches past it.
    const GeometrySettings settings;
    BallSettings balls;
    EXPECT_EQ(Check(R"({"numInnerRings": 1, "numStraightWalls": 4, "removedCircleSections": "0_0_1_0_2_0"})", settings, balls),
              (std::vector<std::string>{"spawn: with 33 balls, ball 0 at (-0.500, -0.500, 0.125) overlaps a wall"}));
    balls.maxNumBalls = 32;
    balls.startingBalls = 15;
    EXPECT_TRUE(Check(R"({"numInnerRings": 1, "numStraightWalls": 4, "removedCircleSections": "0_0_1_0_2_0"})", settings, balls).empty());
}

TEST(LevelCheck, ChannelsWhereBallsWedgeAcrossAreReported) {
    // Shipped designer values: walls 0.3 thick, balls 0.3 across, ring 0 at 2.1, board side 10.
    GeometrySettings settings;
    settings.wallThickness = 0.15f;
    settings.circleInnerSize = 2.1f;
    BallSettings balls;
    balls.ballDiameter = 0.3f;
    balls.startingBalls = balls.maxNumBalls = 1;
    const std::string wedge = "let balls wedge across them; keep them under 1.7 or at 3 ball diameters or more";
    struct Case {
        const char* json;
        const char* jam;  // the start of the jam line, or nullptr when there is none
    };
    const std::vector<Case> cases = {
        // Circles: ring bands (6 - 2.1) / (R + 1) apart, less a wall.
        {R"({"numInnerRings": 2, "numStraightWalls": 8, "removedCircleSections": "0_0_1_0_2_0_3_0"})", nullptr},  // 3.33
        {R"({"numInnerRings": 3, "numStraightWalls": 8, "removedCircleSections": "0_0_1_0_2_0_3_0_4_0"})",
         "jam: channels 0.675 wide (2.25 ball diameters) "},
        {R"({"numInnerRings": 4, "numStraightWalls": 8, "removedCircleSections": "0_0_1_0_2_0_3_0_4_0_5_0"})", nullptr},  // 1.6
        // Squares: cells 10 / N wide, less a wall; the doors lead from the room straight out.
        {R"({"levelType": 1, "gridMiddleSize": 4, "gridOuterSize": 4, "removedHorSections": "4_4_4_3_4_2_4_1_4_0"})",
         "jam: channels 0.533 wide (1.78 ball diameters) "},
        {R"({"levelType": 1, "gridMiddleSize": 5, "gridOuterSize": 4, "removedHorSections": "4_4_4_3_4_2_4_1_4_0"})", nullptr},  // 1.56
        {R"({"levelType": 1, "gridMiddleSize": 4, "gridOuterSize": 2, "removedHorSections": "2_2_2_1_2_0"})", nullptr},  // 3.17
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems = Check(c.json, settings, balls);
        if (!c.jam) {
            EXPECT_TRUE(problems.empty()) << c.json << ": " << (problems.empty() ? "" : problems.front());
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_EQ(problems.front(), c.jam + wedge) << c.json;
    }
}

TEST(LevelCheck, ABallThatDoesNotFitTheSlabIsReported) {
    BallSettings balls;
    balls.ballDiameter = 0.8f;
    EXPECT_EQ(Check(kOpenSquare, GeometrySettings{}, balls),
              (std::vector<std::string>{"spawn: a ball of diameter 0.8 does not fit in a maze 0.7 deep; no ball can be placed"}));
}

TEST(LevelCheck, TrianglePiecesAreCheckedWhereTheContainerPutsThem) {
    // q = 1, o = 1 (T = 5): the inner triangle is one small triangle of side 2.5 whose centre
    // lies on the turning axis once the container's offset h / 3 is applied; h / 3 higher, where
    // the walls would stand without it, is its upper corner.
    GeometrySettings settings;
    settings.wallThickness = 0.15f;
    BallSettings balls;
    balls.ballDiameter = 0.2f;
    balls.startingBalls = balls.maxNumBalls = 1;
    EXPECT_EQ(Check(R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 1})", settings, balls),
              (std::vector<std::string>{"no way out: a ball of diameter 0.2 cannot roll from the spawn region to the outside"}));
}

}  // namespace
}  // namespace Tarnwick::Spindrop
