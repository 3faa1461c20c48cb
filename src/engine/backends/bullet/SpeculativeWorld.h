#pragma once
// Bullet's discrete dynamics world without the parts of its step that do nothing for our
// bodies. Backend-internal.

#include <btBulletDynamicsCommon.h>

namespace engine::backends {

/// A dynamics world whose bodies use speculative contacts (SphereContactAlgorithm) instead of
/// continuous collision: no body has a CCD motion threshold.
class SpeculativeWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    /// Bullet integrates every awake body once more per step here, only to compare its motion
    /// with a CCD threshold none of ours has; no predictive contact is ever made.
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

}  // namespace engine::backends
