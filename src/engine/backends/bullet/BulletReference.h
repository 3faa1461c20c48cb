#pragma once
// A bare Bullet world for benchmarks: the bodies of a turning maze with balls, built and stepped
// the way PhysicsWorld builds and steps them (in the maze's own frame), without the scene graph. Comparing the two shows
// what the engine's scene synchronisation costs on top of Bullet itself.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace engine::backends {

/// The benchmark scene: pieces and boxes fixed in a frame that turns about its z axis, and
/// dynamic spheres in world space.
struct ReferenceSceneDesc {
    struct Box {
        Vector3 center;  ///< in the turning frame (world units)
        Vector3 size;    ///< edge lengths (world units)
    };
    std::vector<std::array<Vector3, 8>> pieces;  ///< convex pieces: eight corners in the turning frame
    std::vector<Box> boxes;                      ///< solid boxes in the turning frame
    std::vector<Vector3> spheres;                ///< start positions of the dynamic spheres
    float sphereRadius = 0.125f;                 ///< world units
    float spinDegreesPerSecond = 360;            ///< turn rate of the frame about z
};

/// Ways to build the turning colliders; PhysicsWorld's way is the default.
struct ReferenceOptions {
    bool bodyPerPiece = false;            ///< one kinematic body per piece instead of one compound
    bool bulletSphereContacts = false;    ///< Bullet's own sphere contacts (compound, GJK) instead of ours
};

class BulletReference {
public:
    explicit BulletReference(const ReferenceSceneDesc& desc, ReferenceOptions options = {});
    ~BulletReference();
    BulletReference(const BulletReference&) = delete;
    BulletReference& operator=(const BulletReference&) = delete;

    /// Turns the frame by the spin over `deltaTime` seconds and runs the fixed steps that fit.
    void RunFrame(float deltaTime);
    /// World position of sphere `index`.
    Vector3 SpherePosition(std::size_t index) const;
    /// Substeps run by the last RunFrame.
    int LastSubstepCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::backends
