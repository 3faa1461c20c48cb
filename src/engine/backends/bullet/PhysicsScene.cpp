/*
 * Mirrors the scene's colliders and rigid bodies into a Bullet world, steps it and writes the
 * moved bodies back to their transforms. A collider has a record, and records are grouped into
 * bodies; change notices only queue records, and Sync later rebuilds what they affect. Simulate
 * then chooses between stepping in the world and stepping in the frame of a moving body, and
 * closes with the write-back and the rest check. A body marked layoutDirty is out of the world
 * until BuildLayout puts it back. Trigger overlaps found while stepping wait in a list until
 * DeliverTriggerReports.
 */
#include "engine/backends/bullet/PhysicsScene.h"

#include <cassert>

#include <algorithm>
#include <cmath>

#include "engine/backends/bullet/BodyRest.h"
#include "engine/backends/bullet/BulletShapes.h"
#include "engine/backends/bullet/StepPlan.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using backends::Body;
using backends::BodyKind;
using backends::ColliderRecord;
using backends::ObjectEntry;

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// World position and rotation of an object (its scale is left to the shapes).
btTransform RigidPose(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

/// The object's world matrix with its rigid pose taken out: scale (and any skew) in its own axes.
btMatrix3x3 FrameScale(const Transform& t) {
    const Matrix4& m = t.LocalToWorldMatrix();
    btMatrix3x3 linear(m.At(0, 0), m.At(0, 1), m.At(0, 2), m.At(1, 0), m.At(1, 1), m.At(1, 2), m.At(2, 0), m.At(2, 1), m.At(2, 2));
    // The transpose of a rotation is its inverse, so a matrix made of a turn times a scale leaves
    // just the scale: an object turned by 90 degrees and stretched by 2 along its own x gives the
    // diagonal (2, 1, 1).
    return btMatrix3x3(ToBt(t.Rotation())).transpose() * linear;
}

bool NearlyEqual(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            btScalar x = a[r][c], y = b[r][c];
            // The tolerance is absolute for entries up to 1 and relative above: 1e-5 at 1, 1e-3 at
            // 100. It keeps rounding in the world matrix of a turning object from counting as a
            // new scale, which would rebuild the shapes.
            if (std::abs(x - y) > 1e-5f * std::max<btScalar>(1, std::max(std::abs(x), std::abs(y)))) return false;
        }
    return true;
}

// Exact on purpose of the callers: they compare against a stored copy to see whether a value was
// written, not whether two rotations are alike. q and -q count as different.
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

btMatrix3x3 Scaling(const Vector3& s) { return btMatrix3x3(s.x, 0, 0, 0, s.y, 0, 0, 0, s.z); }

bool IsRigidKind(BodyKind kind) { return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic; }

int GroupOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::Dynamic: return backends::kGroupDynamic;
        case BodyKind::Kinematic: return backends::kGroupKinematic;
        case BodyKind::Follower: return backends::kGroupFollower;
        case BodyKind::Trigger: return backends::kGroupTrigger;
    }
    return 0;
}

int MaskOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::Dynamic: return backends::kMaskDynamic;
        case BodyKind::Kinematic: return backends::kMaskKinematic;
        case BodyKind::Follower: return backends::kMaskFollower;
        case BodyKind::Trigger: return backends::kMaskTrigger;
    }
    return 0;
}

/// The collider that child `index` of a Bullet body stands for (index -1: a body of one shape).
ColliderRecord* MemberAt(const btCollisionObject* object, int index) {
    auto* body = static_cast<Body*>(object->getUserPointer());
    if (!body || body->shaped.empty()) return nullptr;
    // The index is a position in `shaped`, which BuildLayout fills in the same order as the
    // compound's children. A body of one shape reports -1 and gets its single record.
    if (index < 0 || static_cast<size_t>(index) >= body->shaped.size()) index = 0;
    return body->shaped[static_cast<size_t>(index)];
}

}  // namespace

PhysicsScene::PhysicsScene() { core_.world.setGravity(ToBt(gravity_)); }

PhysicsScene::~PhysicsScene() {
    // The world holds plain pointers to the bodies, so they leave it before their owners are
    // destroyed.
    for (auto& body : bodies_)
        if (body->bullet && body->bullet->isInWorld()) core_.world.removeRigidBody(body->bullet.get());
    // What is still registered lives on (the service went first): it must not tell us.
    for (auto& record : records_)
        if (record->collider) {
            record->collider->SetListener(nullptr);
            record->object->SetPlacementListener(nullptr);
        }
    // An object can have a rigid body and no collider; the loop over the records would miss its
    // listener.
    for (auto& [rigidbody, body] : bodyOfRigidbody_) rigidbody->GetSceneObject().SetPlacementListener(nullptr);
}

// ---- change notices ----

void PhysicsScene::ColliderChanged(Collider& collider) {
    auto it = recordOf_.find(&collider);
    if (it != recordOf_.end()) MarkDirty(*it->second);
}

void PhysicsScene::PlacementChanged(SceneObject& object) {
    // WriteBack moves transforms itself. Without this check its own writes would queue the
    // colliders of the moved objects after each simulated frame.
    if (writingBack_) return;
    auto it = entries_.find(&object);
    if (it != entries_.end()) MarkEntry(it->second);
}

void PhysicsScene::MarkDirty(Record& record) {
    // The flag keeps a record in the queue once, however many notices arrive; CheckChanged clears
    // it just before the check.
    if (record.queued) return;
    record.queued = true;
    dirty_.push_back(&record);
}

void PhysicsScene::MarkEntry(ObjectEntry& entry) {
    for (Record* record = entry.live; record; record = record->nextLive) MarkDirty(*record);
}

void PhysicsScene::Listen(SceneObject& object, const ObjectEntry& entry) {
    // One listener serves the object's colliders and its rigid body, so it stays until both are
    // gone. Callers update the entry first and call this after.
    object.SetPlacementListener(entry.live || entry.rigid ? this : nullptr);
}

// ---- registration ----

void PhysicsScene::AddCollider(Collider& collider) {
    if (recordOf_.count(&collider)) return;
    auto record = std::make_unique<Record>();
    record->collider = &collider;
    record->object = &collider.GetSceneObject();
    // The record keeps the address of the entry, so an entry may be erased only when it counts no
    // colliders. `colliders` includes removed records that await the purge, while the `live` list
    // holds registered ones alone.
    record->entry = &entries_[record->object];
    record->entry->colliders++;
    record->nextLive = record->entry->live;
    record->entry->live = record.get();
    // The number gives registration order. It sorts the children of a body, the checks and the
    // trigger pairs, so results do not depend on the order in which records were queued.
    record->seq = nextSeq_++;
    recordOf_[&collider] = record.get();
    collider.SetListener(this);
    Listen(*record->object, *record->entry);
    MarkDirty(*record);
    records_.push_back(std::move(record));
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    auto it = recordOf_.find(&collider);
    if (it == recordOf_.end()) return;
    Record& record = *it->second;
    // The record outlives the call with a null collider, because its body, the compound and the
    // dirty queue may still point at it. PurgeRemoved lets go of it at the next Sync.
    record.collider = nullptr;
    recordOf_.erase(it);
    collider.SetListener(nullptr);
    // Walks the links rather than the records, so that unlinking the head needs no case of its
    // own.
    for (Record** link = &record.entry->live; *link; link = &(*link)->nextLive)
        if (*link == &record) {
            *link = record.nextLive;
            break;
        }
    Listen(*record.object, *record.entry);
    removals_ = true;
}

void PhysicsScene::AddRigidbody(Rigidbody& rigidbody) {
    if (bodyOfRigidbody_.count(&rigidbody)) return;
    SceneObject& object = rigidbody.GetSceneObject();
    ObjectEntry& entry = entries_[&object];
    // The ignored component is not entered in bodyOfRigidbody_, so a later RemoveRigidbody for it
    // returns early and leaves the first body alone.
    if (entry.rigid) {
        Log::Warning("Rigidbody", object.Name() + " already has a rigid body; the second one is ignored");
        return;
    }
    Body& body = NewBody(rigidbody.IsKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic, object);
    body.rigidbody = &rigidbody;
    entry.rigid = &body;
    // The new version makes each collider of this object fail the home check in CheckRecord and
    // move from its follower to the rigid body.
    entry.homeVersion++;
    MarkEntry(entry);
    Listen(object, entry);
    bodyOfRigidbody_[&rigidbody] = &body;
}

void PhysicsScene::RemoveRigidbody(Rigidbody& rigidbody) {
    auto it = bodyOfRigidbody_.find(&rigidbody);
    if (it == bodyOfRigidbody_.end()) return;
    Body& body = *it->second;
    bodyOfRigidbody_.erase(it);
    body.rigidbody = nullptr;
    // The body is only marked here. Its colliders still name it, and EraseDeadBodies clears those
    // pointers before the memory goes.
    body.dead = true;
    auto entry = entries_.find(body.frameKey);
    if (entry != entries_.end()) {
        entry->second.rigid = nullptr;
        entry->second.homeVersion++;
        MarkEntry(entry->second);
        Listen(rigidbody.GetSceneObject(), entry->second);
        // With colliders left, their records still point at this entry; the purge of the last one
        // erases it.
        if (entry->second.colliders == 0) entries_.erase(entry);
    }
    removals_ = true;
}

// ---- bodies ----

Body& PhysicsScene::NewBody(BodyKind kind, SceneObject& frame) {
    auto body = std::make_unique<Body>();
    body->kind = kind;
    body->frame = &frame;
    body->frameKey = &frame;
    const Transform& t = frame.GetTransform();
    // Both poses start equal, so a new body has no motion to carry out in its first frame unless
    // FollowerBody gives it an earlier start.
    body->current = body->target = RigidPose(t);
    body->frameVersion = t.WorldVersion();
    body->frameScale = FrameScale(t);
    if (kind == BodyKind::Trigger) ++triggerBodies_;
    bodies_.push_back(std::move(body));
    return *bodies_.back();
}

void PhysicsScene::Forget(Body& body) {
    Detach(body);
    auto it = followerOf_.find(body.frameKey);
    // FollowerBody may already have put a newer body under the same object while this one was
    // dead, so the entry is erased only if it is still ours. The key is a plain address that is
    // compared and not followed, which works after the object is gone.
    if (it != followerOf_.end() && it->second == &body) followerOf_.erase(it);
    if (body.kind == BodyKind::Trigger) --triggerBodies_;
}

Body& PhysicsScene::FollowerBody(SceneObject& frame, const btTransform* startPose) {
    auto it = followerOf_.find(&frame);
    if (it != followerOf_.end() && !it->second->dead) return *it->second;
    Body& body = NewBody(BodyKind::Follower, frame);
    // An object that starts to move relative to its parent starts from where it was.
    if (startPose) body.current = *startPose;
    followerOf_[&frame] = &body;
    return body;
}

void PhysicsScene::Detach(Body& body) {
    // The body leaves the world before its shape goes, as the world would otherwise hold a body
    // with a dangling shape pointer. The compound is dropped further down, when nothing refers to
    // it.
    if (body.bullet && body.bullet->isInWorld()) core_.world.removeRigidBody(body.bullet.get());
    if (IsRigidKind(body.kind) && body.bullet && !body.dead) {
        body.bullet->setCollisionShape(&emptyShape_);  // a rigid body keeps its velocity across rebuilds
    } else {
        body.bullet.reset();
    }
    body.compound.reset();
    body.shaped.clear();
    // Tells Sync to run BuildLayout, and tells the other steps that there is no shape or, for a
    // follower or trigger, no Bullet body to touch.
    body.layoutDirty = true;
}

Body* PhysicsScene::DesiredBody(Record& record) {
    SceneObject& object = *record.object;
    if (record.collider->IsTrigger()) {
        // Reused so that a collider that is looked up again keeps its body. Otherwise a trigger
        // has a body to itself, which is why ScanTriggers can name its record without a child
        // index.
        if (record.body && record.body->kind == BodyKind::Trigger) return record.body;
        return &NewBody(BodyKind::Trigger, object);
    }
    if (record.entry->rigid) return record.entry->rigid;
    // A plain collider joins the follower of its parent, so that sibling pieces share one
    // compound. It gets a follower of its own when it has no parent or has moved relative to it.
    SceneObject* parent = object.Parent();
    if (!parent || record.entry->ownFrame) {
        // The object's previous pose, if it moves out of its parent's body this frame.
        btTransform previous;
        const btTransform* start = nullptr;
        if (record.body && record.body->kind == BodyKind::Follower && record.body->frame.Get() != &object) {
            // `current` is still the pose at the end of the last step, while the transform already
            // has the new one. Starting from the old pose turns the change into a motion that
            // pushes balls instead of a jump.
            previous = record.body->current * record.objectPose;
            start = &previous;
        }
        return &FollowerBody(object, start);
    }
    return &FollowerBody(*parent, nullptr);
}

void PhysicsScene::Rehome(Record& record) {
    Body* wanted = DesiredBody(record);
    // Stored even when the body turns out to be the same, or the check would send the record here
    // again each time.
    record.homeVersion = record.entry->homeVersion;
    record.parent = record.object->Parent();
    if (wanted == record.body) return;
    if (Body* old = record.body) {
        // The old compound holds this record's shape by pointer, so it is taken apart before the
        // record leaves.
        if (!old->layoutDirty) Detach(*old);
        std::erase(old->members, &record);
        if (old->kind == BodyKind::Trigger) old->dead = true;
        // A follower exists for its members and dies with the last one. A rigid body stays without
        // any, since its component still owns it.
        if (old->kind == BodyKind::Follower && old->members.empty()) old->dead = true;
    }
    record.body = wanted;
    if (!wanted->layoutDirty) Detach(*wanted);
    wanted->members.push_back(&record);
    // The shape is built in the coordinates of the body's frame, so it cannot be carried over to
    // another body.
    record.shapeDirty = true;
}

// ---- synchronisation with the scene ----

void PhysicsScene::PurgeRemoved() {
    if (!removals_) return;
    removals_ = false;
    for (auto& record : records_) {
        if (record->collider) continue;
        // Detaching comes before the records are destroyed: they own the shapes that the body's
        // compound points at. It also sets layoutDirty, by which the loop below finds the bodies
        // that lost a member.
        if (Body* body = record->body; body && !body->layoutDirty) Detach(*body);
        auto entry = entries_.find(record->object);
        // The count drops for each removed record, whether or not the entry can go. An entry with
        // a rigid body is kept for RemoveRigidbody.
        if (entry != entries_.end() && --entry->second.colliders == 0 && !entry->second.rigid) entries_.erase(entry);
    }
    // One pass per body: a level's worth of walls goes at once.
    for (auto& body : bodies_) {
        if (!body->layoutDirty) continue;
        std::erase_if(body->members, [](const Record* r) { return r->collider == nullptr; });
        if (!IsRigidKind(body->kind) && body->members.empty()) body->dead = true;
    }
    // The queue holds plain pointers into records_, so they are dropped before the records
    // themselves.
    std::erase_if(dirty_, [](const Record* r) { return r->collider == nullptr; });
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->collider == nullptr; });
    EraseDeadBodies();
}

void PhysicsScene::EraseDeadBodies() {
    for (auto& body : bodies_) {
        if (!body->dead) continue;
        // Colliders of a removed rigid body look for their new body at the next check.
        for (Record* member : body->members) {
            member->body = nullptr;
            MarkDirty(*member);
        }
        // Runs while the body is still whole: it takes the body out of the world and out of the
        // follower map before the erase below frees it.
        Forget(*body);
    }
    std::erase_if(bodies_, [](const std::unique_ptr<Body>& b) { return b->dead; });
}

void PhysicsScene::TrackFrame(Body& body) {
    SceneObject* frame = body.frame.Get();
    if (!frame) {
        // The frame object is gone while some of its former children live on elsewhere.
        body.dead = true;
        Detach(body);
        // These colliders are alive under another parent. With no body they are sent through
        // Rehome by their next check, which falls in the same Sync.
        for (Record* member : body.members) {
            member->body = nullptr;
            MarkDirty(*member);
        }
        body.members.clear();
        return;
    }
    const Transform& t = frame->GetTransform();
    std::uint64_t version = t.WorldVersion();
    if (version == body.frameVersion) return;
    // The write-back of a dynamic body raises the version of its own transform; taking that for a
    // change would recompute the scale after each step.
    if (body.kind == BodyKind::Dynamic && version == body.writtenVersion) return;  // only our own pose write
    body.frameVersion = version;
    // Only the target moves. The gap between `current` and `target` is the motion that the next
    // steps carry out, and FinishFrame closes it. Dynamic bodies take a new pose in
    // ReadRigidMotion instead.
    if (body.kind != BodyKind::Dynamic) body.target = RigidPose(t);
    btMatrix3x3 scale = FrameScale(t);
    if (!NearlyEqual(scale, body.frameScale)) {
        body.frameScale = scale;
        // A new scale changes the shapes and not just the pose. Members compare this counter with
        // the one they were built under.
        body.frameScaleVersion++;
        for (Record* member : body.members) MarkDirty(*member);
    }
}

void PhysicsScene::CheckRecord(Record& record) {
    Collider& collider = *record.collider;
    SceneObject& object = *record.object;
    const Transform& t = object.GetTransform();
    // A follower framed by its parent that moved relative to it from now on frames itself.
    if (record.body && record.body->kind == BodyKind::Follower && record.body->frame.Get() != &object && !record.shapeDirty &&
        record.parent == object.Parent() &&
        (t.LocalPosition() != record.localPosition || !Same(t.LocalRotation(), record.localRotation) ||
         t.LocalScale() != record.localScale)) {
        record.entry->ownFrame = true;
        // The raised version sends this record and the object's other colliders through Rehome,
        // where ownFrame now leads them to a follower framed by the object itself.
        record.entry->homeVersion++;
        MarkEntry(*record.entry);  // its other colliders move too
    }
    if (!record.body || record.homeVersion != record.entry->homeVersion || record.parent != object.Parent() ||
        collider.Version() != record.builtVersion)
        Rehome(record);
    // Read after Rehome, which may have changed the body; the scale counter must be compared with
    // that of the new one.
    Body& body = *record.body;
    // The local placement matters only when the body is framed by another object. When the object
    // is the frame, the body's own pose carries it and the shape stays valid.
    if (collider.Version() != record.builtVersion || record.frameScaleVersion != body.frameScaleVersion ||
        (record.mesh && record.mesh->Version() != record.meshVersion) ||
        (body.frame.Get() != &object && (t.LocalPosition() != record.localPosition || !Same(t.LocalRotation(), record.localRotation) ||
                                   t.LocalScale() != record.localScale)))
        record.shapeDirty = true;
    // The old shape is about to be replaced, so the compound that points at it goes first.
    // BuildShape relies on this.
    if (record.shapeDirty && !body.layoutDirty) Detach(body);
}

void PhysicsScene::BuildShape(Record& record) {
    record.shapeDirty = false;
    Collider& collider = *record.collider;
    Body& body = *record.body;
    const Transform& t = record.object->GetTransform();
    // These copies are what CheckRecord compares against later. They are stored before the shape
    // is made, so a collider that yields no shape is not rebuilt at each check.
    record.builtVersion = collider.Version();
    record.frameScaleVersion = body.frameScaleVersion;
    record.localPosition = t.LocalPosition();
    record.localRotation = t.LocalRotation();
    record.localScale = t.LocalScale();

    // The object's placement in the body frame: linear part `a`, translation `offset`.
    btMatrix3x3 a = body.frameScale;
    // Holds for an object that is its own frame: just the scale left over from the rigid pose.
    // Otherwise the local turn, scale and offset are added below it: under a parent scaled by 2, a
    // child at local (1, 0, 0) has the offset (2, 0, 0).
    btVector3 offset(0, 0, 0);
    record.objectPose = btTransform::getIdentity();
    if (body.frame.Get() != record.object) {
        a = body.frameScale * btMatrix3x3(ToBt(t.LocalRotation())) * Scaling(t.LocalScale());
        offset = body.frameScale * ToBt(t.LocalPosition());
        record.objectPose = btTransform(ToBt(t.LocalRotation()), offset);
    }
    auto place = [&](const Vector3& p) { return a * ToBt(p) + offset; };
    // Each column is the image of one of the object's axes. Its length is the scale along that
    // axis, and the angles between columns show skew.
    btVector3 column[3] = {a.getColumn(0), a.getColumn(1), a.getColumn(2)};

    ColliderGeometry g = collider.Geometry();
    record.mesh = g.mesh;
    record.meshVersion = g.mesh ? g.mesh->Version() : 0;
    record.shape.reset();
    record.placement = btTransform::getIdentity();
    record.sphereRadius = 0;
    switch (g.kind) {
        case ColliderGeometry::Kind::Sphere: {
            // A sphere cannot be stretched, so it takes the largest scale: radius 0.5 under (1, 2,
            // 1) becomes 1. The lower bound keeps the radius above zero, which also marks the
            // record as a sphere for BuildLayout.
            float scale = std::max({column[0].length(), column[1].length(), column[2].length()});
            record.sphereRadius = std::max(g.radius * scale, 1e-4f);
            record.shape = std::make_unique<btSphereShape>(record.sphereRadius);
            record.placement.setOrigin(place(g.center));
            break;
        }
        case ColliderGeometry::Kind::Box: {
            // The column lengths already contain the scale: a side of 2 along an axis scaled by 3
            // gives a half extent of 3.
            btVector3 half(g.size.x * 0.5f * column[0].length(), g.size.y * 0.5f * column[1].length(),
                           g.size.z * 0.5f * column[2].length());
            bool square = true;
            for (int i = 0; i < 3; ++i) {
                // An axis scaled to nothing has no direction to normalise, so such a box goes to
                // the hull branch. For the others the test below allows a cosine of up to 1e-4
                // between two axes.
                if (column[i].length2() < 1e-12f) square = false;
                for (int j = i + 1; j < 3 && square; ++j)
                    if (std::abs(column[i].dot(column[j])) > 1e-4f * column[i].length() * column[j].length()) square = false;
            }
            if (square) {
                btVector3 x = column[0].normalized(), y = column[1].normalized(), z = column[2].normalized();
                // Three mirrored axes have determinant -1, which no rotation has and a btTransform
                // is not meant to hold. Turning one axis round makes it +1.
                if (x.cross(y).dot(z) < 0) x = -x;  // a mirrored box is the same box
                btMatrix3x3 rotation(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
                // A negative size would give a negative half extent, hence the absolute value. The
                // small addition gives a flat box some thickness.
                record.shape = std::make_unique<btBoxShape>(half.absolute() + btVector3(1e-4f, 1e-4f, 1e-4f));
                record.placement = btTransform(rotation, place(g.center));
            } else {
                // Skewed by a non-uniform scale above a turn: the hull of the eight corners.
                std::vector<btVector3> corners;
                Vector3 h = g.size * 0.5f;
                // The three low bits of i choose the signs: i = 5 is binary 101 and gives +x, -y,
                // +z.
                for (int i = 0; i < 8; ++i)
                    corners.push_back(place(g.center + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
                record.shape = backends::MakeHull(std::move(corners));
            }
            break;
        }
        case ColliderGeometry::Kind::Hull: {
            // Without a mesh the record keeps a null shape, and BuildLayout leaves it out of the
            // body.
            if (!g.mesh) break;
            // The placement is worked into the vertices, so record.placement stays the identity
            // and a body with this hull alone needs no compound.
            record.shape = backends::MakeMeshHull(g.mesh->Vertices(), g.mesh->Triangles(), a, offset);
            break;
        }
    }
}

void PhysicsScene::BuildLayout(Body& body) {
    body.layoutDirty = false;
    // Members arrive in the order in which they were rehomed. Sorting fixes the child indices by
    // registration, whatever happened before.
    std::sort(body.members.begin(), body.members.end(), [](const Record* a, const Record* b) { return a->seq < b->seq; });
    body.shaped.clear();
    body.radius = 0;
    // Zero means that the body has no sphere, which is why the minimum below treats it as unset.
    body.minSphereRadius = 0;
    for (Record* r : body.members) {
        if (!r->shape) continue;
        body.shaped.push_back(r);
        if (r->sphereRadius > 0)
            body.minSphereRadius = body.minSphereRadius > 0 ? std::min(body.minSphereRadius, r->sphereRadius) : r->sphereRadius;
    }

    btCollisionShape* shape = &emptyShape_;
    // One shape can be used directly only if it sits at the body's origin unturned. A lone sphere
    // with an offset centre still needs a compound to hold the offset.
    bool single = body.shaped.size() == 1 && body.shaped[0]->placement == btTransform::getIdentity();
    if (!body.shaped.empty() && !single)
        body.compound = std::make_unique<backends::FixedCompoundShape>(static_cast<int>(body.shaped.size()));
    for (Record* r : body.shaped) {
        btVector3 lo, hi;
        r->shape->getAabb(r->placement, lo, hi);
        // The body's radius is measured from its origin over all the shapes. PlanMotions uses it
        // to bound how far a turning body sweeps.
        body.radius = std::max(body.radius, backends::FarthestCorner(lo, hi));
        if (body.compound) body.compound->AddChild(r->placement, r->shape.get(), lo, hi);
    }
    if (single) {
        shape = body.shaped[0]->shape.get();
    } else if (body.compound) {
        // The tree is built once, after the last child and before the world asks the shape for
        // anything.
        body.compound->BuildTree();
        shape = body.compound.get();
    }
    bool rigid = IsRigidKind(body.kind);
    if (!body.bullet) {
        // Only for a newly made Bullet body. One that was merely detached keeps its pose and
        // velocity, and just its shape is exchanged.
        if (rigid) StartRigidPose(body);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        body.bullet = std::make_unique<btRigidBody>(info);
        body.bullet->setWorldTransform(body.current);
        // Bullet takes a kinematic body's velocity from the difference between this transform and
        // the world transform. Equal ones mean that it starts without any.
        body.bullet->setInterpolationWorldTransform(body.current);
        if (body.kind != BodyKind::Dynamic) backends::MakeKinematic(*body.bullet);
        if (body.kind == BodyKind::Trigger)
            body.bullet->setCollisionFlags(body.bullet->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        body.bullet->setCollisionShape(shape);
    }
    body.bullet->setUserPointer(&body);
    // Comes before the body is added, because it settles body.kind, from which the group and mask
    // on the next lines follow, and Bullet reads the collision flags on adding. A body without
    // shapes gets the mask 0 and meets nothing.
    if (rigid) ApplyRigidSettings(body);
    core_.world.addRigidBody(body.bullet.get(), GroupOf(body.kind), body.shaped.empty() ? 0 : MaskOf(body.kind));
}

void PhysicsScene::StartRigidPose(Body& body) {
    // A new rigid body starts where its transform is now.
    const Transform& t = body.frame.Get()->GetTransform();
    body.current = body.target = RigidPose(t);
    // Recording the start as if we had written it keeps TrackFrame and ReadRigidMotion from taking
    // it for a placement by game code.
    body.frameVersion = body.writtenVersion = t.WorldVersion();
    body.writtenPosition = t.LocalPosition();
    body.writtenRotation = t.LocalRotation();
}

void PhysicsScene::ApplyRigidSettings(Body& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *body.bullet;
    body.settingsVersion = rb.SettingsVersion();
    bool kinematic = rb.IsKinematic();
    body.kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    const Transform& t = body.frame.Get()->GetTransform();
    if (kinematic) {
        backends::MakeKinematic(b);
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        // The body was wherever the simulation had it, and the transform may differ. The gap
        // becomes ordinary kinematic motion in the next step.
        body.current = b.getWorldTransform();
        body.target = RigidPose(t);
        body.frameVersion = t.WorldVersion();
    } else {
        bool wasKinematic = b.isKinematicObject();
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // An empty shape has no extent to derive an inertia from, so a body without shapes gets a
        // tenth of its mass about each axis: mass 2 gives 0.2. It can still be turned then.
        if (b.getCollisionShape() != &emptyShape_) b.getCollisionShape()->calculateLocalInertia(rb.Mass(), inertia);
        else inertia = btVector3(1, 1, 1) * (rb.Mass() * 0.1f);
        b.setMassProps(rb.Mass(), inertia);
        // The world inertia depends on the values just set and on the body's turn, and Bullet does
        // not refresh it in setMassProps.
        b.updateInertiaTensor();
        b.setDamping(backends::DampingFromDrag(rb.Drag()), backends::DampingFromDrag(rb.AngularDrag()));
        b.setFlags(backends::DynamicBodyFlags(rb.UseGravity()));
        b.setGravity(rb.UseGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
        // A resting body comes through here too when Wake calls this. It would land where its
        // transform is, so Wake saves the pose and sets it again afterwards.
        if (wasKinematic) {
            // Leaving kinematic: start at rest where the transform is.
            StartRigidPose(body);
            b.setWorldTransform(body.current);
            b.setInterpolationWorldTransform(body.current);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
        }
        // The plain setter would leave a body alone whose deactivation is disabled; forcing makes
        // it an ordinary active body that may fall asleep.
        b.forceActivationState(ACTIVE_TAG);
        b.setCcdMotionThreshold(0);  // speculative contacts stop fast spheres
    }
}

void PhysicsScene::ReadRigidSettings(Body& body) {
    Rigidbody& rb = *body.rigidbody;
    // A detached body needs nothing here, since BuildLayout applies the settings itself later in
    // the same Sync.
    if (rb.SettingsVersion() == body.settingsVersion || body.layoutDirty) return;
    if (rb.IsKinematic() != (body.kind == BodyKind::Kinematic)) {
        // Collision groups change with the kind: the body is built and added again.
        Detach(body);
        return;
    }
    btRigidBody& b = *body.bullet;
    // Bullet files a body by group, mask and static flag when it is added, so a change of settings
    // is made outside the world.
    core_.world.removeRigidBody(&b);
    ApplyRigidSettings(body);
    core_.world.addRigidBody(&b, GroupOf(body.kind), body.shaped.empty() ? 0 : MaskOf(body.kind));
}

void PhysicsScene::ReadRigidMotion(Body& body) {
    Rigidbody& rb = *body.rigidbody;
    // Taken for kinematic bodies as well, though only the stepping of dynamic ones uses it. The
    // force is held for all the steps of this frame.
    body.force = ToBt(rb.TakeForce());
    if (body.kind != BodyKind::Dynamic) {
        rb.TakeVelocityChange();
        return;
    }
    btRigidBody& b = *body.bullet;
    if (!body.force.isZero()) Wake(body);
    const Transform& t = body.frame.Get()->GetTransform();
    // (Not told by the world version: a transform whose world placement was not read since
    // our last write does not count a second change.)
    if (t.LocalPosition() != body.writtenPosition || !Same(t.LocalRotation(), body.writtenRotation)) {
        // Waking comes before the new pose is set, because Wake puts the body back where it lay.
        Wake(body);
        // Game code placed the body: take the new pose, keep the velocity. (When only an
        // ancestor moved, the body keeps its world pose and the transform is rewritten.)
        btTransform pose = RigidPose(t);
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);
        b.activate(true);
        // Stored again here, so that this placement is taken over once and the next comparison
        // starts from it.
        body.writtenPosition = t.LocalPosition();
        body.writtenRotation = t.LocalRotation();
    }
    if (rb.TakeVelocityChange()) {
        // Wake leaves the body with zero velocity, so the new velocity must be set after it.
        Wake(body);
        b.setLinearVelocity(ToBt(rb.Velocity()));
        b.setAngularVelocity(ToBt(rb.AngularVelocity()));
        b.activate(true);
    }
}

void PhysicsScene::CheckChanged() {
    // In registration order, as a scan of every record would meet them: a record marked by the
    // check of another is checked in this pass if it comes after that one, else at the next.
    auto before = [](const Record* a, const Record* b) { return a->seq < b->seq; };
    auto after = [](const Record* a, const Record* b) { return a->seq > b->seq; };
    // The swap empties dirty_, which then collects just what the checks below mark.
    checking_.swap(dirty_);
    // Records are often queued in order already, and then the sort is skipped.
    if (!std::is_sorted(checking_.begin(), checking_.end(), before)) std::sort(checking_.begin(), checking_.end(), before);
    size_t next = 0;
    while (next < checking_.size() || !late_.empty()) {
        Record* record = nullptr;
        // Takes the lower number of two ordered sources, the sorted list and the heap of late
        // arrivals. If 3 and 7 are queued and the check of 3 marks 2 and 5, then 5 is checked
        // before 7, and 2 waits for the next Sync.
        if (!late_.empty() && (next == checking_.size() || late_.front()->seq < checking_[next]->seq)) {
            std::pop_heap(late_.begin(), late_.end(), after);
            record = late_.back();
            late_.pop_back();
        } else {
            record = checking_[next++];
        }
        // Cleared before the check, so the record can be marked again by its own check. Such a
        // mark is not later in order and is deferred.
        record->queued = false;
        CheckRecord(*record);
        // A record is checked at most once in a pass, since later marks on it are deferred. It
        // therefore enters this list once.
        if (record->shapeDirty) building_.push_back(record);
        for (Record* marked : dirty_) {
            if (marked->seq > record->seq) {
                late_.push_back(marked);
                std::push_heap(late_.begin(), late_.end(), after);
            } else {
                deferred_.push_back(marked);
            }
        }
        dirty_.clear();
    }
    checking_.clear();
    // Deferred records keep their queued flag and form the start of the next queue. The swap
    // leaves deferred_ empty, as dirty_ was just cleared.
    dirty_.swap(deferred_);
}

void PhysicsScene::Sync() {
    PurgeRemoved();
    // Runs before the checks because it queues records: a new frame scale or a vanished frame
    // object is then dealt with in this Sync.
    for (auto& body : bodies_) TrackFrame(*body);
    // A mesh sends no notice to its colliders. One counter over all the meshes spares the walk
    // through the records while none has changed.
    if (Mesh::AnyVersion() != meshesSeen_) {
        meshesSeen_ = Mesh::AnyVersion();
        // A record whose collider changed is marked already, and its old mesh may be gone.
        for (auto& record : records_)
            if (record->mesh && record->collider->Version() == record->builtVersion && record->mesh->Version() != record->meshVersion)
                MarkDirty(*record);
    }
    CheckChanged();
    // Bodies that lost their last member during the checks go before any shape is built or any
    // layout made.
    EraseDeadBodies();
    // Shapes are built after all the checks, when each record has its final body and the scale of
    // that body's frame is known.
    for (Record* record : building_) BuildShape(*record);
    building_.clear();
    for (auto& body : bodies_) {
        // The order of the three matters. New settings may detach the body, the layout then builds
        // it again, and reading the motion needs a Bullet body that is in place.
        if (body->rigidbody) ReadRigidSettings(*body);
        if (body->layoutDirty) BuildLayout(*body);
        if (body->rigidbody) ReadRigidMotion(*body);
    }
}

// ---- stepping ----

int PhysicsScene::Simulate(int steps, const Vector3& gravity, float maxSubstepTravel) {
    ApplyGravity(gravity);
    Sync();
    // The scene is already synchronised at this point, so a frame without steps still brings new
    // and changed colliders into the world.
    if (steps <= 0) return 0;
    const float seconds = PhysicsWorld::kFixedStep * static_cast<float>(steps);
    const FrameBodies bodies = SortBodies();
    const std::vector<backends::DynamicBound> bounds = backends::DynamicBounds(bodies.dynamic);
    const MotionPlan plan = PlanMotions(bodies, bounds, seconds);
    const SteppingFrame stepping = ChooseSteppingFrame(bodies, plan, bounds, steps, seconds, maxSubstepTravel);
    assert(stepping.substeps >= 1 && stepping.substeps <= backends::kMaxSubstepsPerStep);
    // No pushing surface near the balls moves more than its share of the smallest radius in a
    // substep (in the frame the step runs in), unless the substeps are at their cap.
    assert(stepping.substeps == backends::kMaxSubstepsPerStep || bodies.minRadius <= 0 || maxSubstepTravel <= 0 ||
           stepping.travel / static_cast<float>(steps * stepping.substeps) <= maxSubstepTravel * bodies.minRadius * 1.001f);

    // The whole motion of the frame is spread over this many substeps: 2 steps of 4 substeps make
    // 8, each a quarter of kFixedStep long.
    const int total = steps * stepping.substeps;
    const btScalar h = PhysicsWorld::kFixedStep / static_cast<btScalar>(stepping.substeps);
    core_.world.getSolverInfo().m_numIterations = backends::SolverIterations(stepping.substeps);
    // A sleeping or resting ball would not react to a wall that moves under it, so any motion
    // wakes all the dynamic bodies.
    if (!bodies.moving.empty()) {
        WakeAll(bodies.dynamicBodies);
        for (Body* body : bodies.dynamicBodies) body->bullet->activate();
    }
    if (stepping.frame)
        StepInFrame(*stepping.frame, bodies.others, stepping.nearOthers, bodies.dynamicBodies, total, stepping.substeps, h);
    else
        StepInWorld(bodies.moving, bodies.dynamicBodies, total, stepping.substeps, h);
    FinishFrame(bodies, plan, seconds);
    return total;
}

void PhysicsScene::ApplyGravity(const Vector3& gravity) {
    if (gravity == gravity_) return;
    // Bullet hands a new gravity to awake bodies only: wake them all.
    gravity_ = gravity;
    core_.world.setGravity(ToBt(gravity));
    for (auto& body : bodies_)
        if (body->kind == BodyKind::Dynamic && body->bullet && body->rigidbody->UseGravity()) {
            // gravity_ is already the new one here, as Wake reads it when it applies the settings
            // again.
            Wake(*body);
            body->bullet->setGravity(ToBt(gravity));
            body->bullet->activate(true);
        }
}

PhysicsScene::FrameBodies PhysicsScene::SortBodies() const {
    FrameBodies sorted;
    for (auto& body : bodies_) {
        if (body->kind == BodyKind::Dynamic) {
            sorted.dynamic.push_back(body->bullet.get());
            sorted.dynamicBodies.push_back(body.get());
            // The smallest sphere of all the dynamic bodies sets the scale for the substeps; a
            // body without spheres has 0 and must not lower it.
            if (body->minSphereRadius > 0)
                sorted.minRadius = sorted.minRadius > 0 ? std::min(sorted.minRadius, body->minSphereRadius) : body->minSphereRadius;
        } else if (body->bullet && body->shaped.empty()) {
            sorted.shapeless.push_back(body.get());  // meets nothing: moved once, and no ball is woken for it
        } else if (body->bullet) {
            sorted.others.push_back(body.get());
            if (!(body->current == body->target)) sorted.moving.push_back(body.get());
        }
    }
    return sorted;
}

PhysicsScene::MotionPlan PhysicsScene::PlanMotions(const FrameBodies& bodies, const std::vector<backends::DynamicBound>& bounds,
                                                   float seconds) const {
    MotionPlan plan;
    // Parallel to bodies.others: motion[i] belongs to others[i], here and in the functions that
    // receive the plan. A body that stands still keeps the default entry.
    plan.motion.resize(bodies.others.size());
    for (size_t i = 0; i < bodies.others.size(); ++i) {
        const Body* body = bodies.others[i];
        Motion& m = plan.motion[i];
        // Triggers have their motion planned, since they must be placed, but they push nothing and
        // so do not ask for more substeps.
        m.pushes = body->kind != BodyKind::Trigger && !body->shaped.empty();
        if (!(body->current == body->target)) {
            float reach = backends::DynamicReach(body->current.getOrigin(), bounds, seconds);
            m.travel = backends::MotionTravel(body->current, body->target, body->radius, reach);
            m.velocity = backends::MotionVelocity(body->current, body->target, seconds);
        }
        // A negative gap means that the body, grown by its own travel, can meet a ball within this
        // time.
        m.near = backends::DynamicGap(body->current.getOrigin(), body->radius + m.travel, bounds, seconds) < 0;
        if (!m.pushes) continue;
        // Counts bodies that are out of reach too. The jerk and the choice of frame below look at
        // near ones alone.
        plan.worldTravel = std::max(plan.worldTravel, m.travel);
        if (!m.near) continue;
        plan.worldJerk = std::max(plan.worldJerk, backends::VelocityChange(m.velocity, body->lastVelocity, bodies.dynamic));
        // The near pushing body with the longest travel becomes the candidate frame, because
        // standing still in its own frame removes the most motion. Between equals the first one
        // stays.
        if (m.travel > 0 && (plan.frameIndex < 0 || m.travel > plan.motion[static_cast<size_t>(plan.frameIndex)].travel))
            plan.frameIndex = static_cast<int>(i);
    }
    return plan;
}

PhysicsScene::SteppingFrame PhysicsScene::ChooseSteppingFrame(const FrameBodies& bodies, const MotionPlan& plan,
                                                              const std::vector<backends::DynamicBound>& bounds, int steps,
                                                              float seconds, float maxSubstepTravel) const {
    // Travel is given for the whole frame and is divided by the steps: 6 units over 3 steps are
    // planned as 2 per step.
    auto substepsFor = [&](float travel, float speed, float jerk) {
        return backends::PlanSubsteps(travel / static_cast<float>(steps), speed, jerk, bodies.minRadius, maxSubstepTravel,
                                      PhysicsWorld::kFixedStep);
    };
    SteppingFrame stepping;
    // An empty RigidVelocity is a frame at rest, so this is the balls' plain world speed.
    stepping.substeps = substepsFor(plan.worldTravel, backends::RelativeSpeed({}, bodies.dynamic), plan.worldJerk);
    stepping.travel = plan.worldTravel;
    // No moving body that pushes is near a ball, so there is nothing to gain from another frame.
    if (plan.frameIndex < 0) return stepping;
    Body* frame = bodies.others[static_cast<size_t>(plan.frameIndex)];
    // In the frame the other near bodies move relative to it; far ones are left where they are
    // in it, which carries them along with the frame: only a body that is out of the balls' reach
    // both on its own way and where the frame carries it counts as far.
    const btTransform fromFrame = frame->current.inverse(), toFrame = frame->target.inverse();
    float relativeTravel = 0;
    std::vector<Body*> nearOthers;
    for (size_t i = 0; i < bodies.others.size(); ++i) {
        Body* body = bodies.others[i];
        if (body == frame) continue;
        float reach = backends::DynamicReach(body->current.getOrigin(), bounds, seconds);
        // Both poses are taken into the frame at their own time. A body fixed to the frame has the
        // same pose at start and end, and so no motion there.
        float travel = backends::MotionTravel(fromFrame * body->current, toFrame * body->target, body->radius, reach);
        if (!plan.motion[i].near &&
            backends::DynamicGap(body->current.getOrigin(), body->radius + plan.motion[i].travel + travel, bounds, seconds) >= 0)
            continue;
        // Near triggers are in this list as well, since StepInFrame has to place them. They do not
        // raise the travel.
        nearOthers.push_back(body);
        if (plan.motion[i].pushes) relativeTravel = std::max(relativeTravel, travel);
    }
    const int framed = substepsFor(relativeTravel, backends::RelativeSpeed(plan.motion[static_cast<size_t>(plan.frameIndex)].velocity, bodies.dynamic),
                                   plan.worldJerk);
    // Two bodies turning independently near the balls: the world is the better frame.
    if (framed > stepping.substeps) return stepping;
    stepping.frame = frame;
    stepping.substeps = framed;
    stepping.travel = relativeTravel;
    stepping.nearOthers = std::move(nearOthers);
    return stepping;
}

void PhysicsScene::FinishFrame(const FrameBodies& bodies, const MotionPlan& plan, float seconds) {
    for (size_t i = 0; i < bodies.others.size(); ++i) {
        // The motion is used up. Until the transform changes again, the body counts as still.
        bodies.others[i]->current = bodies.others[i]->target;
        // Kept for the next frame, where PlanMotions compares it with the new velocity to see how
        // abruptly the body changes its motion.
        bodies.others[i]->lastVelocity = plan.motion[i].velocity;
    }
    for (Body* body : bodies.shapeless) {
        // These bodies were not stepped, but their velocity is kept like that of the others, so
        // that one that gains a shape does not seem to start from rest.
        body->lastVelocity = body->current == body->target ? backends::RigidVelocity{} : backends::MotionVelocity(body->current, body->target, seconds);
        body->current = body->target;
        body->bullet->setWorldTransform(body->current);
        body->bullet->setInterpolationWorldTransform(body->current);
    }
    // Covers the whole loop: writing one body's transform can raise placement notices.
    writingBack_ = true;
    for (Body* body : bodies.dynamicBodies) {
        // A step never leaves a body at a place that is not a number: the contacts, the rest and
        // the transforms would carry it on without a word.
        assert(std::isfinite(body->bullet->getWorldTransform().getOrigin().length2()));
        WriteBack(*body);
    }
    writingBack_ = false;
    // Comes after the write-back, because a body put to rest stores a zero velocity that WriteBack
    // would otherwise replace.
    UpdateRest(bodies.dynamicBodies, seconds, bodies.moving.empty());
}

void PhysicsScene::Wake(Body& body) {
    // Also ends the recursion through a pile: a neighbour that has been woken no longer rests and
    // returns here.
    if (!body.bullet || !backends::IsResting(*body.bullet)) return;
    // Dynamic again, at rest where it lay (its transform may have moved with an ancestor since).
    const btTransform pose = body.bullet->getWorldTransform();
    // Sets the body at its transform with no velocity, which is why the pose is saved above and
    // put back below.
    ApplyRigidSettings(body);
    body.bullet->setWorldTransform(pose);
    body.bullet->setInterpolationWorldTransform(pose);
    body.restSeconds = 0;
    // Whatever rests touching it wakes too: nothing is left lying on air.
    backends::WakeTouching(*core_.broadphase.getOverlappingPairCache(), *body.bullet,
                           [this](btRigidBody& b) { Wake(*static_cast<Body*>(b.getUserPointer())); });
}

bool PhysicsScene::IsResting(const Rigidbody& rigidbody) const {
    auto it = bodyOfRigidbody_.find(&rigidbody);
    return it != bodyOfRigidbody_.end() && it->second->bullet && backends::IsResting(*it->second->bullet);
}

void PhysicsScene::WakeAll(const std::vector<Body*>& dynamicBodies) {
    for (Body* body : dynamicBodies) Wake(*body);
}

void PhysicsScene::UpdateRest(const std::vector<Body*>& dynamicBodies, float seconds, bool still) {
    for (Body* body : dynamicBodies) {
        btRigidBody& b = *body->bullet;
        if (backends::IsResting(b)) continue;
        const btVector3& at = b.getWorldTransform().getOrigin();
        btScalar radius = body->minSphereRadius;
        // A body without spheres is measured by the bounding sphere of its shape instead.
        if (radius <= 0) {
            btVector3 center;
            b.getCollisionShape()->getBoundingSphere(center, radius);
        }
        // Rest is judged by the distance from an anchor and not by speed. The anchor stays put
        // while the body is within its share of the radius, so slow rolling adds up and restarts
        // the clock, while jitter in place does not. Any moving body in the scene restarts it too.
        if (!still || (at - body->restAnchor).length() > backends::kRestTravelShare * radius) {
            body->restAnchor = at;
            body->restSeconds = 0;
            continue;
        }
        body->restSeconds += seconds;
        if (body->restSeconds < backends::kRestSeconds) continue;
        backends::PutToRest(b);
        // Otherwise the component would go on showing the small velocity that the last write-back
        // stored.
        if (body->rigidbody) body->rigidbody->StoreSimulatedVelocity({}, {});
    }
}

void PhysicsScene::StepInWorld(const std::vector<Body*>& moving, const std::vector<Body*>& dynamicBodies, int total, int substeps, btScalar h) {
    // Asked once, since bodies are put to rest only after the stepping. When one wakes on the way,
    // the flag merely stays set.
    const bool resting = std::any_of(dynamicBodies.begin(), dynamicBodies.end(), [](const Body* b) { return backends::IsResting(*b->bullet); });
    for (int i = 1; i <= total; ++i) {
        // Runs from 1/total to 1, so the last substep ends exactly at the target: with a total of
        // 4 it is 0.25, 0.5, 0.75, 1.
        btScalar f = static_cast<btScalar>(i) / static_cast<btScalar>(total);
        // Only the world transform is set. Bullet compares it with the previous one and gives the
        // body the matching velocity, with which it pushes balls.
        for (Body* body : moving) body->bullet->setWorldTransform(backends::Interpolate(body->current, body->target, f));
        // Bullet clears the forces at the end of a step, so they are applied again in each
        // substep.
        for (Body* body : dynamicBodies)
            if (!body->force.isZero()) body->bullet->applyCentralForce(body->force);
        if (resting)
            backends::WakeApproached(*core_.broadphase.getOverlappingPairCache(), h,
                                     [this](btRigidBody& b) { Wake(*static_cast<Body*>(b.getUserPointer())); });
        // With 0 as the substep limit Bullet takes one step of exactly h and does no interpolation
        // of its own.
        core_.world.stepSimulation(h, 0);
        // Triggers are scanned at the end of whole steps: with 4 substeps at i = 4, 8 and so on.
        if (i % substeps == 0 && triggerBodies_ > 0) ScanTriggers();
    }
}

void PhysicsScene::StepInFrame(Body& frame, const std::vector<Body*>& others, const std::vector<Body*>& nearOthers,
                               const std::vector<Body*>& dynamicBodies, int total, int substeps, btScalar h) {
    // FrameStepper works on world poses of the frame, while the Bullet bodies hold poses relative
    // to it until Leave. There is no waking of approached bodies here, as a moving frame has made
    // Simulate wake them all.
    const btTransform start = frame.current, end = frame.target;
    auto place = [](Body& body, const btTransform& pose) {
        // Both transforms are set, so that Bullet sees no velocity in the jump between world and
        // frame coordinates.
        body.bullet->setWorldTransform(pose);
        body.bullet->setInterpolationWorldTransform(pose);
    };
    std::vector<backends::FrameStepper::Item> items;
    items.reserve(dynamicBodies.size());
    // The forces go along with the items, since FrameStepper applies them itself in world
    // directions.
    for (Body* body : dynamicBodies) items.push_back({body->bullet.get(), body->force});
    frameStepper_.Enter(start, std::move(items));
    btTransform toStart = start.inverse();
    // The frame body stands at the identity for the whole loop. Bodies that are not in nearOthers
    // keep this placement relative to it and ride along.
    for (Body* body : others) place(*body, body == &frame ? btTransform::getIdentity() : toStart * body->current);

    btTransform from = start;
    for (int i = 1; i <= total; ++i) {
        btScalar f = static_cast<btScalar>(i) / static_cast<btScalar>(total);
        btTransform to = backends::Interpolate(start, end, f);
        btTransform toFrame = to.inverse(), fromFrame = from.inverse();
        btScalar before = static_cast<btScalar>(i - 1) / static_cast<btScalar>(total);
        for (Body* body : nearOthers) {
            // A body that pushes stands where it will be, and its speculative contacts take in the
            // way there. Bullet tests the balls where they are at the substep's start, in the
            // coordinates of `from`: a trigger is tested where it is then, in those coordinates.
            if (body->kind == BodyKind::Trigger)
                body->bullet->setWorldTransform(fromFrame * backends::Interpolate(body->current, body->target, before));
            else
                body->bullet->setWorldTransform(toFrame * backends::Interpolate(body->current, body->target, f));
        }
        // The three calls belong together. The first sets velocities relative to the frame, Bullet
        // resolves the contacts, and the third reads the world velocities back in the coordinates
        // of `to`, which the next round starts from.
        frameStepper_.BeforeSubstep(from, to, h);
        core_.world.stepSimulation(h, 0);
        frameStepper_.AfterSubstep(from, to, h);
        if (i % substeps == 0 && triggerBodies_ > 0) ScanTriggers();
        from = to;
    }
    frameStepper_.Leave(end);
    // The rest of the world returns to world coordinates as the balls did in Leave, at the poses
    // that FinishFrame will record as current.
    for (Body* body : others) place(*body, body->target);
}

void PhysicsScene::WriteBack(Body& body) {
    btRigidBody& b = *body.bullet;
    Transform& t = body.frame.Get()->GetTransform();
    if (body.rigidbody) body.rigidbody->StoreSimulatedVelocity(FromBt(b.getLinearVelocity()), FromBt(b.getAngularVelocity()));
    // A sleeping body has not moved, and its transform is left alone. If the version differs, an
    // ancestor has moved it, and it is written again to hold its world pose.
    if (!b.isActive() && t.WorldVersion() == body.writtenVersion) return;
    const btTransform& pose = b.getWorldTransform();
    t.SetRotation(FromBt(pose.getRotation()));
    t.SetPosition(FromBt(pose.getOrigin()));
    body.writtenVersion = t.WorldVersion();
    // Read back from the transform instead of kept from the pose, because ReadRigidMotion compares
    // exactly and the way through a parent rounds.
    body.writtenPosition = t.LocalPosition();
    body.writtenRotation = t.LocalRotation();
    // Marks the write as seen, so TrackFrame does not look at the scale again because of it.
    body.frameVersion = body.writtenVersion;
}

// ---- triggers ----

void PhysicsScene::ScanTriggers() {
    struct Pair {
        std::uint64_t trigger, other;
        Record *triggerRecord, *otherRecord;
    };
    std::vector<Pair> found;
    btCollisionDispatcher& dispatcher = core_.dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const auto* body0 = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
        const auto* body1 = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
        if (!body0 || !body1) continue;
        bool trigger0 = body0->kind == BodyKind::Trigger, trigger1 = body1->kind == BodyKind::Trigger;
        // Exactly one of the two must be a trigger; two solid bodies or two triggers make no
        // report.
        if (trigger0 == trigger1) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Speculative contacts exist before the shapes touch and have a positive distance, so
            // they are no overlap yet.
            if (point.getDistance() > 0) continue;
            Record* t = MemberAt(manifold->getBody0(), -1);
            Record* o = MemberAt(manifold->getBody1(), point.m_index1);
            // The trigger may be on either side of the manifold. The child index must come from
            // the side of the other body.
            if (trigger1) {
                t = MemberAt(manifold->getBody1(), -1);
                o = MemberAt(manifold->getBody0(), point.m_index0);
            }
            if (!t || !o || !t->collider || !o->collider || t->object == o->object) continue;
            found.push_back({t->seq, o->seq, t, o});
        }
    }
    auto less = [](const Pair& a, const Pair& b) { return a.trigger != b.trigger ? a.trigger < b.trigger : a.other < b.other; };
    // Several contact points or children can give the same pair. Sorting brings them together for
    // the removal below, and gives reports an order free of Bullet's manifold order.
    std::sort(found.begin(), found.end(), less);
    found.erase(std::unique(found.begin(), found.end(), [](const Pair& a, const Pair& b) { return a.trigger == b.trigger && a.other == b.other; }),
                found.end());
    std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
    now.reserve(found.size());
    for (const Pair& pair : found) {
        std::pair<std::uint64_t, std::uint64_t> key{pair.trigger, pair.other};
        // A pair is reported when it was not there at the previous scan. The search may rely on
        // order because overlaps_ was itself made from a sorted list. The handles let a collider
        // vanish before delivery.
        if (!std::binary_search(overlaps_.begin(), overlaps_.end(), key))
            reports_.push_back({Handle<Collider>(pair.triggerRecord->collider), Handle<Collider>(pair.otherRecord->collider)});
        now.push_back(key);
    }
    // Replaced as a whole, so a pair that separates is forgotten and reported anew when it meets
    // again.
    overlaps_ = std::move(now);
}

void PhysicsScene::DeliverTriggerReports() {
    std::vector<Report> reports;
    // The list is taken out first: a handler that leads to new reports adds them to reports_ and
    // not to the list being walked.
    reports.swap(reports_);
    auto tell = [](SceneObject& object, Collider& other) {
        // Index loop: a handler may add components.
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component* c = object.Components()[i].get();
            if (c->awoken_ && !c->destroyRequested_ && c->IsActiveAndEnabled()) c->OnTriggerEnter(other);
        }
    };
    for (const Report& report : reports) {
        // A report is dropped once either collider was switched off by an earlier handler.
        Collider* trigger = report.trigger.Get();
        Collider* other = report.other.Get();
        if (!trigger || !other || !recordOf_.count(trigger) || !recordOf_.count(other)) continue;
        tell(trigger->GetSceneObject(), *other);
        // The first round of handlers may have unregistered either collider, so both are looked up
        // again before the other object hears of it.
        if (!recordOf_.count(trigger) || !recordOf_.count(other)) continue;
        tell(other->GetSceneObject(), *trigger);
    }
}

// ---- ray tests ----

std::optional<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
    Vector3 direction = ray.direction.Normalized();
    // Written as a negation so that a distance that is not a number is refused as well.
    if (direction == Vector3{} || !(maxDistance > 0)) return std::nullopt;
    maxDistance = std::min(maxDistance, 100000.0f);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * maxDistance);

    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        ColliderRecord* hit = nullptr;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // For a compound Bullet passes the child's index in m_triangleIndex; a single shape
            // has no such info and gives -1.
            int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRecord* member = MemberAt(result.m_collisionObject, index);
            // Returning the present fraction leaves the search as it was, so a shape behind the
            // unregistered one can still be found.
            if (!member || !member->collider) return m_closestHitFraction;  // unregistered since the last step
            hit = member;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    } callback(from, to);
    // The ray poses as a dynamic body. The filter works both ways, so a body without shapes, whose
    // mask is 0, is passed over.
    callback.m_collisionFilterGroup = backends::kGroupDynamic;
    callback.m_collisionFilterMask = backends::kGroupDynamic | backends::kGroupKinematic | backends::kGroupFollower |
                                     (hitTriggers ? backends::kGroupTrigger : 0);
    // Each body is tested where it is now, not through the broadphase: after a frame stepped in
    // a moving body's frame its boxes are where that frame had the bodies.
    const btTransform rayFrom(btMatrix3x3::getIdentity(), from), rayTo(btMatrix3x3::getIdentity(), to);
    for (auto& body : bodies_) {
        btRigidBody* b = body->bullet.get();
        if (!b || !b->isInWorld() || !callback.needsCollision(b->getBroadphaseHandle())) continue;
        btVector3 lo, hi, normal;
        // A copy, because btRayAabb reads it as the limit and overwrites it with the entry point.
        // Boxes that begin beyond the closest hit so far are skipped.
        btScalar fraction = callback.m_closestHitFraction;
        b->getCollisionShape()->getAabb(b->getWorldTransform(), lo, hi);
        if (!btRayAabb(from, to, lo, hi, fraction, normal)) continue;
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, b, b->getCollisionShape(), b->getWorldTransform(), callback);
    }
    if (!callback.hasHit() || !callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.hit->collider;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld).Normalized();
    // The ray is exactly maxDistance long, as its direction is a unit vector: a fraction of 0.25
    // on a ray of 40 is a distance of 10.
    hit.distance = callback.m_closestHitFraction * maxDistance;
    return hit;
}

}  // namespace engine
