#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and
// the derived world values. Euler angles are degrees, applied Z, then X, then Y.

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public ComponentOf<Transform> {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    /// Local Euler angles in degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    /// World position (world units).
    Vector3 Position() const { return LocalToWorldMatrix().GetTranslation(); }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    /// World Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale as the product of the scales up the hierarchy (exact without skew).
    Vector3 LossyScale() const;

    /// Sets local position and rotation in one step.
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    /// Turns by Euler angles in degrees about the local axes (or the world axes).
    void Rotate(const Vector3& degrees, bool worldSpace = false);
    void Translate(const Vector3& delta) { SetLocalPosition(localPosition_ + delta); }

    const Matrix4& LocalToWorldMatrix() const;
    /// Kept until the world placement changes: point conversions ask for it per ball per frame.
    const Matrix4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(const Vector3& world) const { return WorldToLocalMatrix().MultiplyPoint3x4(world); }
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Rotation().Inverse() * world; }
    Vector3 Right() const { return TransformDirection({1, 0, 0}); }
    Vector3 Up() const { return TransformDirection({0, 1, 0}); }
    Vector3 Forward() const { return TransformDirection({0, 0, 1}); }

    Transform* Parent() const;
    /// Grows whenever the world placement of this transform may have changed.
    std::uint64_t WorldVersion() const;

    void DescribeState(StateWriter& out) const override;

    /// Internal: the world placement of this subtree must be recomputed.
    void MarkWorldDirty();
    void CopyPlacementFrom(const Transform& other);
    /// Internal: called after the object got a new parent, after this transform replaced the
    /// object's previous one, and after a template copy was attached (UI rectangles re-anchor).
    virtual void OnParentChanged() {}

protected:
    /// Called after the local placement changed (RectTransform overrides to update its rect).
    virtual void OnLocalChanged() {}

private:
    void TellListener();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 world_;
    mutable bool worldDirty_ = true;
    std::uint64_t version_ = 1;
    mutable Matrix4 worldInverse_;
    mutable std::uint64_t inverseVersion_ = 0;  // the version worldInverse_ was made at
};

}  // namespace engine
