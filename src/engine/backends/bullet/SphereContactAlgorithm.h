#pragma once
// Contacts between a sphere and a convex hull, a box or a compound of such (a maze's wall
// pieces and plates), found with one persistent manifold per pair and exact closed-form tests
// against the shapes near the sphere. Bullet's own compound algorithm keeps one sub-algorithm,
// and a general GJK search, per child overlapping the sphere's box, and walks every child of
// the compound for each pair on every step; for 150 balls in a maze of 1,500 pieces that alone
// costs milliseconds per step.
//
// The contacts are speculative: a piece is reported while the sphere is within a margin of it
// that grows with their relative speed over the step, with its gap as a positive distance, so
// the solver lets the sphere close the gap but not pass it. That stops a fast ball at a wall
// without sweeping it (no continuous collision). Each pair keeps at most a manifold's few
// points, those of the pieces the sphere closes on most, one per piece, and a piece keeps its
// point from step to step so that its impulses warm-start the solver. Backend-internal.

#include <btBulletDynamicsCommon.h>

namespace engine::backends {

class SphereContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SphereContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool sphereSecond);
    ~SphereContactAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;  // speculative contacts stand in for continuous collision
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    /// Registers the algorithm for spheres with compounds, hulls and boxes, in both orders.
    static void Register(btCollisionDispatcher& dispatcher, CreateFunc& sphereFirst, CreateFunc& sphereSecond);

private:
    btPersistentManifold* manifold_;
    btScalar restingThreshold_;  // Bullet's contact breaking threshold for the pair (world units)
    bool sphereSecond_;
};

}  // namespace engine::backends
