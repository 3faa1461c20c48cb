#pragma once
// A UI graphic that draws a thick polyline: one quad per segment, rounded caps at both ends and
// rounded fills at the joints (fans of `lineRoundness` triangles each).

#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Graphic.h"

namespace Tarnwick {

class UILine : public engine::ComponentOf<UILine, engine::Graphic> {
public:
    float thickness = 1;    ///< half the line width and the radius of the rounded parts, canvas units
    int lineRoundness = 0;  ///< triangles per rounded cap or joint; 0: square ends and open joints

    /// The points in the graphic's local space (canvas units). After editing them in place,
    /// call LinePointsUpdated.
    std::vector<engine::Vector2>& LinePoints() { return linePoints_; }
    /// Replaces the points, dropping each one equal to the one before it, and rebuilds.
    void SetPoints(const std::vector<engine::Vector2>& newPoints);
    /// Marks the mesh for rebuilding.
    void LinePointsUpdated() { SetVerticesDirty(); }

protected:
    void PopulateMesh(engine::UiMesh& mesh) override;

private:
    /// Triangles from `centre` sweeping `angle` degrees from +angle/2 to −angle/2 around `direction`.
    void Fan(engine::UiMesh& mesh, engine::Vector2 centre, engine::Vector2 direction, float angle) const;
    /// Fills the outer corner between point1 and point2 around `pivot`; `fallback` is the
    /// direction to use when the corner has none (a full turn back).
    void GapFill(engine::UiMesh& mesh, engine::Vector2 point1, engine::Vector2 point2, engine::Vector2 pivot, float angle,
                 engine::Vector2 fallback) const;

    std::vector<engine::Vector2> linePoints_;
};

}  // namespace Tarnwick
