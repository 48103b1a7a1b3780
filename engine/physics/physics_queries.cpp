// Ray casts, sphere overlaps and the swept tests of fast kinematic bodies.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace rb {

namespace {

bool layerIn(uint32_t mask, int layer) { return layer < 0 || layer > 31 || (mask >> layer) & 1u; }

struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl& m;
    btVector3 from;
    bool hitTriggers;
    uint32_t mask;
    ColliderEntry* best = nullptr;
    btVector3 normal{0, 0, 0};

    RayCallback(const PhysicsWorld::Impl& impl, const btVector3& f, bool triggers, uint32_t layers)
        : m(impl), from(f), hitTriggers(triggers), mask(layers) {}

    bool wanted(const ColliderEntry* e) const {
        return e && (hitTriggers || !e->trigger) && layerIn(mask, e->layer);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kEntryCollider) return wanted(static_cast<const ColliderEntry*>(o->getUserPointer()));
        return o->getUserIndex() == kEntryBody;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = m.entryOf(r.m_collisionObject, index);
        if (!wanted(e) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // A caster inside a shape (its own capsule) does not see that shape.
        if (m.containsPoint(*e, from)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = e;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct TouchCallback : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.f) hit = true;
        return 0;
    }
};

struct Candidate {
    uint64_t serial;
    ColliderEntry* e;
    bool sure;  // its bounds lie inside the sphere
};

}  // namespace

bool PhysicsWorld::raycast(vec3 origin, vec3 direction, physics::RaycastHit& hit, float maxDistance,
                           bool hitTriggers, uint32_t layerMask) {
    hit = {};
    float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.f)) return false;
    maxDistance = std::min(maxDistance, 1e5f);
    m->sync(false, m->lastDt);
    vec3 dir = direction / len;
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    RayCallback cb(*m, from, hitTriggers, layerMask);
    m->world->rayTest(from, to, cb);
    if (!cb.best) return false;
    float f = cb.m_closestHitFraction;
    hit.distance = f * maxDistance;
    hit.point = origin + dir * hit.distance;
    btVector3 n = cb.normal;
    if (n.length2() > 1e-12f) n.normalize();
    hit.normal = fromBt(n);
    hit.collider = cb.best->c;
    return true;
}

int PhysicsWorld::overlapSphere(vec3 center, float radius, Collider** results, int capacity, bool hitTriggers,
                                uint32_t layerMask) {
    if (capacity <= 0 || !results || !(radius >= 0.f)) return 0;
    m->sync(false, m->lastDt);
    btVector3 c = toBt(center);
    btVector3 ext(radius, radius, radius);
    std::vector<const btCollisionObject*> objects;
    objects.reserve(64);
    AabbCollector collect;
    collect.out = &objects;
    m->broadphase->aabbTest(c - ext, c + ext, collect);

    std::vector<Candidate> cands;
    cands.reserve(objects.size());
    const float r2 = radius * radius;
    auto consider = [&](ColliderEntry* e) {
        if (!e || !e->shape || (e->trigger && !hitTriggers) || !layerIn(layerMask, e->layer)) return;
        btVector3 mn, mx;
        m->entryAabb(*e, mn, mx);
        // Distance from the centre to the box, and to its farthest corner.
        float dNear = 0.f, dFar = 0.f;
        for (int i = 0; i < 3; ++i) {
            float v = c[i], lo = mn[i], hi = mx[i];
            float dn = v < lo ? lo - v : (v > hi ? v - hi : 0.f);
            float df = std::max(std::abs(v - lo), std::abs(v - hi));
            dNear += dn * dn;
            dFar += df * df;
        }
        if (dNear > r2) return;
        cands.push_back({e->serial, e, dFar <= r2});
    };
    for (const btCollisionObject* o : objects) {
        if (o->getUserIndex() == kEntryCollider)
            consider(static_cast<ColliderEntry*>(o->getUserPointer()));
        else if (o->getUserIndex() == kEntryBody)
            for (ColliderEntry* e : static_cast<const BodyEntry*>(o->getUserPointer())->parts) consider(e);
    }
    std::sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) { return a.serial < b.serial; });

    btSphereShape probe(std::max(radius, 1e-4f));
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&probe);
    probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    int count = 0;
    for (const Candidate& cand : cands) {
        if (count >= capacity) break;
        bool inside = cand.sure;
        if (!inside) {
            ColliderEntry& e = *cand.e;
            TouchCallback touch;
            if (e.object) {
                m->world->contactPairTest(&probeObject, e.object.get(), touch);
            } else {
                btCollisionObject part;
                part.setCollisionShape(e.shape.get());
                part.setWorldTransform(m->entryWorld(e));
                m->world->contactPairTest(&probeObject, &part, touch);
            }
            inside = touch.hit;
        }
        if (inside) results[count++] = cand.e->c;
    }
    return count;
}

// Swept test of a kinematic body moved from one pose to another in one step:
// the first solid hit, and trigger volumes crossed before it, count as touched
// in this step even if the body has passed them by the end of it.
namespace {

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl& m;
    const btCollisionObject* self;
    struct Hit {
        ColliderEntry* e = nullptr;
        float fraction = 1.f;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};
    };
    Hit solid;
    std::vector<Hit> volumes;

    SweepCallback(const PhysicsWorld::Impl& impl, const btCollisionObject* me) : m(impl), self(me) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return pairWanted(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = m.entryOf(r.m_hitCollisionObject, index);
        if (!e) return m_closestHitFraction;
        Hit h;
        h.e = e;
        h.fraction = r.m_hitFraction;
        h.point = r.m_hitPointLocal;
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (e->trigger) {
            volumes.push_back(h);
            return m_closestHitFraction;
        }
        if (h.fraction < solid.fraction) {
            solid = h;
            m_closestHitFraction = h.fraction;
        }
        return m_closestHitFraction;
    }
};

}  // namespace

void PhysicsWorld::Impl::sweepKinematic(BodyEntry& b, const btTransform& from, const btTransform& to) {
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderEntry& part = *b.parts[i];
        if (!part.shape || !part.shape->isConvex()) continue;
        btTransform local = b.direct ? btTransform::getIdentity() : b.compound->getChildTransform(int(i));
        SweepCallback cb(*this, b.body.get());
        world->convexSweepTest(static_cast<const btConvexShape*>(part.shape.get()), from * local, to * local, cb, 0.f);
        auto record = [&](const SweepCallback::Hit& h) {
            PairRec r;
            ColliderEntry* a = &part;
            ColliderEntry* o = h.e;
            btVector3 n = h.normal;
            if (n.length2() > 1e-12f) n.normalize();
            vec3 towardsMover = fromBt(n);
            r.swept = true;
            r.minDistance = 0.f;
            r.sweptPoint = fromBt(h.point);
            if (a->serial < o->serial) {
                r.lo = a->serial, r.hi = o->serial, r.a = a, r.b = o;
                r.sweptNormalOnA = towardsMover;
            } else {
                r.lo = o->serial, r.hi = a->serial, r.a = o, r.b = a;
                r.sweptNormalOnA = -towardsMover;
            }
            sweptPairs.push_back(r);
        };
        if (cb.solid.e) record(cb.solid);
        for (auto& v : cb.volumes)
            if (v.fraction <= cb.solid.fraction) record(v);
    }
}

}  // namespace rb
