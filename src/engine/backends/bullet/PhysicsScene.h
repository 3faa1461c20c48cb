#pragma once
// The Bullet side of PhysicsWorld: which Bullet bodies stand for which colliders, kept in step
// with the scene graph. Backend-internal.
//
// Bodies:
// - a Rigidbody's object is one body with the non-trigger colliders of that object;
// - each trigger collider is a body of its own, following its object;
// - the other colliders ("followers") are grouped by the object they move with: colliders of
//   the children of one parent form one kinematic body (a compound) in that parent's frame, so
//   a turning maze of 1,500 walls costs one broadphase update per substep. An object that
//   moves relative to its parent, or has none, becomes the frame of its own colliders.
// Shapes are built in the frame of their body, with the scale of the scene baked in.
//
// Each sync checks only the colliders that may have changed: colliders tell of their own
// changes, objects of their local placement and parent, and the scene marks the colliders of
// bodies whose frame changed scale or went away; a change of any mesh has the colliders with a
// mesh compare versions. The others are not read, however many walls a maze has.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backends/bullet/BulletSettings.h"
#include "engine/backends/bullet/FixedCompoundShape.h"
#include "engine/backends/bullet/FrameStepper.h"
#include "engine/base/Math.h"
#include "engine/physics/ColliderListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Handle.h"
#include "engine/scene/PlacementListener.h"

namespace engine {

class Collider;
class Mesh;
class Rigidbody;
class SceneObject;

namespace backends {

struct Body;
struct ColliderRecord;

/// What is known of one object with colliders or a rigid body.
struct ObjectEntry {
    int colliders = 0;                   ///< registered colliders of the object, until purged
    ColliderRecord* live = nullptr;      ///< the first of those still registered (ColliderRecord::nextLive)
    Body* rigid = nullptr;               ///< body of its registered Rigidbody
    bool ownFrame = false;               ///< moved relative to its parent once: frames its own colliders
    std::uint64_t homeVersion = 1;       ///< grows when its colliders must find their body again
};

/// One registered collider.
struct ColliderRecord {
    Collider* collider = nullptr;  ///< nullptr once unregistered (purged at the next sync)
    SceneObject* object = nullptr;
    ObjectEntry* entry = nullptr;
    std::uint64_t seq = 0;         ///< registration order
    Body* body = nullptr;
    ColliderRecord* nextLive = nullptr;  ///< the next registered collider of the same object
    bool queued = false;           ///< to be checked at a sync (in PhysicsScene::dirty_)

    // What the shape was built from.
    std::uint64_t builtVersion = 0;       ///< Collider::Version()
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    std::uint64_t homeVersion = 0;        ///< ObjectEntry::homeVersion
    SceneObject* parent = nullptr;
    Vector3 localPosition, localScale;    ///< of the object, when framed by its parent
    Quaternion localRotation;
    std::uint64_t frameScaleVersion = 0;  ///< Body::frameScaleVersion
    bool shapeDirty = true;

    // The shape in the body's frame.
    std::unique_ptr<btCollisionShape> shape;  ///< nullptr: nothing to simulate (a mesh collider without a mesh)
    btTransform placement = btTransform::getIdentity();
    btTransform objectPose = btTransform::getIdentity();  ///< the object's rigid pose in the body frame
    float sphereRadius = 0;                               ///< world radius of a sphere shape, else 0
};

enum class BodyKind { Follower, Kinematic, Dynamic, Trigger };

struct Body {
    BodyKind kind = BodyKind::Follower;
    Handle<SceneObject> frame;        ///< the object whose world pose the body takes
    const SceneObject* frameKey = nullptr;  ///< the same object as a map key (valid after it died)
    Rigidbody* rigidbody = nullptr;   ///< for Dynamic and Kinematic
    bool dead = false;
    std::vector<ColliderRecord*> members;
    bool layoutDirty = true;              ///< the Bullet body must be (re)built from the members

    // The Bullet side: one rigid body whose shape is the only member's or a compound of all.
    std::unique_ptr<btRigidBody> bullet;
    std::unique_ptr<FixedCompoundShape> compound;
    std::vector<ColliderRecord*> shaped;  ///< members with a shape; shaped[i] is compound child i

    // Frame tracking (Follower, Kinematic, Trigger).
    std::uint64_t frameVersion = 0;   ///< frame's WorldVersion when `target` was read
    btTransform current = btTransform::getIdentity();  ///< pose the Bullet bodies are at
    btTransform target = btTransform::getIdentity();   ///< pose of the frame object now
    btMatrix3x3 frameScale = btMatrix3x3::getIdentity();  ///< frame's world matrix without its rigid pose
    std::uint64_t frameScaleVersion = 1;
    float radius = 0;                 ///< farthest collider point from the frame origin
    float minSphereRadius = 0;        ///< smallest sphere member (world units), 0 for none

    // Rigid bodies.
    std::uint64_t settingsVersion = 0;
    std::uint64_t writtenVersion = 0; ///< frame WorldVersion after the last pose write
    Vector3 writtenPosition;          ///< local placement after the last pose write
    Quaternion writtenRotation;
    btVector3 force{0, 0, 0};

    // Motion over the last simulated frame (zero when it stood still), for the change of velocity.
    RigidVelocity lastVelocity;

    // Dynamic bodies: where it has stayed since, and for how long (seconds), toward resting (BodyRest.h).
    btVector3 restAnchor{0, 0, 0};
    float restSeconds = 0;
};

}  // namespace backends

class PhysicsScene final : private ColliderListener, private PlacementListener {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);

    /// Brings the bodies in line with the scene, runs `steps` fixed steps (0 is allowed) and
    /// writes dynamic poses back; returns the substeps run.
    int Simulate(int steps, const Vector3& gravity, float maxSubstepTravel);
    /// Delivers the trigger entries found by the last Simulate.
    void DeliverTriggerReports();
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, bool hitTriggers);
    /// Whether the body of `rigidbody` rests (BodyRest.h).
    bool IsResting(const Rigidbody& rigidbody) const;

private:
    using Record = backends::ColliderRecord;
    using Body = backends::Body;

    void ColliderChanged(Collider& collider) override;
    void PlacementChanged(SceneObject& object) override;
    void MarkDirty(Record& record);
    void MarkEntry(backends::ObjectEntry& entry);
    void Listen(SceneObject& object, const backends::ObjectEntry& entry);

    void Sync();
    void PurgeRemoved();
    void TrackFrame(Body& body);
    void CheckChanged();
    void CheckRecord(Record& record);
    void Rehome(Record& record);
    Body* DesiredBody(Record& record);
    Body& FollowerBody(SceneObject& frame, const btTransform* startPose);
    Body& NewBody(backends::BodyKind kind, SceneObject& frame);
    void Forget(Body& body);
    void BuildShape(Record& record);
    void BuildLayout(Body& body);
    void Detach(Body& body);
    void ApplyRigidSettings(Body& body);
    void StartRigidPose(Body& body);
    void EraseDeadBodies();
    void ReadRigidSettings(Body& body);
    void ReadRigidMotion(Body& body);
    void Wake(Body& body);
    void WakeAll(const std::vector<Body*>& dynamicBodies);
    void UpdateRest(const std::vector<Body*>& dynamicBodies, float seconds, bool still);
    void WriteBack(Body& body);
    void ScanTriggers();
    /// The bodies of one frame's simulation by role.
    struct FrameBodies {
        std::vector<const btRigidBody*> dynamic;  ///< the Bullet bodies of dynamicBodies
        std::vector<Body*> dynamicBodies;
        std::vector<Body*> others;     ///< kinematic, follower and trigger bodies with a shape
        std::vector<Body*> moving;     ///< those of the others that move this frame
        std::vector<Body*> shapeless;  ///< bodies that meet nothing
        float minRadius = 0;           ///< smallest dynamic sphere radius (world units), 0 for none
    };
    /// How one of the other bodies moves this frame.
    struct Motion {
        float travel = 0;  ///< longest path of its points near the balls, in the world (units)
        bool near = false; ///< it can reach a ball this frame
        bool pushes = false;
        backends::RigidVelocity velocity;
    };
    struct MotionPlan {
        std::vector<Motion> motion;  ///< per entry of FrameBodies::others
        int frameIndex = -1;         ///< the other body moving most near the balls, -1 for none
        float worldTravel = 0;       ///< longest travel of a pushing body (units)
        float worldJerk = 0;         ///< largest change of a near body's velocity (units per second)
    };
    /// The frame the step runs in (none: the world), its substeps per fixed step, and the other
    /// bodies that move relative to that frame.
    struct SteppingFrame {
        Body* frame = nullptr;
        int substeps = 1;
        float travel = 0;  ///< longest travel of a pushing body near the balls in that frame (units)
        std::vector<Body*> nearOthers;
    };
    // The phases of Simulate, in order.
    void ApplyGravity(const Vector3& gravity);
    FrameBodies SortBodies() const;
    MotionPlan PlanMotions(const FrameBodies& bodies, const std::vector<backends::DynamicBound>& bounds, float seconds) const;
    SteppingFrame ChooseSteppingFrame(const FrameBodies& bodies, const MotionPlan& plan, const std::vector<backends::DynamicBound>& bounds,
                                      int steps, float seconds, float maxSubstepTravel) const;
    void FinishFrame(const FrameBodies& bodies, const MotionPlan& plan, float seconds);
    void StepInWorld(const std::vector<Body*>& moving, const std::vector<Body*>& dynamicBodies, int total, int substeps, btScalar h);
    void StepInFrame(Body& frame, const std::vector<Body*>& others, const std::vector<Body*>& nearOthers,
                     const std::vector<Body*>& dynamicBodies, int total, int substeps, btScalar h);

    backends::BulletCore core_;
    btEmptyShape emptyShape_;
    std::vector<std::unique_ptr<Record>> records_;      // in registration order
    std::vector<std::unique_ptr<Body>> bodies_;         // in creation order
    std::unordered_map<const Collider*, Record*> recordOf_;
    std::unordered_map<const Rigidbody*, Body*> bodyOfRigidbody_;
    std::unordered_map<const SceneObject*, Body*> followerOf_;  // follower bodies by frame
    std::unordered_map<const SceneObject*, backends::ObjectEntry> entries_;
    std::uint64_t nextSeq_ = 1;
    bool removals_ = false;
    std::vector<Record*> dirty_;      // records to check at the next sync, in no order
    std::vector<Record*> checking_;   // this sync's, by registration order
    std::vector<Record*> late_;       // marked during the checks ahead of the one being checked, a heap
    std::vector<Record*> deferred_;   // marked during the checks behind the one being checked
    std::vector<Record*> building_;   // checked records whose shape is to be built
    std::uint64_t meshesSeen_ = 0;    // Mesh::AnyVersion at the last sync
    bool writingBack_ = false;        // our own pose writes need no check
    int triggerBodies_ = 0;
    Vector3 gravity_{0, -9.81f, 0};
    backends::FrameStepper frameStepper_;

    std::vector<std::pair<std::uint64_t, std::uint64_t>> overlaps_;  // (trigger seq, other seq), sorted
    struct Report {
        Handle<Collider> trigger, other;
    };
    std::vector<Report> reports_;
};

}  // namespace engine
