#pragma once
// One level file: the shape of one level object and the wall sections its maze leaves out.
//
// A level file is a small JSON object. It is parsed on the first request for one of its values,
// so creating the level data of every level at start-up costs one small object per file. A file
// that breaks the format (no JSON object, a negative or oversized count, a section pair list
// with an odd number of pieces, a piece that is not an integer, a pair outside its table) is
// reported once with its name and the problem, and then yields no data at all: counts read 0,
// tables are empty and IsValid() is false, so the level object can be left out of its level.
// Main thread only: the lazy parse is not guarded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonNode;
}

namespace Tarnwick::Spindrop {

class LevelData {
public:
    /// Shape of a level object, as written in "levelType"; other values are kept as read.
    enum class Type : std::int32_t { Circle = 0, Square = 1, Triangle = 2 };

    /// Rows of flags addressed [row][column]; true where a wall section is left out.
    using RemovedWallTable = std::vector<std::vector<bool>>;

    /// Largest count a level file may give (rings, sections, cells or rows); keeps every table
    /// and the mazes built from it within reason.
    static constexpr std::int32_t kMaxCount = 1000;

    /// A level file held as text; `fileName` names it in messages. Nothing is parsed yet.
    static LevelData FromText(std::string fileName, std::string contents);
    /// A level file on disk, read and parsed on the first request for one of its values.
    static LevelData FromFile(std::string path);

    /// The name given for the file (its path for FromFile).
    const std::string& FileName() const { return fileName_; }
    /// Parses the file if that has not happened yet; false when it breaks the format.
    bool IsValid() const;
    /// The problem that made the file invalid ("" while valid or not yet parsed).
    const std::string& LoadError() const { return error_; }

    Type LevelType() const;
    /// Circle: rings between the innermost ring and the outer rim (R).
    std::int32_t NumInnerRings() const;
    /// Circle: radial positions around the centre, also the arc sections per ring (S).
    std::int32_t NumStraightWalls() const;
    /// Circle: R + 2 rows (ring 0 innermost) of S arc sections.
    const RemovedWallTable& RemovedCircleWalls() const;
    /// Circle: R + 1 rows (band b between rings b and b + 1) of S radial walls.
    const RemovedWallTable& RemovedStraightWalls() const;
    /// Square: side, in cells, of the open middle room.
    std::int32_t GridMiddleSize() const;
    /// Square: width, in cells, of the maze band around the middle room.
    std::int32_t GridOuterSize() const;
    /// Square: N + 1 rows (vertical grid line, 0 at the left) of N + 1 entries (cell row, 0 at the top).
    const RemovedWallTable& RemovedVerticalWalls() const;
    /// Square: N + 1 rows (cell column, 0 at the left) of N + 1 entries (grid line, 0 at the top).
    const RemovedWallTable& RemovedHorizontalWalls() const;
    /// Triangle: side, in small triangles, of the hollow inner triangle.
    std::int32_t InnerTriangleSize() const;
    /// Triangle: width, in rows, of the maze band around the inner triangle.
    std::int32_t NumOuterTriangles() const;
    /// Triangle: K rows (0 at the bottom) of K entries (column plus row) each.
    const RemovedWallTable& RemovedLeftWalls() const;
    const RemovedWallTable& RemovedRightWalls() const;
    const RemovedWallTable& RemovedBottomWalls() const;

private:
    /// Everything a level file holds; filled completely or not at all.
    struct Contents {
        Type levelType = Type::Circle;
        std::int32_t numInnerRings = 0, numStraightWalls = 0;
        RemovedWallTable removedCircleWalls, removedStraightWalls;
        std::int32_t gridMiddleSize = 0, gridOuterSize = 0;
        RemovedWallTable removedVerticalWalls, removedHorizontalWalls;
        std::int32_t innerTriangleSize = 0, numOuterTriangles = 0;
        RemovedWallTable removedLeftWalls, removedRightWalls, removedBottomWalls;
    };
    enum class State { Unloaded, Loaded, Failed };

    LevelData(std::string fileName, std::string contents, bool fromDisk);
    const Contents& Data() const;
    void Load() const;
    bool ParseLevelFile(std::string_view text, Contents& out, std::string& error) const;
    bool ParseCircleJson(const engine::JsonNode& json, Contents& out, std::string& error) const;
    bool ParseSquareJson(const engine::JsonNode& json, Contents& out, std::string& error) const;
    bool ParseTriangleJson(const engine::JsonNode& json, Contents& out, std::string& error) const;

    std::string fileName_;
    std::string text_;  // the file's text; empty for a file on disk, which is read on load
    bool fromDisk_;
    mutable State state_ = State::Unloaded;
    mutable std::string error_;
    mutable Contents contents_;
};

}  // namespace Tarnwick::Spindrop
