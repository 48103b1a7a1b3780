// Ray casts, sphere overlaps and the swept tests of fast kinematic bodies.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/physics/physics_internal.h"

namespace rb {

namespace {

bool layerIn(uint32_t mask, int layer) { return layer < 0 || layer > 31 || (mask >> layer) & 1u; }

// One ray through the broad phase: boxes are tested exactly against their own
// bounds (Bullet's ray-box slab test), other shapes by Bullet's ray test.
struct RayCast : btBroadphaseRayCallback {
    const PhysicsWorld::Impl& m;
    btVector3 from, to;
    bool hitTriggers;
    uint32_t mask;
    btScalar best = 1.f;
    ColliderEntry* bestEntry = nullptr;
    btVector3 bestNormal{0, 0, 0};

    RayCast(const PhysicsWorld::Impl& impl, const btVector3& f, const btVector3& t, bool triggers, uint32_t layers)
        : m(impl), from(f), to(t), hitTriggers(triggers), mask(layers) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kEntryCollider) test(*static_cast<ColliderEntry*>(o->getUserPointer()));
        else if (o->getUserIndex() == kEntryBody)
            for (ColliderEntry* e : static_cast<const BodyEntry*>(o->getUserPointer())->parts) test(*e);
        return true;
    }

    void test(ColliderEntry& e) {
        if (!e.shape || (e.trigger && !hitTriggers) || !layerIn(mask, e.layer)) return;
        btTransform w = m.entryWorld(e);
        if (e.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btVector3 h = static_cast<const btBoxShape*>(e.shape.get())->getHalfExtentsWithMargin();
            btVector3 lf = w.invXform(from), lt = w.invXform(to);
            // A caster inside a shape (its own body) does not see that shape.
            if (std::abs(lf.x()) < h.x() && std::abs(lf.y()) < h.y() && std::abs(lf.z()) < h.z()) return;
            btScalar param = best;
            btVector3 n;
            // Boxes met at the same distance (a seam between two) go to the older one,
            // whichever the walk reached first.
            if (btRayAabb(lf, lt, -h, h, param, n) &&
                (param < best || (param == best && bestEntry && e.serial < bestEntry->serial))) {
                best = param;
                bestEntry = &e;
                bestNormal = -(w.getBasis() * n);  // Bullet gives it along the ray
            }
            return;
        }
        if (m.containsPoint(e, from)) return;
        {
            float t;
            btVector3 n;
            int r = PhysicsWorld::Impl::rayShape(*e.shape, w.invXform(from), w.invXform(to), best, t, n);
            if (r == 1) {
                best = t;
                bestEntry = &e;
                bestNormal = w.getBasis() * n;
            }
            if (r >= 0) return;
        }
        struct Single : btCollisionWorld::RayResultCallback {
            btVector3 normal{0, 0, 0};
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
                if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
                normal = normalInWorldSpace ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                return r.m_hitFraction;
            }
        } single;
        single.m_closestHitFraction = best;
        btCollisionObject* obj = e.object ? e.object.get() : e.body->body.get();
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), obj, e.shape.get(), w, single);
        if (single.m_collisionObject && single.m_closestHitFraction < best) {
            best = single.m_closestHitFraction;
            bestEntry = &e;
            bestNormal = single.normal;
        }
    }
};

// Where the ray enters a box, as a distance along it; false when it misses the
// box or enters it beyond `limit` (Bullet's slab test, ties kept).
bool rayEnters(const RayCast& ray, const btVector3& mn, const btVector3& mx, btScalar limit, btScalar& tEnter) {
    const btVector3 bounds[2] = {mn, mx};
    const btVector3& f = ray.from;
    const btVector3& inv = ray.m_rayDirectionInverse;
    const unsigned* s = ray.m_signs;
    btScalar tmin = (bounds[s[0]].x() - f.x()) * inv.x();
    btScalar tmax = (bounds[1 - s[0]].x() - f.x()) * inv.x();
    btScalar tymin = (bounds[s[1]].y() - f.y()) * inv.y();
    btScalar tymax = (bounds[1 - s[1]].y() - f.y()) * inv.y();
    if (tmin > tymax || tymin > tmax) return false;
    tmin = std::max(tmin, tymin);
    tmax = std::min(tmax, tymax);
    btScalar tzmin = (bounds[s[2]].z() - f.z()) * inv.z();
    btScalar tzmax = (bounds[1 - s[2]].z() - f.z()) * inv.z();
    if (tmin > tzmax || tzmin > tmax) return false;
    tmin = std::max(tmin, tzmin);
    tmax = std::min(tmax, tzmax);
    tEnter = tmin;
    return tmin <= limit && tmax > 0.f;
}

// The ray through both trees of the broad phase, nearer node first, opening
// only nodes the ray enters no later than the best hit found so far: most rays
// end after the few nodes around their first hit instead of every node they
// cross.
void walkRay(const btDbvtBroadphase& bp, RayCast& ray, std::vector<std::pair<const btDbvtNode*, btScalar>>& stack) {
    stack.clear();
    auto limit = [&] { return ray.best * ray.m_lambda_max; };
    // Pushes the nodes the ray enters, the nearer last (it is opened first).
    auto pushPair = [&](const btDbvtNode* a, const btDbvtNode* b) {
        btScalar ta = 0, tb = 0;
        bool ina = a && rayEnters(ray, a->volume.Mins(), a->volume.Maxs(), limit(), ta);
        bool inb = b && rayEnters(ray, b->volume.Mins(), b->volume.Maxs(), limit(), tb);
        if (ina && inb && tb < ta) {
            std::swap(a, b);
            std::swap(ta, tb);
        }
        if (inb) stack.emplace_back(b, tb);
        if (ina) stack.emplace_back(a, ta);
    };
    pushPair(bp.m_sets[0].m_root, bp.m_sets[1].m_root);
    while (!stack.empty()) {
        auto [node, t] = stack.back();
        stack.pop_back();
        if (t > limit()) continue;  // the best hit came nearer since it was pushed
        if (node->isleaf()) ray.process(static_cast<const btDbvtProxy*>(node->data));
        else pushPair(node->childs[0], node->childs[1]);
    }
}

// The ray through the asked layers' grid, cell by cell from its origin, testing
// each entry the first time the ray meets it and only if the ray enters its
// bounds before the best hit so far; it stops at the first cell that begins
// beyond the best hit. Every hit lies in a cell the ray crosses before it, so
// the nearest one is found.
void walkGrid(PhysicsWorld::Impl& m, LayerIndex& l, RayCast& ray) {
    constexpr size_t B = LayerIndex::kBlock;
    auto limit = [&] { return ray.best * ray.m_lambda_max; };
    LayerIndex::Grid& g = l.grid;
    if (!g.built) m.buildRayGrid(l);
    if (++g.ray == 0) {
        std::fill(g.seen.begin(), g.seen.end(), 0u);
        g.ray = 1;
    }
    auto visit = [&](uint32_t i) {
        if (g.seen[i] == g.ray) return;
        g.seen[i] = g.ray;
        const float* b = &l.bounds[i / B * 6 * B + i % B];
        btScalar t;
        if (rayEnters(ray, btVector3(b[0], b[B], b[2 * B]), btVector3(b[3 * B], b[4 * B], b[5 * B]), limit(), t))
            ray.test(*l.entries[i]);
    };
    for (uint32_t i : g.wide) visit(i);

    // The part of the ray over the grid.
    const btVector3 dir = (ray.to - ray.from) / ray.m_lambda_max;
    const float ox = ray.from.x(), oz = ray.from.z(), dx = dir.x(), dz = dir.z();
    float tIn = 0.f, tOut = limit();
    auto clip = [&](float o, float d, float lo, float hi) {
        if (std::abs(d) < 1e-12f) return o >= lo && o <= hi;
        float t1 = (lo - o) / d, t2 = (hi - o) / d;
        tIn = std::max(tIn, std::min(t1, t2));
        tOut = std::min(tOut, std::max(t1, t2));
        return tIn <= tOut;
    };
    if (!clip(ox, dx, g.x0, g.x0 + float(g.nx) * g.cell) || !clip(oz, dz, g.z0, g.z0 + float(g.nz) * g.cell)) return;
    // (Clipped to the grid, the cell numbers are never below zero but by rounding.)
    int ix = std::clamp(int((ox + dx * tIn - g.x0) / g.cell), 0, g.nx - 1);
    int iz = std::clamp(int((oz + dz * tIn - g.z0) / g.cell), 0, g.nz - 1);
    constexpr float kNever = 1e30f;
    const int sx = dx > 0.f ? 1 : -1, sz = dz > 0.f ? 1 : -1;
    const float stepX = std::abs(dx) < 1e-12f ? kNever : g.cell / std::abs(dx);
    const float stepZ = std::abs(dz) < 1e-12f ? kNever : g.cell / std::abs(dz);
    // Where the ray leaves the current cell over x and over z.
    float nextX = stepX == kNever ? kNever : (g.x0 + float(ix + (sx > 0)) * g.cell - ox) / dx;
    float nextZ = stepZ == kNever ? kNever : (g.z0 + float(iz + (sz > 0)) * g.cell - oz) / dz;
    for (;;) {
        size_t c = size_t(iz) * size_t(g.nx) + size_t(ix);
        for (uint32_t k = g.start[c]; k < g.start[c + 1]; ++k) visit(g.items[k]);
        float next = std::min(nextX, nextZ);
        if (next > limit() || next > tOut) break;
        if (nextX < nextZ) {
            ix += sx;
            nextX += stepX;
            if (ix < 0 || ix >= g.nx) break;
        } else {
            iz += sz;
            nextZ += stepZ;
            if (iz < 0 || iz >= g.nz) break;
        }
    }
}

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

// Whether a sphere touches a shape: exact for boxes, spheres and capsules (the
// same closest-point tests Bullet's sphere algorithms make); -1 for shapes left
// to Bullet's general narrow phase.
int sphereTouches(const PhysicsWorld::Impl& m, const ColliderEntry& e, const btVector3& c, float r) {
    const btCollisionShape* shape = e.shape.get();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btVector3 p = m.entryWorld(e).invXform(c);
            btVector3 q(std::clamp(float(p.x()), -float(h.x()), float(h.x())),
                        std::clamp(float(p.y()), -float(h.y()), float(h.y())),
                        std::clamp(float(p.z()), -float(h.z()), float(h.z())));
            return (p - q).length2() <= r * r;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float rs = static_cast<const btSphereShape*>(shape)->getRadius() + r;
            return (m.entryWorld(e).getOrigin() - c).length2() <= rs * rs;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            btVector3 p = m.entryWorld(e).invXform(c);
            int up = cap->getUpAxis();
            float half = cap->getHalfHeight();
            btVector3 q(0, 0, 0);
            q[up] = std::clamp(float(p[up]), -half, half);
            float rs = cap->getRadius() + r;
            return (p - q).length2() <= rs * rs;
        }
        default: return -1;
    }
}

struct Candidate {
    uint64_t serial;
    ColliderEntry* e;
    bool sure;  // its bounds lie inside the sphere
};

}  // namespace

bool PhysicsWorld::raycast(vec3 origin, vec3 direction, physics::RaycastHit& hit, float maxDistance, bool hitTriggers,
                           uint32_t layerMask) {
    hit = {};
    float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.f)) return false;
    maxDistance = std::min(maxDistance, 1e5f);
    m->sync(false, m->lastDt);
    vec3 dir = direction / len;
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    RayCast cb(*m, from, to, hitTriggers, layerMask);
    // Worlds of a room's size walk Bullet's trees; crowds walk the layers' grid
    // (sorting a few dozen colliders into a grid at every step costs more than
    // it saves).
    constexpr int kGridFrom = 128;
    if (m->colliderCount < kGridFrom) walkRay(*m->broadphase, cb, m->scratchNodes);
    else if (LayerIndex* index = m->indexFor(layerMask)) walkGrid(*m, *index, cb);
    if (!cb.bestEntry) return false;
    float f = cb.best;
    hit.distance = f * maxDistance;
    hit.point = origin + dir * hit.distance;
    btVector3 n = cb.bestNormal;
    if (n.length2() > 1e-12f) n.normalize();
    hit.normal = fromBt(n);
    hit.collider = cb.bestEntry->c;
    return true;
}

namespace {

// Exact sphere test of one candidate, with Bullet's general narrow phase for
// shapes without a closed-form test.
bool sphereOverlaps(PhysicsWorld::Impl& m, const ColliderEntry& e, const btVector3& c, float radius) {
    int exact = sphereTouches(m, e, c, radius);
    if (exact >= 0) return exact == 1;
    btSphereShape probe(std::max(radius, 1e-4f));
    btCollisionObject probeObject;
    probeObject.setCollisionShape(&probe);
    probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    TouchCallback touch;
    if (e.object) {
        m.world->contactPairTest(&probeObject, e.object.get(), touch);
    } else {
        btCollisionObject part;
        part.setCollisionShape(e.shape.get());
        part.setWorldTransform(m.entryWorld(e));
        m.world->contactPairTest(&probeObject, &part, touch);
    }
    return touch.hit;
}

// Distance from a point to a box, squared, and to its farthest corner.
void boxDistances(const btVector3& c, const btVector3& mn, const btVector3& mx, float& dNear, float& dFar) {
    dNear = dFar = 0.f;
    for (int i = 0; i < 3; ++i) {
        float v = c[i], lo = mn[i], hi = mx[i];
        float dn = v < lo ? lo - v : (v > hi ? v - hi : 0.f);
        float df = std::max(std::abs(v - lo), std::abs(v - hi));
        dNear += dn * dn;
        dFar += df * df;
    }
}

}  // namespace

namespace {

// A block's rows as the compiler's vector types: one operation per row for
// its four entries.
typedef float Row __attribute__((vector_size(LayerIndex::kBlock * sizeof(float))));
typedef int RowMask __attribute__((vector_size(LayerIndex::kBlock * sizeof(int))));
static_assert(LayerIndex::kBlock == 4, "a row is one SSE register");

inline unsigned rowBits(RowMask in) {
#if defined(__SSE__)
    return unsigned(_mm_movemask_ps(reinterpret_cast<__m128>(in)));
#else
    unsigned mask = 0;
    for (size_t j = 0; j < LayerIndex::kBlock; ++j) mask |= unsigned(in[j] & 1) << j;
    return mask;
#endif
}

// Row k of a block of packed bounds (min x, y, z, max x, y, z), read in place.
inline Row loadRow(const float* block, size_t k) {
    typedef float RowAt __attribute__((vector_size(sizeof(Row)), aligned(alignof(float))));
    return *reinterpret_cast<const RowAt*>(block + k * LayerIndex::kBlock);
}

// One value in every lane.
inline Row splat(float v) { return Row{v, v, v, v}; }

// std::max per lane, the same answer lane by lane.
inline Row rowMax(Row a, Row b) { return a < b ? b : a; }

// The entries of one block a sphere reaches: bounds that overlap the box lo..hi
// and lie within r2 (squared) of the centre, as bits; `inside` gets those whose
// bounds lie wholly in the sphere. Each lane takes the nearest and the farthest
// point of one entry's bounds, axis by axis in a fixed order, so that the
// answer is the same bit for bit wherever it is worked out.
inline unsigned blockSphereHits(const float* block, const float* lo, const float* hi, float x, float y, float z,
                                float r2, unsigned& inside) {
    const Row minX = loadRow(block, 0), minY = loadRow(block, 1), minZ = loadRow(block, 2);
    const Row maxX = loadRow(block, 3), maxY = loadRow(block, 4), maxZ = loadRow(block, 5);
    const RowMask box =
        (minX <= hi[0]) & (maxX >= lo[0]) & (minY <= hi[1]) & (maxY >= lo[1]) & (minZ <= hi[2]) & (maxZ >= lo[2]);
    inside = 0;
    if (!rowBits(box)) return 0;
    const Row zero = splat(0.f), X = splat(x), Y = splat(y), Z = splat(z);
    const Row dx = rowMax(minX - X, zero) + rowMax(X - maxX, zero);
    const Row dy = rowMax(minY - Y, zero) + rowMax(Y - maxY, zero);
    const Row dz = rowMax(minZ - Z, zero) + rowMax(Z - maxZ, zero);
    const unsigned hits = rowBits(box & (dx * dx + dy * dy + dz * dz <= r2));
    if (!hits) return 0;
    auto absRow = [](Row v) { return v < 0.f ? -v : v; };
    const Row fx = rowMax(absRow(X - minX), absRow(X - maxX));
    const Row fy = rowMax(absRow(Y - minY), absRow(Y - maxY));
    const Row fz = rowMax(absRow(Z - minZ), absRow(Z - maxZ));
    inside = rowBits(fx * fx + fy * fy + fz * fz <= r2);
    return hits;
}

// Share of a layer's entries that the sphere's box can reach, taking them as
// spread evenly over the layer's bounds.
float reachedShare(const LayerIndex& l, const btVector3& c, float radius) {
    float share = 1.f;
    for (int i = 0; i < 3; ++i) {
        float lo = l.lo[i], hi = l.hi[i];
        float span = std::max(hi - lo, 1e-3f);
        float over = std::min(hi, float(c[i]) + radius) - std::max(lo, float(c[i]) - radius);
        share *= std::clamp(over / span, 0.f, 1.f);
    }
    return share;
}

}  // namespace

int PhysicsWorld::overlapSphere(vec3 center, float radius, Collider** results, int capacity, bool hitTriggers,
                                uint32_t layerMask) {
    if (capacity <= 0 || !results || !(radius >= 0.f)) return 0;
    m->sync(false, m->lastDt);
    const btVector3 c = toBt(center);
    const float r2 = radius * radius;
    int count = 0;

    const LayerIndex* index = m->indexFor(layerMask);
    if (!index) return 0;
    const LayerIndex& l = *index;
    const size_t n = l.entries.size();

    // Walk the asked layers' colliders in creation order over their packed bounds
    // and stop when the buffer is full. With the entries spread evenly the walk
    // looks at about capacity / share of them before it is full; a sphere that
    // reaches only a small share of a big layer asks the broad phase instead.
    const float share = reachedShare(l, c, radius);
    const float walkLength = std::min(float(n), float(capacity) / std::max(share, 1e-6f));
    if (n <= 256 || walkLength <= 8.f * share * float(n) + 64.f) {
        // The exact test of an entry whose bounds reach the sphere; false when the buffer is full.
        // A solid whose bounds lie inside the sphere (`inside`) touches it without a closer look.
        auto take = [&](size_t i, bool inside) {
            const uint8_t f = l.flags[i];
            if (!(f & LayerIndex::kPlaced) || ((f & LayerIndex::kTrigger) && !hitTriggers)) return true;
            if ((inside && (f & LayerIndex::kClosedForm)) || sphereOverlaps(*m, *l.entries[i], c, radius))
                results[count++] = l.colliders[i];
            return count < capacity;
        };
        const float x = c.x(), y = c.y(), z = c.z();
        // A little wider than the sphere, so that the distance test alone decides at its edge.
        const float pad = radius * 1.001f + 1e-4f;
        const float lo[3] = {x - pad, y - pad, z - pad}, hi[3] = {x + pad, y + pad, z + pad};
        constexpr size_t B = LayerIndex::kBlock;
        for (size_t first = 0; first < n; first += B) {
            unsigned inside;
            for (unsigned mask = blockSphereHits(&l.bounds[first / B * 6 * B], lo, hi, x, y, z, r2, inside); mask;
                 mask &= mask - 1) {
                const size_t j = size_t(std::countr_zero(mask));
                // The last block's padding has empty bounds, which a sphere
                // too big for a float (r2 infinite) still reaches.
                if (first + j >= n) break;
                if (!take(first + j, (inside >> j) & 1u)) return count;
            }
        }
        return count;
    }

    // Large worlds: candidates from the broad phase, sorted by creation order.
    btVector3 ext(radius, radius, radius);
    std::vector<const btCollisionObject*>& objects = m->scratchObjects;
    objects.clear();
    AabbCollector collect;
    collect.out = &objects;
    m->broadphase->aabbTest(c - ext, c + ext, collect);
    std::vector<Candidate> cands;
    cands.reserve(objects.size() + 8);
    auto consider = [&](ColliderEntry* e) {
        if (!e || !e->shape || (e->trigger && !hitTriggers) || !layerIn(layerMask, e->layer)) return;
        btVector3 mn, mx;
        m->entryAabb(*e, mn, mx);
        float dNear, dFar;
        boxDistances(c, mn, mx, dNear, dFar);
        if (dNear > r2) return;
        cands.push_back({e->serial, e, dFar <= r2});
    };
    for (const btCollisionObject* o : objects) {
        if (o->getUserIndex() == kEntryCollider) consider(static_cast<ColliderEntry*>(o->getUserPointer()));
        else if (o->getUserIndex() == kEntryBody)
            for (ColliderEntry* e : static_cast<const BodyEntry*>(o->getUserPointer())->parts) consider(e);
    }
    std::sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) { return a.serial < b.serial; });
    for (const Candidate& cand : cands) {
        if (count >= capacity) break;
        if (cand.sure || sphereOverlaps(*m, *cand.e, c, radius)) results[count++] = cand.e->c;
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

// Bullet's sweep test over a room's few dozen objects: each object's broad-phase
// bounds are tested against the sweep directly, in the world's order, instead of
// walking the broad phase's two trees (most sweeps of a step's length meet
// nothing, and the walk costs more than the tests it saves). Every object the
// sweep can touch is in both candidate sets; the exact test is Bullet's own.
void sweepSmallWorld(const btCollisionWorld& world, SweepBounds& bounds, const btConvexShape* shape,
                     const btTransform& from, const btTransform& to, btCollisionWorld::ConvexResultCallback& cb) {
    // The cast shape's bounds over the whole sweep's turn, about its centre, as Bullet takes them.
    btVector3 castMin, castMax;
    {
        btVector3 linVel, angVel;
        btTransformUtil::calculateVelocity(from, to, 1.f, linVel, angVel);
        btTransform r;
        r.setIdentity();
        r.setRotation(from.getRotation());
        shape->calculateTemporalAabb(r, btVector3(0, 0, 0), angVel, 1.f, castMin, castMax);
    }
    const btVector3 a = from.getOrigin(), b = to.getOrigin();
    btVector3 sweepMin = a, sweepMax = a;
    sweepMin.setMin(b);
    sweepMax.setMax(b);
    sweepMin += castMin;
    sweepMax += castMax;
    if (!bounds.live) bounds.build(world);
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    const size_t n = size_t(objects.size());
    constexpr size_t B = LayerIndex::kBlock;
    const Row lo[3] = {splat(sweepMin.x()), splat(sweepMin.y()), splat(sweepMin.z())};
    const Row hi[3] = {splat(sweepMax.x()), splat(sweepMax.y()), splat(sweepMax.z())};
    for (size_t first = 0; first < n; first += B) {
        // Bullet's TestAabbAgainstAabb2 for four objects at once, the same comparisons lane by lane.
        const float* block = &bounds.rows[first / B * 6 * B];
        const RowMask apart = (lo[0] > loadRow(block, 3)) | (hi[0] < loadRow(block, 0)) | (lo[2] > loadRow(block, 5)) |
                              (hi[2] < loadRow(block, 2)) | (lo[1] > loadRow(block, 4)) | (hi[1] < loadRow(block, 1));
        for (unsigned mask = ~rowBits(apart) & 0xfu; mask; mask &= mask - 1) {
            const size_t i = first + size_t(std::countr_zero(mask));
            if (i >= n) break;
            if (cb.m_closestHitFraction == 0.f) return;  // touching at the start: nothing comes before
            btCollisionObject* o = objects[int(i)];
            const btBroadphaseProxy* h = o->getBroadphaseHandle();
            if (!h) continue;
            btScalar param = 1.f;
            btVector3 normal;
            if (!btRayAabb(a, b, h->m_aabbMin - castMax, h->m_aabbMax - castMin, param, normal)) continue;
            if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(h))) continue;
            btCollisionWorld::objectQuerySingle(shape, from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb,
                                                0.f);
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::sweepKinematic(BodyEntry& b, const btTransform& from, const btTransform& to) {
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderEntry& part = *b.parts[i];
        if (!part.shape || !part.shape->isConvex()) continue;
        btTransform local = b.direct ? btTransform::getIdentity() : b.compound->getChildTransform(int(i));
        SweepCallback cb(*this, b.body.get());
        const btConvexShape* shape = static_cast<const btConvexShape*>(part.shape.get());
        constexpr int kTreesFrom = 128;  // objects; crowds walk the broad phase's trees
        if (world->getNumCollisionObjects() < kTreesFrom)
            sweepSmallWorld(*world, sweepBounds, shape, from * local, to * local, cb);
        else world->convexSweepTest(shape, from * local, to * local, cb, 0.f);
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

namespace rb {

bool LevelSweep::needsCollision(btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self) return false;
    if (o->getUserIndex() == kEntryCollider) {
        auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
        return !e->trigger && !e->body;
    }
    return movers && o->getUserIndex() == kEntryBody && static_cast<const BodyEntry*>(o->getUserPointer())->kinematic;
}

btScalar LevelSweep::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() < 1e-12f) return m_closestHitFraction;
    n.normalize();
    if (n.dot(direction) > kLeavingDot) return m_closestHitFraction;
    if (r.m_hitFraction < m_closestHitFraction) {
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;  // world space for convex sweeps
        hit = true;
        hitObject = r.m_hitCollisionObject;
    }
    return m_closestHitFraction;
}

bool PhysicsWorld::capsuleCastLevel(vec3 center, float radius, float height, vec3 direction, float distance,
                                    physics::RaycastHit& hit) {
    hit = {};
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(distance > 0.f) || !(radius > 0.f)) return false;
    m->sync(false, m->lastDt);
    const btVector3 dir = toBt(direction / len);
    btCapsuleShape probe(radius, std::max(height - 2.f * radius, 0.f));
    LevelSweep cb;
    cb.direction = dir;
    cb.movers = true;
    const btTransform from(btQuaternion::getIdentity(), toBt(center)),
        to(btQuaternion::getIdentity(), toBt(center) + dir * distance);
    m->world->convexSweepTest(&probe, from, to, cb, 0.f);
    if (!cb.hit) return false;
    hit.distance = cb.m_closestHitFraction * distance;
    hit.point = fromBt(cb.point);
    hit.normal = fromBt(cb.normal);
    if (cb.hitObject->getUserIndex() == kEntryCollider)
        hit.collider = static_cast<const ColliderEntry*>(cb.hitObject->getUserPointer())->c;
    else if (auto* b = static_cast<const BodyEntry*>(cb.hitObject->getUserPointer()); !b->parts.empty())
        hit.collider = b->parts.front()->c;
    return true;
}

void SweepBounds::build(const btCollisionWorld& w) {
    constexpr size_t B = LayerIndex::kBlock;
    const btCollisionObjectArray& objects = w.getCollisionObjectArray();
    const size_t n = size_t(objects.size());
    rows.assign((n + B - 1) / B * 6 * B, 0.f);
    for (size_t i = 0; i < (n + B - 1) / B * B; ++i) {
        float* r = &rows[i / B * 6 * B + i % B];
        // No sweep reaches empty bounds (objects without a handle, the last block's padding).
        for (int k = 0; k < 3; ++k) {
            r[k * B] = 1e30f;
            r[(3 + k) * B] = -1e30f;
        }
    }
    live = true;
    for (size_t i = 0; i < n; ++i) update(objects[int(i)]);
}

void SweepBounds::update(const btCollisionObject* o) {
    constexpr size_t B = LayerIndex::kBlock;
    const btBroadphaseProxy* h = o->getBroadphaseHandle();
    const size_t i = size_t(o->getWorldArrayIndex());
    if (!h || i * 6 >= rows.size()) return;
    float* r = &rows[i / B * 6 * B + i % B];
    for (int k = 0; k < 3; ++k) {
        r[k * B] = float(h->m_aabbMin[k]);
        r[(3 + k) * B] = float(h->m_aabbMax[k]);
    }
}

}  // namespace rb
