/*
 * Turns the removal tables of a triangular level into slanted and flat wall pieces and marks the
 * openings in its three sides. It visits only the triangles that point up, row by row from the
 * bottom; those pointing down lie between them and share their sides, so each side is handled
 * once. The three wall helpers take corner points and a shared SideFrame, and
 * IsTriangleSideInsideInner keeps the inner triangle free of walls whatever the tables say.
 */
#include "geometry/TriangleGeometry.h"

namespace Tarnwick::Spindrop {

using engine::Vector2;

namespace {

/// Single-precision √3 / 2: the height of an equilateral triangle of side 1.
constexpr float kHalfSqrt3 = 0.8660254f;

/// The two slanted side directions of the big triangle and the wall half thickness.
struct SideFrame {
    Vector2 lDir;  ///< along the left side, upwards
    Vector2 rDir;  ///< along the right side, upwards
    float w;
    float wallLength;
};

// Takes the lower end first. The piece reaches `w` past both ends, with its lower end cut level
// and its upper end cut along the right side's direction. Both cuts lie 60 degrees off the wall,
// so its long edges stay parallel, about 1.73 `w` apart.
WallPieceGeometry LeftWall(Vector2 p1, Vector2 p2, const SideFrame& f) {
    const Vector2 e1 = p1 - f.lDir * f.w, e2 = p2 + f.lDir * f.w;
    return MakeWallPiece(WallPieceParent::TriangleContainer, e1 + Vector2{-f.w, 0}, e2 + f.rDir * f.w, e2 - f.rDir * f.w,
                         e1 + Vector2{f.w, 0}, f.wallLength);
}

WallPieceGeometry RightWall(Vector2 p1, Vector2 p2, const SideFrame& f) {
    const Vector2 e1 = p1 - f.rDir * f.w, e2 = p2 + f.rDir * f.w;
    return MakeWallPiece(WallPieceParent::TriangleContainer, e1 + Vector2{-f.w, 0}, e2 - f.lDir * f.w, e2 + f.lDir * f.w,
                         e1 + Vector2{f.w, 0}, f.wallLength);
}

// The ends follow the slanted sides, which makes the piece a trapezoid: for a distance L between
// the points, its upper edge is L + `w` long and its lower edge L + 3 `w`.
WallPieceGeometry BottomWall(Vector2 p1, Vector2 p2, const SideFrame& f) {
    const Vector2 e1{p1.x - f.w, p1.y}, e2{p2.x + f.w, p2.y};
    return MakeWallPiece(WallPieceParent::TriangleContainer, e1 + f.lDir * f.w, e2 + f.rDir * f.w, e2 - f.rDir * f.w,
                         e1 - f.lDir * f.w, f.wallLength);
}

}  // namespace

// Each strict bound keeps one border of the inner triangle. With outerBands 1 and innerSize 3,
// numRows is 6 and row 1 has inner columns 1 to 3: left sides count as inside in columns 2 and 3,
// right sides in 1 and 2, and bottoms not at all, since row 1 is the lowest inner row.
bool IsTriangleSideInsideInner(TriangleSide side, int row, int column, int numRows, int innerSize, int outerBands) {
    const int o = outerBands, r = row, c = column, n = numRows;
    const bool innerRow = o <= r && r < o + innerSize;
    switch (side) {
        case TriangleSide::Left: return innerRow && o < c && c < n - r - o;
        case TriangleSide::Right: return innerRow && o <= c && c < n - r - o - 1;
        case TriangleSide::Bottom: return innerRow && o < r && o <= c && c < n - r - o;
    }
    return false;
}

LevelObjectGeometry BuildTriangleLevelObject(const LevelData& levelData, const GeometrySettings& settings) {
    LevelObjectGeometry geometry;
    const float t = settings.triangleLevelSize;
    const float h = t * kHalfSqrt3;
    const Vector2 bottomLeft{-t, -h}, bottomRight{t, -h}, top{0, h};
    const SideFrame frame{(top - bottomLeft).Normalized(), (top - bottomRight).Normalized(), settings.wallThickness, settings.wallLength};
    const float circumradius = (h * 4) / 3;
    geometry.levelSize = t;
    // The triangle is 2h high, so its centroid lies at y = -h / 3; this offset is the opposite, +h
    // / 3. The circumradius, 4h / 3, is the distance from the centroid to a corner.
    geometry.activeLevelOffset = {0, -(h - circumradius), 0};
    geometry.outsideColliderSize = circumradius;

    const int outer = levelData.NumOuterTriangles();
    const int inner = levelData.InnerTriangleSize();
    const int n = 3 * outer + inner;
    const auto& removedLeft = levelData.RemovedLeftWalls();
    const auto& removedRight = levelData.RemovedRightWalls();
    const auto& removedBottom = levelData.RemovedBottomWalls();
    if (n < 1 || removedLeft.empty()) return geometry;
    const float cw = 2 * t / static_cast<float>(n);
    const float ch = 2 * h / static_cast<float>(n);
    const float halfWidth = cw * 0.5f;
    for (int r = 0; r < n; ++r) {
        const float shift = -(cw * static_cast<float>(r)) * 0.5f;
        const float base = ch * static_cast<float>(r);
        for (int c = 0; r + c < n; ++c) {
            // Table entries count from r, not 0: the second triangle of row 2 (c = 1) is entry 3.
            // The half-cell shift per row makes up for that in x, so each row starts on the left
            // side.
            const auto row = static_cast<size_t>(r), entry = static_cast<size_t>(r + c);
            const float along = cw * static_cast<float>(r + c);
            Vector2 p1 = bottomLeft + Vector2{shift + along, base};
            Vector2 p2 = bottomLeft + Vector2{shift + cw * static_cast<float>(r + c + 1), base};
            const Vector2 apex = bottomLeft + Vector2{shift + halfWidth + along, ch * static_cast<float>(r + 1)};
            if (r >= 1) {  // above the bottom row, the corners start a wall thickness up the slanted sides
                // LeftWall and RightWall step back by the same amount, so slanted walls still
                // start at the grid corner, while the bottom wall is raised until its lower edge
                // lies on the row's base line.
                p1 += frame.lDir * frame.w;
                p2 += frame.rDir * frame.w;
            }
            if (!IsTriangleSideInsideInner(TriangleSide::Left, r, c, n, inner, outer) && !removedLeft[row][entry])
                geometry.pieces.push_back(LeftWall(p1, apex, frame));
            if (!IsTriangleSideInsideInner(TriangleSide::Right, r, c, n, inner, outer) && !removedRight[row][entry])
                geometry.pieces.push_back(RightWall(p2, apex, frame));
            if (!IsTriangleSideInsideInner(TriangleSide::Bottom, r, c, n, inner, outer) && !removedBottom[row][entry])
                geometry.pieces.push_back(BottomWall(p1, p2, frame));
            // Openings of the big triangle's sides: the left of the first triangle of a row, the
            // right of its last, the bottom of the bottom row.
            const Vector2 leftOut{-frame.lDir.y, frame.lDir.x}, rightOut{frame.rDir.y, -frame.rDir.x};
            auto mark = [&](Vector2 a, Vector2 b, Vector2 outward) {
                geometry.exitMarks.push_back(MakeExitMark(WallPieceParent::TriangleContainer, a, b, outward, settings));
            };
            // With no outer bands these sides also border the inner triangle, but its test leaves
            // borders out, so a removed flag here means a real opening.
            if (c == 0 && removedLeft[row][entry]) mark(p1, apex, leftOut);
            if (r + c == n - 1 && removedRight[row][entry]) mark(p2, apex, rightOut);
            if (r == 0 && removedBottom[row][entry]) mark(p1, p2, {0, -1});
        }
    }
    return geometry;
}

}  // namespace Tarnwick::Spindrop
