/*
 * Stores a local placement and derives the world matrix and its inverse when they are asked for. A
 * setter writes the local value, marks this transform and its descendants dirty, then runs the
 * OnLocalChanged hook and tells the object's placement listener. A matrix read recomputes the
 * parent chain first where it is dirty, so ancestors are clean before their child is.
 */
#include "engine/scene/Transform.h"

#include "engine/io/StateWriter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* p = GetSceneObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::MarkWorldDirty() {
    // A dirty transform's descendants are dirty too, so the walk can stop here.
    if (worldDirty_) return;
    worldDirty_ = true;
    // Moves once per change from clean to dirty: two setter calls with no matrix read in between
    // raise it by one.
    ++version_;
    const SceneObject& self = GetSceneObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) self.Child(i).GetTransform().MarkWorldDirty();
}

std::uint64_t Transform::WorldVersion() const { return version_; }

void Transform::TellListener() {
    if (Attached()) GetSceneObject().PlacementChanged();
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
        Transform* parent = Parent();
        world_ = parent ? parent->LocalToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

const Matrix4& Transform::WorldToLocalMatrix() const {
    // A change of the world placement always moves the version on (see MarkWorldDirty).
    if (inverseVersion_ != version_) {
        worldInverse_ = LocalToWorldMatrix().Inverse();
        // Reading the world matrix above cleared the dirty flag, so the next change is sure to
        // move version_ past this value.
        inverseVersion_ = version_;
    }
    return worldInverse_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkWorldDirty();
    // Runs after the marking, so an override that reads the world matrix gets the new placement.
    OnLocalChanged();
    TellListener();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.Normalized();
    MarkWorldDirty();
    OnLocalChanged();
    TellListener();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkWorldDirty();
    OnLocalChanged();
    TellListener();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    MarkWorldDirty();
    OnLocalChanged();
    TellListener();
}

void Transform::SetPosition(const Vector3& world) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Quaternion q = localRotation_;
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& world) {
    Transform* parent = Parent();
    // Solves parentRotation * local = world for the local rotation.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    // Per axis: a local scale of (2, 2, 2) under a parent scaled (3, 1, 1) gives (6, 2, 2).
    for (Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Rotate(const Vector3& degrees, bool worldSpace) {
    Quaternion delta = Quaternion::Euler(degrees);
    if (worldSpace)
        SetRotation(delta * Rotation());
    else
        SetLocalRotation(localRotation_ * delta);
}

// Writes the fields directly, so neither OnLocalChanged nor the placement listener runs.
void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    worldDirty_ = true;  // not yet attached: the owner marks its subtree when it takes this
    ++version_;
}

void Transform::DescribeState(StateWriter&) const {}

}  // namespace engine
