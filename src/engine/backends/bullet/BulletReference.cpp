/*
 * Builds a small Bullet world in which fixed pieces and boxes turn as one frame about the z axis
 * through the origin while equal spheres move among them. The constructor turns the scene
 * description into shapes first, then kinematic bodies for the frame and dynamic bodies for the
 * spheres. RunFrame adds up angle and time, and once at least one fixed step is due it simulates
 * the spheres in the frame's own coordinates, then returns them to world space. Between calls the
 * stored poses are therefore world poses, which SpherePosition relies on.
 */
#include "engine/backends/bullet/BulletReference.h"

#include <cmath>

#include "engine/backends/bullet/BulletSettings.h"
#include "engine/backends/bullet/BulletShapes.h"
#include "engine/backends/bullet/FixedCompoundShape.h"
#include "engine/backends/bullet/FrameStepper.h"
#include "engine/backends/bullet/StepPlan.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::backends {

// The order of the members matters: they are destroyed from last to first, so bodies go before the
// shapes they point to, and the world in core goes last.
struct BulletReference::Impl {
    BulletCore core;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // one per piece or box, in the frame
    std::unique_ptr<FixedCompoundShape> compound;
    std::vector<std::unique_ptr<btCompoundShape>> placed;   // boxes off the origin, one body each
    std::vector<std::unique_ptr<btRigidBody>> turning;      // the kinematic bodies of the frame
    std::unique_ptr<btSphereShape> sphereShape;
    std::vector<std::unique_ptr<btRigidBody>> spheres;
    std::vector<const btRigidBody*> dynamic;
    float sphereRadius = 0;
    float spin = 0;    // radians per second
    double angle = 0;  // frame angle the bodies have reached (radians)
    double targetAngle = 0;
    double accumulator = 0;
    int lastSubsteps = 0;
    RigidVelocity lastVelocity;  // of the frame in the last frame
    FrameStepper stepper;

    // Sets both poses because Bullet derives a kinematic body's velocity from the difference
    // between them; equal poses make the jump count as no motion.
    static void Place(btRigidBody& body, const btTransform& pose) {
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
    }

    static btTransform FramePose(double radians) {
        return btTransform(btQuaternion(btVector3(0, 0, 1), static_cast<btScalar>(radians)));
    }

    // The body only borrows the shape, so the caller must keep it alive in shapes, placed or
    // compound.
    void AddTurningBody(btCollisionShape* shape) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        auto body = std::make_unique<btRigidBody>(info);
        MakeKinematic(*body);
        core.world.addRigidBody(body.get(), kGroupFollower, kMaskFollower);
        turning.push_back(std::move(body));
    }
};

BulletReference::BulletReference(const ReferenceSceneDesc& desc, ReferenceOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.core.world.setGravity(btVector3(0, -9.81f, 0));
    if (options.bulletSphereContacts) {
        // Bullet looks up contact algorithms by ordered pair of shape types, so each pairing is
        // registered both ways round. These entries replace those set when core was built.
        for (int other : {COMPOUND_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE})
            for (auto [a, b] : {std::pair{int(SPHERE_SHAPE_PROXYTYPE), other}, std::pair{other, int(SPHERE_SHAPE_PROXYTYPE)}})
                s.core.dispatcher.registerCollisionCreateFunc(a, b, s.core.configuration.getCollisionAlgorithmCreateFunc(a, b));
    }
    s.sphereRadius = desc.sphereRadius;
    s.spin = desc.spinDegreesPerSecond * kDegToRad;

    std::vector<btTransform> placements;
    for (const auto& corners : desc.pieces) {
        std::vector<btVector3> points;
        for (const Vector3& c : corners) points.emplace_back(c.x, c.y, c.z);
        s.shapes.push_back(MakeHull(std::move(points)));
        placements.push_back(btTransform::getIdentity());
    }
    for (const auto& box : desc.boxes) {
        // Half extents, each enlarged by 1e-4: an edge of 0.2 gives 0.1001, and an edge of zero
        // still leaves a box with some thickness.
        s.shapes.push_back(std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f + btVector3(1e-4f, 1e-4f, 1e-4f)));
        placements.emplace_back(btQuaternion::getIdentity(), btVector3(box.center.x, box.center.y, box.center.z));
    }
    if (options.bodyPerPiece) {
        for (size_t i = 0; i < s.shapes.size(); ++i) {
            if (placements[i] == btTransform::getIdentity()) {
                s.AddTurningBody(s.shapes[i].get());
                continue;
            }
            // The offset goes into a one-child compound instead of the body's pose, so that all
            // turning bodies share the frame's pose and can be placed with one transform.
            s.placed.push_back(std::make_unique<btCompoundShape>(true, 1));
            s.placed.back()->addChildShape(placements[i], s.shapes[i].get());
            s.AddTurningBody(s.placed.back().get());
        }
    } else {
        // As PhysicsWorld builds a maze body: its ring pieces meet the spheres as arcs.
        s.compound = std::make_unique<FixedCompoundShape>(static_cast<int>(s.shapes.size()));
        for (size_t i = 0; i < s.shapes.size(); ++i) {
            btVector3 lo, hi;
            s.shapes[i]->getAabb(placements[i], lo, hi);
            s.compound->AddChild(placements[i], s.shapes[i].get(), lo, hi);
        }
        s.compound->BuildTree();
        s.AddTurningBody(s.compound.get());
    }

    s.sphereShape = std::make_unique<btSphereShape>(desc.sphereRadius);
    btVector3 inertia;
    // For mass 1 this is 0.4 times the radius squared on each axis: a radius of 0.125 gives
    // 0.00625.
    s.sphereShape->calculateLocalInertia(1, inertia);
    for (const Vector3& p : desc.spheres) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, s.sphereShape.get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        info.m_angularDamping = DampingFromDrag(kDefaultAngularDrag);
        auto body = std::make_unique<btRigidBody>(info);
        // Must precede addRigidBody, which reads the flags to decide whether the body gets the
        // world's gravity.
        body->setFlags(DynamicBodyFlags(true));
        s.core.world.addRigidBody(body.get(), kGroupDynamic, kMaskDynamic);
        s.dynamic.push_back(body.get());
        s.spheres.push_back(std::move(body));
    }
}

BulletReference::~BulletReference() {
    Impl& s = *impl_;
    // The world holds plain pointers to the bodies, so they are taken out before the members that
    // own them are destroyed.
    for (auto& body : s.spheres) s.core.world.removeRigidBody(body.get());
    for (auto& body : s.turning) s.core.world.removeRigidBody(body.get());
}

void BulletReference::RunFrame(float deltaTime) {
    Impl& s = *impl_;
    s.targetAngle += static_cast<double>(s.spin) * deltaTime;
    s.accumulator += deltaTime;
    int steps = TakeFixedSteps(s.accumulator, PhysicsWorld::kFixedStep);
    s.lastSubsteps = 0;
    // The angle stays behind targetAngle here, so the next frame that steps covers the whole turn.
    // At 360 degrees per second, two frames of 0.005 s without a step leave 3.6 degrees to catch
    // up.
    if (steps == 0) return;

    // As PhysicsWorld steps a turning maze: in the maze's own frame.
    const btTransform start = Impl::FramePose(s.angle), end = Impl::FramePose(s.targetAngle);
    // Divides the turn by the time simulated, not by deltaTime, so the velocity matches the steps
    // run below.
    RigidVelocity velocity = MotionVelocity(start, end, PhysicsWorld::kFixedStep * static_cast<float>(steps));
    int substeps = PlanSubsteps(0, RelativeSpeed(velocity, s.dynamic), VelocityChange(velocity, s.lastVelocity, s.dynamic), s.sphereRadius, 1,
                                PhysicsWorld::kFixedStep);
    s.core.world.getSolverInfo().m_numIterations = SolverIterations(substeps);
    int total = steps * substeps;
    // All substeps together last exactly the fixed steps taken: 2 steps of 3 substeps give 6, each
    // a third of a fixed step.
    float h = PhysicsWorld::kFixedStep / static_cast<float>(substeps);
    std::vector<FrameStepper::Item> items;
    for (auto& body : s.spheres) {
        body->activate();
        items.push_back({body.get(), btVector3(0, 0, 0)});
    }
    s.stepper.Enter(start, std::move(items));
    // In the frame's own coordinates the walls stand still, so they stay at identity for the whole
    // loop.
    for (auto& body : s.turning) Impl::Place(*body, btTransform::getIdentity());
    btTransform from = start;
    for (int i = 1; i <= total; ++i) {
        // Interpolates from start each time rather than from the previous pose, so rounding does
        // not build up; substep 3 of 6 is halfway.
        btTransform to = Interpolate(start, end, static_cast<btScalar>(i) / static_cast<btScalar>(total));
        s.stepper.BeforeSubstep(from, to, h);
        // With zero as the maximum, Bullet advances by exactly h in one step and skips its own
        // time accumulator.
        s.core.world.stepSimulation(h, 0);
        s.stepper.AfterSubstep(from, to, h);
        from = to;
    }
    s.stepper.Leave(end);
    for (auto& body : s.turning) Impl::Place(*body, end);
    s.angle = s.targetAngle;
    s.lastVelocity = velocity;
    s.lastSubsteps = total;
}

// The index is not checked; it must be below the number of spheres in the description.
Vector3 BulletReference::SpherePosition(std::size_t index) const {
    const btVector3& p = impl_->spheres[index]->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
}

int BulletReference::LastSubstepCount() const { return impl_->lastSubsteps; }

}  // namespace engine::backends
