// Characters stay out of the level's geometry. The solver resolves overlaps
// one pair at a time, so a character squeezed between something that cannot
// give way (a body placed by code, a shove of infinite mass) and a wall or the
// floor can be pushed out of one straight into the other, and once its middle
// is past a face it is pushed on through. After each step, the way an upright
// dynamic body (rotation frozen) went is swept against the geometry without a
// body, from where it stood before the step; where that way meets a face the
// body stops there and slides along it, as a character would.
#include "engine/physics/physics_internal.h"

namespace rb {

namespace {

constexpr int kSlides = 4;             // faces met in one step (a corner and the floor)
constexpr float kLeavingDot = -1e-4f;  // faces the move goes along or away from do not stop it
constexpr float kStillDistance2 = 1e-12f;

// The nearest face of level geometry (no body, not a trigger) that the move runs into.
struct LevelSweep : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 direction{0, 0, 0};
    btVector3 normal{0, 0, 0};
    bool hit = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || o->getUserIndex() != kEntryCollider) return false;
        auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
        return !e->trigger && !e->body;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        if (n.dot(direction) > kLeavingDot) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
            hit = true;
        }
        return m_closestHitFraction;
    }
};

// Asleep ones too: a body woken during the step starts from where it slept.
bool isCharacter(const BodyEntry& b) { return b.body && b.inWorld && !b.kinematic && b.rb && b.rb->freezeRotation; }

}  // namespace

void PhysicsWorld::Impl::noteCharacterStarts() {
    for (auto& bp : bodies)
        if (bp && isCharacter(*bp)) bp->stepStart = bp->body->getWorldTransform();
}

void PhysicsWorld::Impl::keepCharactersOut() {
    for (auto& bp : bodies) {
        if (!bp || !isCharacter(*bp) || !bp->body->isActive()) continue;
        BodyEntry& b = *bp;
        btRigidBody* body = b.body.get();
        const btTransform end = body->getWorldTransform();
        btVector3 pos = b.stepStart.getOrigin();
        btVector3 left = end.getOrigin() - pos;
        if (left.length2() < kStillDistance2) continue;
        btVector3 velocity = body->getLinearVelocity();
        bool stopped = false;
        for (int slide = 0; slide < kSlides && left.length2() > kStillDistance2; ++slide) {
            LevelSweep cb;
            cb.self = body;
            cb.direction = left.normalized();
            for (size_t i = 0; i < b.parts.size(); ++i) {
                ColliderEntry& part = *b.parts[i];
                if (!part.shape || !part.shape->isConvex()) continue;
                btTransform local = b.direct ? btTransform::getIdentity() : b.compound->getChildTransform(int(i));
                btTransform from(end.getBasis(), pos), to(end.getBasis(), pos + left);
                world->convexSweepTest(static_cast<const btConvexShape*>(part.shape.get()), from * local, to * local,
                                       cb, 0.f);
            }
            if (!cb.hit) {
                pos += left;
                left.setZero();
                break;
            }
            stopped = true;
            pos += left * cb.m_closestHitFraction;
            // What is left of the move goes along the face; so does the speed.
            left *= 1.f - cb.m_closestHitFraction;
            left -= cb.normal * left.dot(cb.normal);
            float into = velocity.dot(cb.normal);
            if (into < 0.f) velocity -= cb.normal * into;
        }
        if (!stopped) continue;
        btTransform kept(end.getBasis(), pos);
        body->setWorldTransform(kept);
        body->setInterpolationWorldTransform(kept);
        body->setLinearVelocity(velocity);
        world->updateSingleAabb(body);
    }
}

}  // namespace rb
