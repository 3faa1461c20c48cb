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

    /// How much larger than its own box a trigger's broadphase box is made, per side, as a
    /// share of its size. Triggers turn in a turning maze's frame while they stand still in
    /// the world; with room to turn in, their box is renewed (and tested against every ball's)
    /// every few frames instead of every substep.
    static constexpr btScalar kTriggerBoxSlack = 0.25f;

protected:
    /// Bullet integrates every awake body once more per step here, only to compare its motion
    /// with a CCD threshold none of ours has; no predictive contact is ever made.
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }

    /// A kinematic body that did not move since the last step stands still: Bullet would work
    /// its velocity out from the two equal poses, a matrix inverse and a rotation's angle apiece.
    void saveKinematicState(btScalar timeStep) override {
        if (timeStep == 0) return;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
            if (!(body->getWorldTransform() == body->getInterpolationWorldTransform())) {
                body->saveKinematicState(timeStep);
                continue;
            }
            const btVector3 zero(0, 0, 0);
            body->setLinearVelocity(zero);
            body->setAngularVelocity(zero);
            body->setInterpolationLinearVelocity(zero);
            body->setInterpolationAngularVelocity(zero);
        }
    }

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
            if (object->hasContactResponse()) updateSingleAabb(object);
            else UpdateTriggerAabb(*object);
        }
    }

private:
    /// A trigger's box only decides which balls its shape is tested against: a larger one
    /// finds a few more pairs, and misses none.
    void UpdateTriggerAabb(btCollisionObject& object) {
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= threshold;
        hi += threshold;
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        const btVector3 &fatLo = proxy->m_aabbMin, &fatHi = proxy->m_aabbMax;
        if (fatLo.x() <= lo.x() && fatLo.y() <= lo.y() && fatLo.z() <= lo.z() && hi.x() <= fatHi.x() && hi.y() <= fatHi.y() && hi.z() <= fatHi.z())
            return;
        const btVector3 slack = (hi - lo) * kTriggerBoxSlack;
        m_broadphasePairCache->setAabb(proxy, lo - slack, hi + slack, m_dispatcher1);
    }
};

}  // namespace engine::backends
