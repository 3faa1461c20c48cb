/*
 * Turns anchors, pivot, size delta and anchored position into a size and a local position. Sizes
 * are computed on demand up the parent chain, but positions are stored, so a setter that affects
 * the size or pivot also repositions the children. OnLocalChanged works the other way, deriving
 * the anchored position from a local position set directly, and applying_ keeps the two directions
 * apart. Layout groups on the parent are marked dirty along the way. The remaining methods convert
 * between local, world and screen points.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/io/StateWriter.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) { return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)}; }
bool Stretches(Vector2 min, Vector2 max) { return min.x != max.x || min.y != max.y; }
}  // namespace

// Gives nullptr at the root and also below a plain transform; callers then treat the parent as
// having no size.
RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? ComponentCast<RectTransform>(&parent->GetTransform()) : nullptr;
}

// The anchors' share of the parent plus the size delta: anchors 0.25 to 0.75 in a parent 800 wide
// with a delta of -40 give 360. With equal anchors the delta is the size itself.
Vector2 RectTransform::ComputeSize() const {
    RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->ComputeSize() : Vector2{};
    return Mul(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
}

// The pivot is the local origin, so a width of 100 with pivot 0.25 runs from -25 to 75.
UiRect RectTransform::Rect() const {
    Vector2 size = ComputeSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point, in the parent's local space, that the anchored position is measured from. A parent
// 200 wide with pivot 0.5 starts at -100; anchors 0 to 1 and an own pivot of 0.25 give -50.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return {};
    UiRect p = parent->Rect();
    return Vector2{p.x, p.y} + Mul(LerpV(anchorMin_, anchorMax_, pivot_), {p.width, p.height});
}

void RectTransform::ApplyPosition() {
    Vector2 reference = AnchorReference();
    Vector3 current = LocalPosition();
    Vector3 wanted{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, current.z};
    if (wanted == current) return;
    // While this is set, OnLocalChanged returns at once, so a position derived from the anchored
    // one is not converted back into it.
    applying_ = true;
    SetLocalPosition(wanted);
    applying_ = false;
}

// Children with fixed anchors move too, because their reference depends on this size and pivot:
// anchored to the right edge of a parent with pivot 0.5 that grows from 100 to 200, a child's
// reference goes from 50 to 100.
void RectTransform::ReanchorChildren() {
    const SceneObject& self = GetSceneObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        auto* child = ComponentCast<RectTransform>(&self.Child(i).GetTransform());
        if (!child) continue;
        child->ApplyPosition();
        // Only a child that stretches with this rectangle changes size, and with it its children.
        if (Stretches(child->anchorMin_, child->anchorMax_)) child->ReanchorChildren();
    }
}

void RectTransform::ApplyPositionAndChildren() {
    ApplyPosition();
    ReanchorChildren();
    TellParentLayout();
}

void RectTransform::TellParentLayout() const {
    SceneObject* parent = GetSceneObject().Parent();
    if (!parent) return;
    for (const auto& component : parent->Components())
        if (auto* group = ComponentCast<VerticalLayoutGroup>(component.get())) group->SetDirty();
}

void RectTransform::OnLocalChanged() {
    if (applying_) return;
    Vector3 local = LocalPosition();
    Vector2 before = anchoredPosition_;
    anchoredPosition_ = Vector2{local.x, local.y} - AnchorReference();
    if (!(anchoredPosition_ == before)) TellParentLayout();  // a turn or a scale is no layout matter
}

// The first call adopts the position the object already has. Later calls keep the anchored values
// and move the object to suit its new parent.
void RectTransform::OnParentChanged() {
    if (!placed_) {
        // A plain transform was swapped for this one: keep where the object stood.
        placed_ = true;
        // Before the children, and through OnLocalChanged, since ApplyPosition would move the
        // object to its default anchored position.
        OnLocalChanged();
        ReanchorChildren();
        return;
    }
    ApplyPositionAndChildren();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (anchor == anchorMin_) return;
    anchorMin_ = anchor;
    ApplyPositionAndChildren();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (anchor == anchorMax_) return;
    anchorMax_ = anchor;
    ApplyPositionAndChildren();
}

// Both anchors are stored before anything is applied, so no layout is worked out from one new and
// one old anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyPositionAndChildren();
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    ApplyPositionAndChildren();
}

// Children are left alone: their positions are relative to this one, and neither size nor pivot
// has changed.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (position == anchoredPosition_) return;
    anchoredPosition_ = position;
    ApplyPosition();
    TellParentLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    if (size == sizeDelta_) return;
    sizeDelta_ = size;
    ApplyPositionAndChildren();
}

// Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5 and a shift of
// 10, the size drops by 10 and the pivot moves by 5, so the right edge gets +5 - 5 = 0.
void RectTransform::SetOffsetMin(Vector2 offset) {
    Vector2 shift = offset - OffsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += Mul(shift, Vector2{1, 1} - pivot_);
    ApplyPositionAndChildren();
}

// The mirror case, with the lower-left corner fixed: at pivot 0.25 a shift of 8 adds 8 to the size
// and 2 to the position, and the left edge gets +2 - 2 = 0.
void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 shift = offset - OffsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += Mul(shift, pivot_);
    ApplyPositionAndChildren();
}

// Solves ComputeSize for the delta: 300 wide in a parent of 400 with anchors 0 to 1 needs -100.
// The result is exact for the parent's present size; a stretching rectangle still follows later
// changes.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->ComputeSize() : Vector2{};
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

// Clockwise from the lower left; DescribeState relies on 0 and 2 being opposite corners.
void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    UiRect r = Rect();
    corners[0] = TransformPoint({r.XMin(), r.YMin(), 0});
    corners[1] = TransformPoint({r.XMin(), r.YMax(), 0});
    corners[2] = TransformPoint({r.XMax(), r.YMax(), 0});
    corners[3] = TransformPoint({r.XMax(), r.YMin(), 0});
}

bool RectTransform::ScreenPointToWorldPoint(Vector2 screen, const Camera* camera, Vector3& world) const {
    // Without a camera the world is the screen: a line along z through the pixel.
    Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, 0}, {0, 0, 1}};
    Vector3 normal = Forward();
    float facing = Vector3::Dot(ray.direction, normal);
    // The ray runs almost along the rectangle's plane, so there is no usable crossing and `world`
    // stays untouched.
    if (std::fabs(facing) < 1e-6f) return false;
    float distance = Vector3::Dot(Position() - ray.origin, normal) / facing;
    // Rejects a plane behind the camera. Without a camera the ray starts at z 0 merely by
    // convention, so planes on either side of it count.
    if (camera && distance < 0) return false;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const {
    Vector3 world;
    if (!ScreenPointToWorldPoint(screen, camera, world)) return false;
    Vector3 p = InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

Vector2 RectTransform::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 local, const Camera* camera) const {
    return WorldToScreenPoint(camera, TransformPoint({local.x, local.y, 0}));
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const Camera* camera) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, camera, local) && Rect().Contains(local);
}

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (auto* rect = ComponentCast<RectTransform>(&object.GetTransform())) return *rect;
    return object.ReplaceTransform<RectTransform>();
}

void RectTransform::DescribeState(StateWriter& out) const {
    out.Field("anchorMin", anchorMin_);
    out.Field("anchorMax", anchorMax_);
    out.Field("pivot", pivot_);
    out.Field("anchoredPosition", anchoredPosition_);
    out.Field("sizeDelta", sizeDelta_);
    // Where the rectangle ended up, so a dump shows the layout's outcome, not only its inputs:
    // lower-left and upper-right corners in world units (pixels, y up, on a screen-space canvas).
    Vector3 corners[4];
    GetWorldCorners(corners);
    // On a turned rectangle these are still the two corners themselves, not the bounds around all
    // four.
    out.Field("worldMin", Vector2{corners[0].x, corners[0].y});
    out.Field("worldMax", Vector2{corners[2].x, corners[2].y});
}

}  // namespace engine
