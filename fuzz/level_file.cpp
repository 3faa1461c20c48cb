// Level files as the game and the level tool read them: parse, check the counts against the
// shipped designer values and build the pieces; built as fuzz_level_check, also run the level
// check (a run then takes a tenth of a second or more under the sanitizers, so the parser gets
// a harness of its own that is a thousand times faster). A file that parses must hold tables of
// exactly the size its counts give.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "geometry/DesignerValues.h"
#include "geometry/LevelCheck.h"
#include "geometry/LevelLimits.h"
#include "geometry/LevelObjectGeometry.h"
#include "levels/LevelData.h"

using namespace Tarnwick::Spindrop;

namespace {

GeometrySettings geometry;
BallSettings balls{0.2f, 15, 150};

bool TableIs(const LevelData::RemovedWallTable& table, std::int64_t rows, std::int64_t columns) {
    if (rows <= 0) return table.empty();
    if (static_cast<std::int64_t>(table.size()) != rows) return false;
    for (const auto& row : table)
        if (static_cast<std::int64_t>(row.size()) != columns) return false;
    return true;
}

void CheckTables(const LevelData& level) {
    using fuzzsupport::Check;
    switch (level.LevelType()) {
        case LevelData::Type::Circle: {
            const std::int64_t rings = level.NumInnerRings(), sections = level.NumStraightWalls();
            Check(TableIs(level.RemovedCircleWalls(), rings + 2, sections), "circle rows: rings + 2 of sections");
            Check(TableIs(level.RemovedStraightWalls(), rings + 1, sections), "radial rows: rings + 1 of sections");
            break;
        }
        case LevelData::Type::Square: {
            const std::int64_t side = std::int64_t{level.GridMiddleSize()} + 2 * std::int64_t{level.GridOuterSize()} + 1;
            Check(TableIs(level.RemovedVerticalWalls(), side, side), "vertical walls: a square table of the grid");
            Check(TableIs(level.RemovedHorizontalWalls(), side, side), "horizontal walls: a square table of the grid");
            break;
        }
        case LevelData::Type::Triangle: {
            const std::int64_t rows = std::int64_t{level.InnerTriangleSize()} + 3 * std::int64_t{level.NumOuterTriangles()};
            Check(TableIs(level.RemovedLeftWalls(), rows, rows), "left walls: a square table of the rows");
            Check(TableIs(level.RemovedRightWalls(), rows, rows), "right walls: a square table of the rows");
            Check(TableIs(level.RemovedBottomWalls(), rows, rows), "bottom walls: a square table of the rows");
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    std::optional<std::string> text = engine::Files::Read(SPINDROP_ASSETS_DIR "/game.json");
    std::string error;
    fuzzsupport::Check(text && ReadDesignerValues(engine::JsonNode::Parse(*text)["game"], geometry, balls, error),
                       "the shipped designer values read");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LevelData level = LevelData::FromText("fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    if (!level.IsValid()) {
        fuzzsupport::Check(!level.LoadError().empty(), "a refused file says why");
        return 0;
    }
    CheckTables(level);
    if (!CheckLevelCounts(level, geometry, balls.ballDiameter).empty()) return 0;
    const LevelObjectGeometry pieces = BuildLevelObjectGeometry(level, geometry);
#if SPINDROP_FUZZ_LEVEL_CHECK
    // The spawn check for every ball count up to the maximum would make each run take a second
    // under the sanitizers; the counts up to the starting balls walk the same code.
    BallSettings fewer = balls;
    fewer.maxNumBalls = balls.startingBalls;
    if (!pieces.pieces.empty()) CheckLevelObject(pieces, geometry, fewer);
#endif
    return 0;
}
