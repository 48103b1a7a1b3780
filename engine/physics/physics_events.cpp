// Trigger and collision callbacks: collider pairs in touch after a step are
// compared with the pairs of the step before; callbacks go out in creation order.
#include <algorithm>
#include <functional>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_internal.h"

namespace rb {

// Turns a Bullet object and a contact's child index into the collider entry behind it. A body's
// parts follow the compound's child order, so the index picks one directly; a body using its
// single shape directly, or an index out of range such as -1, gives parts[0]. Null means an object
// of neither kind or a body with no parts, and collectPairs skips such points.
ColliderEntry* PhysicsWorld::Impl::entryOf(const btCollisionObject* o, int index) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kEntryCollider) return static_cast<ColliderEntry*>(o->getUserPointer());
    if (o->getUserIndex() != kEntryBody) return nullptr;
    auto* b = static_cast<BodyEntry*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    if (b->direct || index < 0 || index >= int(b->parts.size())) return b->parts[0];
    return b->parts[index];
}

// The result is sorted by (lo, hi) with one record per pair, which the merge in dispatchEvents
// depends on. It also holds pairs that are near but have a positive distance.
void PhysicsWorld::Impl::collectPairs(std::vector<PairRec>& out) {
    out.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* mf = dispatcher->getManifoldByIndexInternal(i);
        const int np = mf->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = mf->getBody0();
        const btCollisionObject* o1 = mf->getBody1();
        ColliderEntry* last0 = nullptr;
        ColliderEntry* last1 = nullptr;
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& p = mf->getContactPoint(k);
            ColliderEntry* a = entryOf(o0, p.m_index0);
            ColliderEntry* b = entryOf(o1, p.m_index1);
            if (!a || !b || a == b) continue;
            // last0 and last1 keep the manifold's own order, before the swap below. Only a run of
            // points of one pair is folded here; if the pair comes back after another one, it gets
            // a second record that the merge at the end joins.
            if (a == last0 && b == last1 && !out.empty()) {
                out.back().minDistance = std::min(out.back().minDistance, float(p.getDistance()));
                continue;
            }
            last0 = a;
            last1 = b;
            PairRec r;
            // Bullet may list the two bodies either way round, so serials 9 and 4 must give lo 4,
            // hi 9 in every step, or the pair would seem to end and begin again.
            if (a->serial > b->serial) std::swap(a, b);
            r.lo = a->serial;
            r.hi = b->serial;
            r.a = a;
            r.b = b;
            r.minDistance = p.getDistance();
            // A position in the dispatcher's list, good only while that list is unchanged.
            // dispatchEvents therefore copies the contacts out before it runs any callback.
            r.manifold = i;
            out.push_back(r);
        }
    }
    out.insert(out.end(), sweptPairs.begin(), sweptPairs.end());
    std::sort(out.begin(), out.end(), [](const PairRec& x, const PairRec& y) {
        if (x.lo != y.lo) return x.lo < y.lo;
        if (x.hi != y.hi) return x.hi < y.hi;
        return x.swept > y.swept;  // a swept first contact wins over a manifold
    });
    // Merge duplicates, keeping the first (swept) record and the nearest distance.
    size_t w = 0;
    // Compacts in place, as w never passes i. A swept (4,9) at distance 0 followed by a (4,9) from
    // manifold 7 at 0.01 becomes one swept record with distance 0 and manifold 7.
    for (size_t i = 0; i < out.size(); ++i) {
        if (w > 0 && out[w - 1].lo == out[i].lo && out[w - 1].hi == out[i].hi) {
            out[w - 1].minDistance = std::min(out[w - 1].minDistance, out[i].minDistance);
            if (out[w - 1].manifold < 0) out[w - 1].manifold = out[i].manifold;
            continue;
        }
        out[w++] = out[i];
    }
    out.resize(w);
}

// Both lists hold raw pointers, so a collider's pairs must go before it does. No exit is sent for
// them, and remove_if keeps the order, so `active` stays sorted.
void PhysicsWorld::Impl::forgetPairsOf(uint64_t serial) {
    active.erase(std::remove_if(active.begin(), active.end(),
                                [serial](const ActivePair& p) { return p.lo == serial || p.hi == serial; }),
                 active.end());
    sweptPairs.erase(std::remove_if(sweptPairs.begin(), sweptPairs.end(),
                                    [serial](const PairRec& p) { return p.lo == serial || p.hi == serial; }),
                     sweptPairs.end());
}

namespace {

// A collider as an event holds it: it may be removed by an earlier callback.
struct Held {
    Collider* c = nullptr;
    LifeToken life;
    uint32_t reg = 0;
    Held() = default;
    explicit Held(Collider* col) : c(col), life(col->lifeToken()), reg(col->m_regCount) {}
    // The life token is tested before c is dereferenced, since c may dangle by then. A changed
    // m_regCount makes the event stale even when the collider is in the same world again.
    bool valid(const PhysicsWorld* w) const { return c && life->alive && c->world() == w && c->m_regCount == reg; }
};

struct Event {
    enum Kind { TriggerExit, TriggerEnter, CollisionEnter } kind;
    Held a, b;  // trigger events: a is the volume
    // Filled for CollisionEnter only: forA is handed to a's side and describes b, forB the
    // reverse.
    Collision forA, forB;
};

// Calls the hook on the collider's own object first, then on its rigidbody's object if that is
// another one, so a script on either hears of the contact.
void deliver(Collider& receiver, const char* hook, const std::function<void(Component&)>& call) {
    SceneObject* objects[2] = {&receiver.object(), nullptr};
    if (Rigidbody* rb = receiver.attachedRigidbody())
        if (&rb->object() != objects[0]) objects[1] = &rb->object();
    for (SceneObject* obj : objects) {
        if (!obj || !obj->alive()) continue;
        Scene& scene = obj->scene();
        const size_t n = obj->components().size();
        // n is fixed beforehand, so components added by a callback do not get this event; the
        // second test keeps the index in range if the list shrinks.
        for (size_t i = 0; i < n && i < obj->components().size(); ++i) {
            Component* comp = obj->components()[i].get();
            if (!comp->alive() || !comp->isActiveAndEnabled()) continue;
            scene.guarded(*comp, hook, [&] { call(*comp); });
        }
    }
}

// Velocity going into the step, before the solver stopped anything.
vec3 velocityOf(const ColliderEntry& e) { return e.body ? fromBt(e.body->preStepVelocity) : vec3(0.f); }

}  // namespace

// Walks the old and new sorted pair lists side by side. With (2,5), (3,4) active and (2,5), (3,7)
// current, (2,5) is kept, (3,4) ends and (3,7) may begin. Events are built in full before the
// first callback.
void PhysicsWorld::Impl::dispatchEvents() {
    std::vector<PairRec> cur;
    collectPairs(cur);
    std::vector<ActivePair> next;
    next.reserve(cur.size());
    std::vector<Event> exits, enters;
    size_t i = 0, k = 0;
    while (i < active.size() || k < cur.size()) {
        bool takeActive =
            k >= cur.size() || (i < active.size() &&
                                (active[i].lo < cur[k].lo || (active[i].lo == cur[k].lo && active[i].hi < cur[k].hi)));
        bool same = i < active.size() && k < cur.size() && active[i].lo == cur[k].lo && active[i].hi == cur[k].hi;
        // An active pair stays active while it has any record, even at a positive distance. Touch
        // begins at zero or below but ends only when the record is gone, which avoids flicker at
        // the edge.
        if (same) {
            next.push_back(active[i]);
            ++i;
            ++k;
            continue;
        }
        if (takeActive) {
            const ActivePair& a = active[i++];
            // Collisions have no exit callback; their pair just drops out of `next`.
            if (a.trigger) {
                Event ev{Event::TriggerExit, {}, {}, {}, {}};
                ev.a = Held(a.loIsVolume ? a.a : a.b);
                ev.b = Held(a.loIsVolume ? a.b : a.a);
                exits.push_back(std::move(ev));
            }
            continue;
        }
        const PairRec& p = cur[k++];
        // The pair is not put in `next`, so it is judged afresh in the next step.
        if (!(p.swept || p.minDistance <= 0.f)) continue;  // near but not touching yet
        bool trigger = p.a->trigger || p.b->trigger;
        next.push_back({p.lo, p.hi, trigger, p.a->trigger, p.a->c, p.b->c});
        Event ev{trigger ? Event::TriggerEnter : Event::CollisionEnter, {}, {}, {}, {}};
        if (trigger) {
            // When both are triggers, the one with the lower serial is taken as the volume.
            ColliderEntry* vol = p.a->trigger ? p.a : p.b;
            ColliderEntry* other = vol == p.a ? p.b : p.a;
            ev.a = Held(vol->c);
            ev.b = Held(other->c);
        } else {
            Collider& ca = *p.a->c;
            Collider& cb = *p.b->c;
            ev.a = Held(&ca);
            ev.b = Held(&cb);
            Rigidbody* ra = ca.attachedRigidbody();
            Rigidbody* rbb = cb.attachedRigidbody();
            vec3 va = velocityOf(*p.a), vb = velocityOf(*p.b);
            // Velocity is the other's minus the receiver's: if a moves at 5 towards a still b,
            // forA gets -5 along that direction and forB gets +5.
            ev.forA = {&cb, &cb.object(), rbb && rbb->world() ? rbb : nullptr, {}, vb - va, &ca};
            ev.forB = {&ca, &ca.object(), ra && ra->world() ? ra : nullptr, {}, va - vb, &cb};
            // A swept pair reports just its swept contact, even if it also has a manifold.
            if (p.swept) {
                ev.forA.contacts.push_back({p.sweptPoint, p.sweptNormalOnA});
                ev.forB.contacts.push_back({p.sweptPoint, -p.sweptNormalOnA});
            } else if (p.manifold >= 0) {
                btPersistentManifold* mf = dispatcher->getManifoldByIndexInternal(p.manifold);
                for (int q = 0; q < mf->getNumContacts(); ++q) {
                    const btManifoldPoint& mp = mf->getContactPoint(q);
                    ColliderEntry* e0 = entryOf(mf->getBody0(), mp.m_index0);
                    ColliderEntry* e1 = entryOf(mf->getBody1(), mp.m_index1);
                    vec3 nB = fromBt(mp.m_normalWorldOnB);  // from body 1 towards body 0
                    // A compound's manifold can mix points of several pairs, so only this pair's
                    // are taken. Normals point towards the receiver, hence the flipped signs when
                    // Bullet holds the pair the other way round.
                    if (e0 == p.a && e1 == p.b) {
                        ev.forA.contacts.push_back({fromBt(mp.getPositionWorldOnB()), nB});
                        ev.forB.contacts.push_back({fromBt(mp.getPositionWorldOnA()), -nB});
                    } else if (e0 == p.b && e1 == p.a) {
                        ev.forA.contacts.push_back({fromBt(mp.getPositionWorldOnA()), -nB});
                        ev.forB.contacts.push_back({fromBt(mp.getPositionWorldOnB()), nB});
                    }
                }
            }
        }
        enters.push_back(std::move(ev));
    }
    // Replaced before any callback, so that forgetPairsOf called from one edits the list the next
    // step compares.
    active = std::move(next);
    // Callbacks may disable, destroy or create colliders: each is checked just before its turn.
    for (Event& ev : exits) {
        if (!ev.a.valid(owner) || !ev.b.valid(owner)) continue;
        Collider* other = ev.b.c;
        deliver(*ev.a.c, "onTriggerExit", [other](Component& c) { c.onTriggerExit(*other); });
        // The first side's callbacks may have removed either collider; then the second side is not
        // called.
        if (!ev.a.valid(owner) || !ev.b.valid(owner)) continue;
        Collider* vol = ev.a.c;
        deliver(*ev.b.c, "onTriggerExit", [vol](Component& c) { c.onTriggerExit(*vol); });
    }
    for (Event& ev : enters) {
        if (!ev.a.valid(owner) || !ev.b.valid(owner)) continue;
        if (ev.kind == Event::TriggerEnter) {
            Collider* other = ev.b.c;
            deliver(*ev.a.c, "onTriggerEnter", [other](Component& c) { c.onTriggerEnter(*other); });
            if (!ev.a.valid(owner) || !ev.b.valid(owner)) continue;
            Collider* vol = ev.a.c;
            deliver(*ev.b.c, "onTriggerEnter", [vol](Component& c) { c.onTriggerEnter(*vol); });
        } else {
            // A reference is enough, since `enters` does not change while it is being delivered.
            const Collision& fa = ev.forA;
            deliver(*ev.a.c, "onCollisionEnter", [&fa](Component& c) { c.onCollisionEnter(fa); });
            if (!ev.a.valid(owner) || !ev.b.valid(owner)) continue;
            const Collision& fb = ev.forB;
            deliver(*ev.b.c, "onCollisionEnter", [&fb](Component& c) { c.onCollisionEnter(fb); });
        }
    }
}

}  // namespace rb
