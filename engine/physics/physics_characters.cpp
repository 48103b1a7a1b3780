// Characters stay out of the level's geometry. The solver resolves overlaps
// one pair at a time, so a character squeezed between something that cannot
// give way (a body placed by code, a shove of infinite mass) and a wall or the
// floor can be pushed out of one straight into the other, and once its middle
// is past a face it is pushed on through. After each step, the way an upright
// dynamic body (rotation frozen) went is swept against the geometry without a
// body, from where it stood before the step; where that way meets a face the
// body stops there and slides along it, as a character would.
//
// Walls do not rub a character either: the move pushes into them every step,
// so their friction would hold a character walking nearly straight at a wall
// (or into a corner) where it stands instead of letting it slide along.
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace rb {

namespace {

constexpr int kSlides = 4;  // faces met in one step (a corner and the floor)
constexpr float kStillDistance2 = 1e-12f;
// Contacts whose normal leans further from the vertical than this are walls
// (no friction with a character); flatter ones are floor (friction kept, so a
// shoved character comes to rest).
constexpr float kFloorNormalY = 0.7f;

// Asleep ones too: a body woken during the step starts from where it slept.
bool isCharacter(const BodyEntry& b) { return b.body && b.inWorld && !b.kinematic && b.rb && b.rb->freezeRotation; }

bool isUprightBody(const btCollisionObject* o) {
    if (o->getUserIndex() != kEntryBody) return false;
    auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    return b && !b->kinematic && b->freezeRotation;
}

// Bullet asks this for every new contact point of a body marked with
// CF_CUSTOM_MATERIAL_CALLBACK (the characters, see markCharacter).
bool characterContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) {
    if (!isUprightBody(w0->getCollisionObject()) && !isUprightBody(w1->getCollisionObject())) return false;
    if (std::abs(float(cp.m_normalWorldOnB.y())) < kFloorNormalY) cp.m_combinedFriction = 0.f;
    return false;
}

}  // namespace

void PhysicsWorld::Impl::markCharacter(btRigidBody& body, bool upright) {
    gContactAddedCallback = characterContactAdded;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (upright) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body.setCollisionFlags(flags);
}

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
