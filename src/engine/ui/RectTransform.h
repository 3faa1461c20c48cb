#pragma once
// The placement of a UI element: a rectangle anchored to its parent's rectangle. The anchors
// (fractions of the parent's size, min and max corner) pick the reference area; the anchored
// position places the pivot relative to that area and the size delta is added to its size.
// All UI lengths are canvas units; the local position's x and y follow from these values.

#include "engine/scene/Transform.h"

namespace engine {

class Camera;

/// An axis-aligned rectangle in a UI element's local space (canvas units).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  ///< minimum corner and size
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when `p` lies inside or on the border.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public ComponentOf<RectTransform, Transform> {
public:
    enum class Axis { Horizontal, Vertical };

    /// Lower-left anchor as a fraction of the parent's rectangle (0..1 on each axis).
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    /// Upper-right anchor as a fraction of the parent's rectangle.
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    /// Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    /// The point the element is placed and turned by, as a fraction of its own rectangle.
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    /// Position of the pivot relative to the anchor reference point (canvas units).
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position);
    /// The rectangle's size minus the size of the area between the anchors (canvas units).
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    /// Distance of the lower-left corner from the lower-left anchor (canvas units).
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
    void SetOffsetMin(Vector2 offset);
    /// Distance of the upper-right corner from the upper-right anchor (canvas units).
    Vector2 OffsetMax() const {
        return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    void SetOffsetMax(Vector2 offset);
    /// Makes the rectangle `size` long on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in local space, relative to the pivot (canvas units).
    UiRect Rect() const;
    float Width() const { return Rect().width; }
    float Height() const { return Rect().height; }
    /// World positions of the corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    /// Where the ray through a screen point (pixels, y up) meets the rectangle's plane, in
    /// world space; `camera` is nullptr for a canvas drawn straight over the screen. False
    /// when the ray misses the plane.
    bool ScreenPointToWorldPoint(Vector2 screen, const Camera* camera, Vector3& world) const;
    /// The same point in this rectangle's local space (canvas units, relative to the pivot).
    bool ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const;
    /// A local point (canvas units, relative to the pivot) on the screen, in pixels.
    Vector2 LocalPointToScreenPoint(Vector2 local, const Camera* camera) const;
    /// True when the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen, const Camera* camera) const;
    /// A world point on the screen in pixels (y up); without a camera the world is the screen.
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);

    /// The object's rectangle, swapping its transform for one if it has a plain transform.
    static RectTransform& Ensure(SceneObject& object);

    void DescribeState(StateWriter& out) const override;
    void OnParentChanged() override;

protected:
    void OnLocalChanged() override;

private:
    RectTransform* ParentRect() const;
    /// Where the anchored position counts from, in the parent's local space.
    Vector2 AnchorReference() const;
    Vector2 ComputeSize() const;
    /// Sets the local x and y from the anchored position.
    void ApplyPosition();
    /// Re-places the children after this rectangle's size or pivot changed.
    void ReanchorChildren();
    void ApplyPositionAndChildren();
    /// Tells the layout groups of the parent that this rectangle's size or place changed.
    void TellParentLayout() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    bool applying_ = false;  // the local position is being set from the anchored one
    bool placed_ = false;    // has taken its anchored position from an earlier transform
};

}  // namespace engine
