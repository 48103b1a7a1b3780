// The physics world: registration of colliders, bodies and joints, keeping
// Bullet's objects in step with the scene, and the simulation step.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_internal.h"

namespace rb {

namespace {

// A flattened view of one Bullet object for the pair test. A simulated body fills only body; a
// collider with its own object fills col, and also body when it is a trigger that belongs to one.
struct Side {
    const ColliderEntry* col = nullptr;
    const BodyEntry* body = nullptr;
    bool trigger = false;
    bool isStatic = false;  // no body and never moved
};

// The user index says which entry type the user pointer holds, so each object must get both before
// it enters the world, as buildStandalone and rebuildBody do. A wrong index would make the cast
// read the wrong type.
Side sideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kEntryBody) {
        s.body = static_cast<const BodyEntry*>(o->getUserPointer());
    } else {
        s.col = static_cast<const ColliderEntry*>(o->getUserPointer());
        s.body = s.col->body;
        s.trigger = s.col->trigger;
        s.isStatic = !s.col->body && !s.col->moved;
    }
    return s;
}

// Climbs from b to the root, so it is true when a is b or lies above it. A null b gives false.
bool isAncestorOrSelf(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// Which pairs the narrow phase looks at: those that can give a callback or a response.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return pairWanted(static_cast<const btCollisionObject*>(p0->m_clientObject),
                          static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

}  // namespace

// Decides by elimination, and the order of the two sides does not matter. A door moved by code
// against a wall, neither with a body, is rejected because nothing would react; make the door a
// trigger and the pair passes, unless one object is an ancestor of the other.
bool pairWanted(const btCollisionObject* o0, const btCollisionObject* o1) {
    {
        if (!o0 || !o1 || o0 == o1) return false;
        Side a = sideOf(o0), b = sideOf(o1);
        if (a.trigger && b.trigger) return false;
        if (a.isStatic && b.isStatic) return false;
        if (!a.body && !b.body && !a.trigger && !b.trigger) return false;  // nothing would react
        // This also covers a trigger belonging to a body: it has its own Bullet object but the
        // same body entry, so it does not report the body it is attached to.
        if (a.body && a.body == b.body) return false;                      // parts of one body
        if (!a.body && !b.body && a.col && b.col) {
            // One object's own colliders (a character and its ring) do not meet.
            const SceneObject* x = &a.col->c->object();
            const SceneObject* y = &b.col->c->object();
            if (isAncestorOrSelf(x, y) || isAncestorOrSelf(y, x)) return false;
        }
        return true;
    }
}

namespace {

// The offset must be under 1e-5 units, as the squared length is compared. A quaternion and its
// negative are the same rotation, hence the inner abs on w; with w = cos(angle / 2), the tolerance
// of 1e-6 lets through about 0.16 degrees.
bool nearlyIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-10f && std::abs(std::abs(float(t.getRotation().w())) - 1.f) < 1e-6f;
}

// Scale is left out because a btTransform used as a pose is rigid. Scale goes into the shape
// instead, through the key that followTransforms compares against.
btTransform objectPose(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

}  // namespace

// -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(EngineContext& engine) : System(kOrder), m_engine(&engine), m(std::make_unique<Impl>()) {
    m->owner = this;
    // Bullet's pools of contact manifolds and pair algorithms start at 4096
    // each and write a link into every slot when made: 4 MB touched, a
    // thousand page faults, before the first step of a room that keeps a
    // hundred. Past its pool Bullet allocates each one on its own.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    // Each of these objects is handed raw pointers to the ones made before it, so the order of
    // creation matters: configuration, dispatcher, broadphase and solver, then the world.
    m->config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    m->dispatcher = std::make_unique<btCollisionDispatcher>(m->config.get());
    m->broadphase = std::make_unique<btDbvtBroadphase>();
    // Objects moved between steps only update their bounds; new pairs are found
    // once per step, in one batch.
    m->broadphase->m_deferedcollide = true;
    m->solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m->world =
        std::make_unique<SteppedWorld>(m->dispatcher.get(), m->broadphase.get(), m->solver.get(), m->config.get());
    // The pair cache keeps only a raw pointer to the filter, so Impl owns it for as long as the
    // world may ask it.
    m->filter = std::make_unique<PairFilter>();
    m->world->getPairCache()->setOverlapFilterCallback(m->filter.get());
    m->world->setGravity(toBt(m_gravity));
    // Push-outs of overlapping bodies are position corrections only: a character
    // walked into by something moved by code is pushed aside, not launched.
    m->world->getSolverInfo().m_splitImpulse = true;
    m->world->getSolverInfo().m_splitImpulsePenetrationThreshold = 1e9f;  // any depth
    // Only objects that moved get new bounds; the sync refreshes the others itself.
    m->world->setForceUpdateAllAabbs(false);
}

// Joints go first because constraints refer to bodies, and bodies go before colliders because a
// body's shape uses the colliders' shapes. Components may outlive the world, so each is left with
// a null world and slot -1, which the rest of the code reads as unregistered.
PhysicsWorld::~PhysicsWorld() {
    m_engine->removeSystem(this);
    for (auto& j : m->joints)
        if (j) {
            m->removeJointConstraint(*j);
            j->j->m_world = nullptr;
            j->j->m_slot = -1;
        }
    for (auto& b : m->bodies)
        if (b) {
            m->removeBodyFromWorld(*b);
            b->rb->m_world = nullptr;
            b->rb->m_slot = -1;
        }
    for (auto& c : m->colliders)
        if (c) {
            m->removeStandalone(*c);
            c->c->m_world = nullptr;
            c->c->m_slot = -1;
        }
}

void PhysicsWorld::run(Phase phase, Scene*) {
    if (phase == Phase::PhysicsStep) step(m_engine->time().fixedDeltaTime);
}

// Bullet's own setGravity passes over sleeping bodies, so the loop hands the new value to each
// body that uses gravity. It does not wake them; a sleeping body feels the change once something
// else activates it.
void PhysicsWorld::setGravity(vec3 g) {
    m_gravity = g;
    m->world->setGravity(toBt(g));
    for (auto& b : m->bodies)
        if (b && b->body && b->useGravity) b->body->setGravity(toBt(g));
}

PhysicsStats PhysicsWorld::stats() const {
    PhysicsStats s;
    s.colliders = m->colliderCount;
    s.bodies = m->bodyCount;
    for (auto& a : m->active) (a.trigger ? s.triggerPairs : s.contactPairs)++;
    s.steps = m->steps;
    return s;
}

// The order matters. The sync applies poses, settings and requested moves before Bullet runs;
// sweptPairs is emptied ahead of it because the kinematic sweeps happen inside. keepCharactersOut
// precedes writeBack so that what it changes on the bodies reaches the scene, and events go last
// so that handlers see this step's transforms. A zero or negative dt does nothing, which also
// protects the divisions by dt further down.
void PhysicsWorld::step(float dt) {
    if (dt <= 0.f) return;
    m->lastDt = dt;
    m->sweptPairs.clear();
    m->sync(true, dt);
    m->noteCharacterStarts();
    // With zero substeps allowed, Bullet advances by exactly dt in one go, with no time carried
    // over and no interpolation between steps.
    m->world->stepSimulation(dt, 0, dt);
    m->keepCharactersOut();
    ++m->steps;
    m->writeBack();
    m->dispatchEvents();
}

// Picks up scene changes between steps without using up requested moves or applying changed
// settings. The dt passed here is not used on that path.
void PhysicsWorld::syncTransforms() { m->sync(false, m->lastDt); }

// Registration -------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    // A collider that already has a slot is left alone, so registering twice is harmless. Slots
    // are indices into colliders, and a freed one is reused before the vector grows.
    if (c.m_slot >= 0) return;
    int slot;
    if (!m->freeColliderSlots.empty()) {
        slot = m->freeColliderSlots.back();
        m->freeColliderSlots.pop_back();
    } else {
        slot = int(m->colliders.size());
        m->colliders.emplace_back();
    }
    // Entries live on the heap, so their addresses hold when the vector grows. Bullet's user
    // pointers, the children lists and the joints all rely on that.
    auto e = std::make_unique<ColliderEntry>();
    e->c = &c;
    e->serial = c.serial();
    e->slot = slot;
    e->trigger = c.isTrigger;
    e->layer = c.layer;
    m->colliders[slot] = std::move(e);
    c.m_slot = slot;
    ++c.m_regCount;
    ++m->colliderCount;
    // No Bullet object is made here. The next sync sees this flag and builds everything in one
    // pass.
    m->topologyDirty = true;
}

// The body must come down before the entry is freed, since its shape points at this collider's
// shape. It is marked dirty and comes back at the next sync from the children that are left. A
// trigger is not in children, so its body is untouched.
void PhysicsWorld::removeCollider(Collider& c) {
    if (c.m_slot < 0 || c.m_slot >= int(m->colliders.size()) || !m->colliders[c.m_slot]) return;
    ColliderEntry& e = *m->colliders[c.m_slot];
    if (e.body && !e.trigger) {
        BodyEntry& b = *e.body;
        m->removeBodyFromWorld(b);  // its shape refers to this collider's
        b.children.erase(std::remove(b.children.begin(), b.children.end(), &e), b.children.end());
        b.dirty = true;
    }
    m->removeStandalone(e);
    m->forgetPairsOf(e.serial);
    m->layerListsDirty = true;
    m->freeColliderSlots.push_back(c.m_slot);
    m->colliders[c.m_slot].reset();
    c.m_slot = -1;
    --m->colliderCount;
    m->topologyDirty = true;
}

// Flags each registered collider on obj or below it, as a body added there may now be the nearest
// one above them. Colliders under a nearer body are flagged too, but updateMembership finds no
// change for those and returns.
static void markSubtreeColliders(PhysicsWorld::Impl& m, SceneObject& obj) {
    for (auto& comp : obj.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()))
            if (c->m_slot >= 0 && c->m_slot < int(m.colliders.size()) && m.colliders[c->m_slot] &&
                m.colliders[c->m_slot]->c == c)
                m.colliders[c->m_slot]->membershipDirty = true;
    for (auto* ch : obj.children()) markSubtreeColliders(m, *ch);
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.m_slot >= 0) return;
    int slot;
    if (!m->freeBodySlots.empty()) {
        slot = m->freeBodySlots.back();
        m->freeBodySlots.pop_back();
    } else {
        slot = int(m->bodies.size());
        m->bodies.emplace_back();
    }
    auto e = std::make_unique<BodyEntry>();
    e->rb = &b;
    e->slot = slot;
    e->kinematic = b.isKinematic();
    // Where it starts: a body moved before its first step is swept from here.
    e->prevStepPose = objectPose(b.transform());
    e->hasPrevStepPose = true;
    m->bodies[slot] = std::move(e);
    b.m_slot = slot;
    ++m->bodyCount;
    markSubtreeColliders(*m, b.object());
    m->topologyDirty = true;
}

// Taking the body out first drops its constraints and saves its velocities in the component. The
// loop then runs over all colliders rather than b.children, because triggers point at the body
// without being listed there.
void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (rb.m_slot < 0 || rb.m_slot >= int(m->bodies.size()) || !m->bodies[rb.m_slot]) return;
    BodyEntry& b = *m->bodies[rb.m_slot];
    m->removeBodyFromWorld(b);
    for (auto& c : m->colliders)
        if (c && c->body == &b) {
            m->removeStandalone(*c);
            c->body = nullptr;
            c->childIndex = -1;
            c->membershipDirty = true;
            // Needed besides membershipDirty: with body already null, updateMembership may find
            // nothing changed and return early, and the collider would never get an object of its
            // own.
            c->shapeDirty = true;
        }
    for (auto& j : m->joints)
        if (j) {
            // The entry is freed just below, so no joint may keep a pointer to it. The joint
            // itself stays registered and is tried again at each rebuild of the topology.
            if (j->a == &b) j->a = nullptr;
            if (j->b == &b) j->b = nullptr;
            j->dirty = true;
        }
    m->freeBodySlots.push_back(rb.m_slot);
    m->bodies[rb.m_slot].reset();
    rb.m_slot = -1;
    --m->bodyCount;
    m->topologyDirty = true;
}

// Only registers the joint. Its constraint needs finished Bullet bodies, so it waits for the end
// of the next rebuildTopology.
void PhysicsWorld::addJoint(Joint& j) {
    if (j.m_slot >= 0) return;
    int slot;
    if (!m->freeJointSlots.empty()) {
        slot = m->freeJointSlots.back();
        m->freeJointSlots.pop_back();
    } else {
        slot = int(m->joints.size());
        m->joints.emplace_back();
    }
    auto e = std::make_unique<JointEntry>();
    e->j = &j;
    e->slot = slot;
    m->joints[slot] = std::move(e);
    j.m_slot = slot;
    m->topologyDirty = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
    if (j.m_slot < 0 || j.m_slot >= int(m->joints.size()) || !m->joints[j.m_slot]) return;
    m->removeJointConstraint(*m->joints[j.m_slot]);
    m->freeJointSlots.push_back(j.m_slot);
    m->joints[j.m_slot].reset();
    j.m_slot = -1;
}

// Asks for a full rebuild of the body at the next sync. Velocity survives it, as
// removeBodyFromWorld stores it in the component and rebuildBody reads it back for a dynamic body.
void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    if (rb.m_slot < 0 || !m->bodies[rb.m_slot]) return;
    m->bodies[rb.m_slot]->dirty = true;
    m->topologyDirty = true;
}

// Body state ---------------------------------------------------------------------

static btRigidBody* simulated(const PhysicsWorld::Impl& m, const Rigidbody& rb) {
    // Null also covers a registered body that has no Bullet body yet, for example one without a
    // usable collider. Callers then fall back on the values held in the component.
    if (rb.m_slot < 0 || rb.m_slot >= int(m.bodies.size()) || !m.bodies[rb.m_slot]) return nullptr;
    return m.bodies[rb.m_slot]->body.get();
}

vec3 PhysicsWorld::bodyVelocity(const Rigidbody& b) const {
    if (auto* body = simulated(*m, b)) {
        const BodyEntry& e = *m->bodies[b.m_slot];
        // While a requested move is under way, Bullet's velocity is only the speed needed to reach
        // the target, so the body's own saved velocity is reported instead.
        if (e.restoreVelocity) return fromBt(e.savedVelocity);
        return fromBt(body->getLinearVelocity());
    }
    return b.m_velocity;
}

// The component's copy is always written, so a velocity set before the Bullet body exists is
// picked up by rebuildBody. Setting zero does not wake a sleeping body, as it would have nothing
// to do.
void PhysicsWorld::setBodyVelocity(Rigidbody& b, vec3 v) {
    b.m_velocity = v;
    if (auto* body = simulated(*m, b)) {
        body->setLinearVelocity(toBt(v));
        if (v != vec3(0.f)) body->activate(true);
    }
}

vec3 PhysicsWorld::bodyAngularVelocity(const Rigidbody& b) const {
    if (auto* body = simulated(*m, b)) return fromBt(body->getAngularVelocity());
    return b.m_angularVelocity;
}

void PhysicsWorld::setBodyAngularVelocity(Rigidbody& b, vec3 v) {
    b.m_angularVelocity = v;
    if (auto* body = simulated(*m, b)) {
        body->setAngularVelocity(toBt(v));
        if (v != vec3(0.f)) body->activate(true);
    }
}

void PhysicsWorld::applyForce(Rigidbody& b, vec3 force, bool impulse) {
    btRigidBody* body = simulated(*m, b);
    // Without a Bullet body the pushes add up in the component. rebuildBody applies the sums to a
    // dynamic body and then clears them, whatever kind of body it is.
    if (!body) {
        (impulse ? b.m_pendingImpulse : b.m_pendingForce) += force;
        return;
    }
    if (b.isKinematic()) return;
    body->activate(true);
    if (impulse) body->applyCentralImpulse(toBt(force));
    else body->applyCentralForce(toBt(force));
}

void PhysicsWorld::wakeBody(Rigidbody& b) {
    if (auto* body = simulated(*m, b)) body->activate(true);
}

// False for a body that is not simulated and for a kinematic one, which is never allowed to
// deactivate.
bool PhysicsWorld::bodySleeping(const Rigidbody& b) const {
    auto* body = simulated(*m, b);
    return body && !b.isKinematic() && !body->isActive();
}

// Topology ------------------------------------------------------------------------

BodyEntry* PhysicsWorld::Impl::registeredBodyFor(const Collider& c) const {
    // Searches the collider's own object first and then each parent, so the nearest registered
    // body wins. An unregistered Rigidbody is passed over and the climb goes on. The entry must
    // also point back at the component, so a slot number alone is not enough.
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->m_slot >= 0 && rb->m_slot < int(bodies.size()) && bodies[rb->m_slot] &&
                    bodies[rb->m_slot]->rb == rb)
                    return bodies[rb->m_slot].get();
    return nullptr;
}

// Moves a collider between the two ways of taking part. A solid collider with a body becomes a
// member in its children list; a trigger, or a collider without a body, gets its own object. The
// old body is taken down before its list changes, because its shape still holds this collider's.
void PhysicsWorld::Impl::updateMembership(ColliderEntry& e) {
    e.membershipDirty = false;
    BodyEntry* nb = registeredBodyFor(*e.c);
    bool trig = e.c->isTrigger;
    if (nb == e.body && trig == e.trigger) return;
    if (e.body && !e.trigger) {
        removeBodyFromWorld(*e.body);
        auto& ch = e.body->children;
        ch.erase(std::remove(ch.begin(), ch.end(), &e), ch.end());
        e.body->dirty = true;
    }
    removeStandalone(e);
    e.body = nb;
    e.trigger = trig;
    e.childIndex = -1;
    if (nb && !trig) {
        auto& ch = nb->children;
        // Children are kept sorted by serial, so the order of parts in a body does not depend on
        // the order in which colliders were attached to it.
        ch.insert(
            std::upper_bound(ch.begin(), ch.end(), &e,
                             [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; }),
            &e);
        nb->dirty = true;
    }
    e.shapeDirty = true;
}

// The world holds a raw pointer, so the object leaves it before being freed. The shape stays with
// the entry; calling this with no object does nothing harmful.
void PhysicsWorld::Impl::removeStandalone(ColliderEntry& e) {
    if (e.object) {
        if (e.inWorld) world->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    e.inWorld = false;
}

// Needs e.shape to be made already, and leaves the collider without an object if there is none.
// The old object is dropped first, so this also serves to turn a static collider into a moving
// one.
void PhysicsWorld::Impl::buildStandalone(ColliderEntry& e) {
    removeStandalone(e);
    if (!e.shape) return;
    e.object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = e.object.get();
    o->setCollisionShape(e.shape.get());
    e.world = colliderWorldPose(*e.c);
    o->setWorldTransform(e.world);
    o->setInterpolationWorldTransform(e.world);
    bool isStatic = !e.body && !e.moved;
    int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setUserIndex(kEntryCollider);
    o->setUserPointer(&e);
    // Static geometry rests (pairs with it are looked at only while the other
    // side is awake); anything that moves never sleeps.
    o->forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // With an overlap callback installed, Bullet's pair cache asks it instead of comparing groups
    // and masks, so pairWanted decides which pairs are kept.
    world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    e.inWorld = true;
    // Noted so that followTransforms does not take the pose just applied for a new move.
    e.version = e.c->transform().version();
}

// Constraints go before the body they refer to, and the body goes before the compound it uses. The
// velocity is kept in the component for the next build; in the middle of a requested move that is
// the saved one, not the move's speed. It may be called again on a body already down.
void PhysicsWorld::Impl::removeBodyFromWorld(BodyEntry& b) {
    dropJointsOf(b);
    if (b.body) {
        if (b.rb && b.rb->alive()) {
            b.rb->m_velocity = fromBt(b.restoreVelocity ? b.savedVelocity : b.body->getLinearVelocity());
            b.rb->m_angularVelocity = fromBt(b.body->getAngularVelocity());
        }
        if (b.inWorld) world->removeRigidBody(b.body.get());
        b.body.reset();
    }
    b.compound.reset();
    b.parts.clear();
    b.inWorld = false;
    b.restoreVelocity = false;
    b.dirty = true;
}

void PhysicsWorld::Impl::rebuildBody(BodyEntry& b) {
    removeBodyFromWorld(b);
    // Cleared only after the removal above, which sets it.
    b.dirty = false;
    ++b.generation;
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
    btTransform pose = objectPose(t);
    btTransform inv = pose.inverse();
    std::vector<std::pair<ColliderEntry*, btTransform>> parts;
    for (ColliderEntry* e : b.children) {
        e->childIndex = -1;
        if (!e->shape || e->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) continue;
        // The collider's pose in the body's frame: with the body at (10, 0, 0) unrotated and the
        // collider at (10, 1, 0), the part sits at (0, 1, 0).
        parts.push_back({e, inv * colliderWorldPose(*e->c)});
    }
    if (parts.empty()) return;  // a body needs a collider to take part
    btCollisionShape* shape;
    // A single collider placed exactly on the body lends its shape directly, which saves the
    // compound. Any offset or second part needs the compound, which holds the parts' local poses.
    // Either way the shapes still belong to the collider entries.
    b.direct = parts.size() == 1 && nearlyIdentity(parts[0].second);
    if (b.direct) {
        shape = parts[0].first->shape.get();
        parts[0].first->childIndex = 0;
        b.parts = {parts[0].first};
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
        for (size_t i = 0; i < parts.size(); ++i) {
            b.compound->addChildShape(parts[i].second, parts[i].first->shape.get());
            parts[i].first->childIndex = int(i);
            b.parts.push_back(parts[i].first);
        }
        shape = b.compound.get();
    }
    b.kinematic = rb.isKinematic();
    // The floor keeps a dynamic body from reaching Bullet with mass 0, which Bullet takes to mean
    // immovable. Kinematic bodies are given 0 on purpose.
    b.mass = std::max(rb.mass, 1e-4f);
    float mass = b.kinematic ? 0.f : b.mass;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = pose;
    b.body = std::make_unique<btRigidBody>(ci);
    btRigidBody* body = b.body.get();
    body->setUserIndex(kEntryBody);
    body->setUserPointer(&b);
    if (b.kinematic) {
        // Set before the body is added: its zero mass already marks it static, and Bullet puts
        // static bodies to sleep on adding unless deactivation is disabled.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    }
    world->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    // Settings are applied by followTransforms; force a first application.
    b.useGravity = !rb.useGravity;
    b.freezeRotation = !rb.freezeRotation;
    b.ccd = !rb.continuousDetection;
    b.drag = b.angularDrag = -1.f;
    if (!b.kinematic) {
        body->setLinearVelocity(toBt(rb.m_velocity));
        body->setAngularVelocity(toBt(rb.m_angularVelocity));
        if (rb.m_pendingForce != vec3(0.f)) body->applyCentralForce(toBt(rb.m_pendingForce));
        if (rb.m_pendingImpulse != vec3(0.f)) body->applyCentralImpulse(toBt(rb.m_pendingImpulse));
    }
    rb.m_pendingForce = rb.m_pendingImpulse = vec3(0.f);
    b.version = t.version();
    // An earlier pose is kept across rebuilds, so a kinematic body rebuilt between steps is still
    // swept from where the last step left it.
    if (!b.hasPrevStepPose) {
        b.prevStepPose = pose;
        b.hasPrevStepPose = true;
    }
    // Constraints refer to the Bullet body that was just replaced. rebuildTopology handles joints
    // after bodies, so they are remade in the same pass.
    for (auto& j : joints)
        if (j) j->dirty = true;
}

void PhysicsWorld::Impl::removeJointConstraint(JointEntry& j) {
    if (j.constraint) {
        world->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.dirty = true;
}

// Only joints with a live constraint are touched; each is marked dirty by the removal and can be
// built again once both bodies are back.
void PhysicsWorld::Impl::dropJointsOf(BodyEntry& b) {
    for (auto& j : joints)
        if (j && j->constraint && (j->a == &b || j->b == &b)) removeJointConstraint(*j);
}

// Several early returns leave the joint without a constraint, when a body is missing or both ends
// are the same. Clearing dirty does not strand it, as rebuildTopology also retries every joint
// that has no constraint. A null connectedBody means the joint is fixed to the world.
void PhysicsWorld::Impl::rebuildJoint(JointEntry& je) {
    removeJointConstraint(je);
    je.dirty = false;
    Joint& j = *je.j;
    BodyEntry* a = nullptr;
    if (auto* rb = j.object().getComponent<Rigidbody>())
        if (rb->m_slot >= 0 && bodies[rb->m_slot] && bodies[rb->m_slot]->rb == rb) a = bodies[rb->m_slot].get();
    BodyEntry* b = nullptr;
    if (Rigidbody* cb = j.connectedBody.get()) {
        if (cb->m_slot < 0 || !bodies[cb->m_slot] || bodies[cb->m_slot]->rb != cb) return;  // not simulated yet
        b = bodies[cb->m_slot].get();
        if (!b->body) return;
    }
    je.a = a;
    je.b = b;
    if (!a || !a->body || a == b) return;
    const Transform& ta = j.transform();
    vec3 anchorW = ta.transformPoint(j.anchor);
    // An axis too short to normalize falls back to the object's right direction, which avoids
    // dividing by zero.
    vec3 ax = glm::length(j.axis) > 1e-6f ? glm::normalize(ta.rotation() * j.axis) : ta.right();
    // Joint frame in world space: x along the axis.
    quat frameRot = fromToRotation(vec3(1, 0, 0), ax);
    btTransform frameW(toBt(frameRot), toBt(anchorW));
    // The joint frame seen from each body. With a unrotated at (0, 2, 0) and the anchor at (0, 3,
    // 0), inA has its origin at (0, 1, 0). inB is read only when there is a second body.
    btTransform inA = a->body->getWorldTransform().inverse() * frameW;
    btTransform inB = b ? b->body->getWorldTransform().inverse() * frameW : frameW;
    std::unique_ptr<btTypedConstraint> c;
    switch (j.type) {
        case JointType::Point:
            if (b) c = std::make_unique<btPoint2PointConstraint>(*a->body, *b->body, inA.getOrigin(), inB.getOrigin());
            else c = std::make_unique<btPoint2PointConstraint>(*a->body, inA.getOrigin());
            break;
        case JointType::ConeTwist: {
            std::unique_ptr<btConeTwistConstraint> ct;
            if (b) ct = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, inA, inB);
            else ct = std::make_unique<btConeTwistConstraint>(*a->body, inA);
            ct->setLimit(j.swingSpan1 * kDeg2Rad, j.swingSpan2 * kDeg2Rad, j.twistSpan * kDeg2Rad);
            c = std::move(ct);
            break;
        }
        case JointType::Hinge: {
            std::unique_ptr<btHingeConstraint> h;
            if (b) h = std::make_unique<btHingeConstraint>(*a->body, *b->body, inA, inB);
            else h = std::make_unique<btHingeConstraint>(*a->body, inA);
            h->setLimit(j.lowLimit * kDeg2Rad, j.highLimit * kDeg2Rad);
            c = std::move(h);
            break;
        }
    }
    // Bullet's second argument disables collision between the linked bodies, hence the negation.
    world->addConstraint(c.get(), !j.enableCollision);
    je.constraint = std::move(c);
    je.genA = a->generation;
    je.genB = b ? b->generation : 0;
}

// User index 3 holds a stamp: when it equals m_boundsStamp, the bounds are already current and
// updateAabbs skips the object. -1 makes the step compute them.
void SteppedWorld::placeBounds(btCollisionObject* o) {
    updateSingleAabb(o);
    // Bounds that take in the step's predicted motion are left to the step.
    const bool predicted = getDispatchInfo().m_useContinuous &&
                           o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject();
    o->setUserIndex3(predicted ? -1 : m_boundsStamp);
}

void SteppedWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); i++) {
        btCollisionObject* o = m_collisionObjects[i];
        if ((m_forceUpdateAllAabbs || o->isActive()) && o->getUserIndex3() != m_boundsStamp) updateSingleAabb(o);
    }
    // Moving the stamp on makes all earlier marks stale at once. An object placed under stamp 7 is
    // skipped in that update only; at 8 it is refreshed again if active.
    ++m_boundsStamp;
}

// Runs in order of dependence: membership, then taking down bodies, then shapes, bodies and
// joints. Membership comes first because it can mark shapes and bodies dirty for the later loops;
// joints come last because they need finished bodies.
void PhysicsWorld::Impl::rebuildTopology() {
    world->forgetPlacedBounds();
    topologyDirty = false;
    layerListsDirty = true;
    for (auto& e : colliders)
        if (e && e->membershipDirty) updateMembership(*e);
    // A member whose shape changes takes its body down first (the body holds the shape).
    for (auto& e : colliders)
        if (e && e->shapeDirty && e->body && !e->trigger) {
            removeBodyFromWorld(*e->body);
            e->body->dirty = true;
        }
    for (auto& b : bodies)
        if (b && b->dirty) removeBodyFromWorld(*b);
    for (auto& e : colliders) {
        if (!e || !e->shapeDirty) continue;
        e->shapeDirty = false;
        // The object holds a raw pointer to the old shape, so it must go before e->shape is
        // replaced.
        removeStandalone(*e);
        e->key = keyOf(*e->c);
        e->mesh.reset();
        e->shape = makeShape(*e->c, e->key, e->mesh);
        e->layer = e->c->layer;
        if (e->standalone()) buildStandalone(*e);
    }
    for (auto& b : bodies)
        if (b && b->dirty) rebuildBody(*b);
    for (auto& j : joints)
        if (j && (j->dirty || !j->constraint)) rebuildJoint(*j);
}

// Following the scene ----------------------------------------------------------------

void PhysicsWorld::Impl::sync(bool forStep, float dt) {
    // Between steps, repeated calls with no scene change cost only this comparison. A step always
    // goes on, because settings and requested moves do not have to show up in the change count.
    if (!forStep && !topologyDirty && Transform::changeCount() == syncedChangeCount) return;
    if (forStep) {
        // Settings changed by code since the last step (size, radius, trigger switch).
        for (auto& e : colliders) {
            if (!e) continue;
            if (e->layer != e->c->layer) {
                e->layer = e->c->layer;
                layerListsDirty = true;
            }
            if (e->c->isTrigger != e->trigger) {
                e->membershipDirty = true;
                topologyDirty = true;
            } else if (ShapeKey k = keyOf(*e->c, false); (k.scale = e->key.scale, !(k == e->key))) {
                // The key is compared with the stored scale copied in, so a difference here means
                // another setting changed. Scale is checked in followTransforms, and only when a
                // transform's version has moved.
                e->shapeDirty = true;
                topologyDirty = true;
            }
        }
    }
    if (topologyDirty) rebuildTopology();
    followTransforms(forStep, dt);
    syncedChangeCount = Transform::changeCount();
}

void PhysicsWorld::Impl::followTransforms(bool forStep, float dt) {
    for (auto& ep : colliders) {
        if (!ep || !ep->object) continue;
        ColliderEntry& e = *ep;
        uint64_t v = e.c->transform().version();
        if (v == e.version) continue;
        e.version = v;
        // Absolute values are compared, so mirroring alone keeps the shape: (-2, 1, 1) and (2, 1,
        // 1) count as the same scale.
        if (glm::abs(e.c->transform().lossyScale()) != e.key.scale) {
            // Rescaled: a new shape at the next sync.
            e.shapeDirty = true;
            topologyDirty = true;
        }
        if (!e.body && !e.moved) {
            // Static geometry that code moves becomes moving geometry for good.
            e.moved = true;
            buildStandalone(e);
            continue;
        }
        e.world = colliderWorldPose(*e.c);
        e.object->setWorldTransform(e.world);
        world->placeBounds(e.object.get());
    }
    // The sweeps below read the world's bounds from a packed copy, made at the
    // first of them and kept in step as bodies are placed.
    sweepBounds.live = false;
    for (auto& bp : bodies) {
        if (!bp || !bp->body) continue;
        BodyEntry& b = *bp;
        Rigidbody& rb = *b.rb;
        btRigidBody* body = b.body.get();
        const Transform& t = rb.transform();
        uint64_t v = t.version();
        if (forStep) {
            // From here on each setting is compared with the copy last applied, so Bullet is
            // touched only on a change. rebuildBody sets the copies to values that differ, which
            // makes all of them apply at the first step after a build.
            if (b.useGravity != rb.useGravity) {
                b.useGravity = rb.useGravity;
                body->setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
                body->setGravity(rb.useGravity ? world->getGravity() : btVector3(0, 0, 0));
            }
            if (b.freezeRotation != rb.freezeRotation) {
                b.freezeRotation = rb.freezeRotation;
                body->setAngularFactor(rb.freezeRotation ? 0.f : 1.f);
                if (rb.freezeRotation) body->setAngularVelocity(btVector3(0, 0, 0));
                markCharacter(*body, rb.freezeRotation && !b.kinematic);
            }
            if (!b.kinematic && std::max(rb.mass, 1e-4f) != b.mass) {
                b.mass = std::max(rb.mass, 1e-4f);
                btVector3 inertia;
                body->getCollisionShape()->calculateLocalInertia(b.mass, inertia);
                body->setMassProps(b.mass, inertia);
                body->updateInertiaTensor();
            }
            // The damping value depends on dt, so a new step length recomputes it even when both
            // drags are unchanged.
            if (b.drag != rb.drag || b.angularDrag != rb.angularDrag || b.dampingDt != dt) {
                b.drag = rb.drag;
                b.angularDrag = rb.angularDrag;
                b.dampingDt = dt;
                // Drag slows by 1 / (1 + drag * dt) each step; Bullet damps by (1 - d)^dt.
                auto damping = [dt](float drag) {
                    if (drag <= 0.f) return 0.f;
                    // For drag 1 and dt 0.02, a step should keep 1 / 1.02 = 0.9804 of the speed.
                    // This gives d = 1 - 1.02^-50 = 0.628, and Bullet's (1 - 0.628)^0.02 is 0.9804
                    // again.
                    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
                };
                body->setDamping(damping(rb.drag), damping(rb.angularDrag));
            }
            if (b.ccd != rb.continuousDetection) {
                b.ccd = rb.continuousDetection;
                btVector3 mn, mx;
                body->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
                btVector3 ext = mx - mn;
                // Sizes follow the thinnest side of the shape's box. For 1 by 2 by 0.4, the motion
                // threshold is 0.2 and the swept sphere radius 0.16. The floor of 0.01 keeps the
                // threshold above zero, which would turn continuous detection off.
                float smallest = std::max(0.01f, float(std::min(ext.x(), std::min(ext.y(), ext.z()))));
                body->setCcdMotionThreshold(b.ccd ? smallest * 0.5f : 0.f);
                body->setCcdSweptSphereRadius(b.ccd ? smallest * 0.4f : 0.f);
            }
        }
        if (v != b.version)
            for (ColliderEntry* e : b.parts)
                if (glm::abs(e->c->transform().lossyScale()) != e->key.scale) {
                    e->shapeDirty = true;
                    topologyDirty = true;
                }
        // Members on child objects that moved relative to the body.
        if (b.compound)
            for (size_t i = 0; i < b.parts.size(); ++i) {
                ColliderEntry& e = *b.parts[i];
                // Colliders on the body's own object move with it, so their place in the compound
                // does not change.
                if (&e.c->object() == &rb.object()) continue;
                uint64_t cv = e.c->transform().version();
                if (cv == e.version) continue;
                e.version = cv;
                if (glm::abs(e.c->transform().lossyScale()) != e.key.scale) {
                    e.shapeDirty = true;
                    topologyDirty = true;
                }
                btTransform local = objectPose(t).inverse() * colliderWorldPose(*e.c);
                b.compound->updateChildTransform(int(i), local, true);
                body->setUserIndex3(-1);  // its bounds changed with the part: the step takes new ones
            }
        if (b.kinematic) {
            // The target is built in layers: the current pose, replaced by the scene's if that
            // changed, then the requested position or rotation on top. A move of position alone
            // therefore keeps the rotation found so far.
            btTransform target = body->getWorldTransform();
            bool changed = false, teleported = false;
            if (v != b.version) {
                target = objectPose(t);
                changed = teleported = true;
            }
            if (forStep && rb.m_hasMove) {
                target.setOrigin(toBt(rb.m_moveTarget));
                changed = true;
            }
            if (forStep && rb.m_hasMoveRotation) {
                target.setRotation(toBt(rb.m_moveRotation));
                changed = true;
            }
            if (changed) {
                // Bullet derives a kinematic body's speed from the gap between its interpolation
                // and world transforms, so setting both alike below gives it none.
                body->setWorldTransform(target);
                // Placed by code it arrives without speed (it pushes only out of the way);
                // moved by movePosition it sweeps along and pushes with its speed.
                if (teleported && !rb.m_hasMove && !rb.m_hasMoveRotation) body->setInterpolationWorldTransform(target);
                world->placeBounds(body);
                if (sweepBounds.live) sweepBounds.update(body);
            }
            if (forStep) {
                // Speed over the whole step: going from x = 0 to 0.1 in 0.02 seconds gives 5. The
                // sweep after it starts from the same previous pose, so that pose is replaced only
                // once both are done.
                b.preStepVelocity = (target.getOrigin() - b.prevStepPose.getOrigin()) / dt;
                if (rb.continuousDetection && b.hasPrevStepPose &&
                    (target.getOrigin() - b.prevStepPose.getOrigin()).length2() > 1e-12f)
                    sweepKinematic(b, b.prevStepPose, target);
                b.prevStepPose = target;
                b.hasPrevStepPose = true;
            }
        } else {
            if (v != b.version) {
                // Placed by code: the body jumps there, keeping its velocity.
                btTransform pose = objectPose(t);
                body->setWorldTransform(pose);
                body->setInterpolationWorldTransform(pose);
                body->activate(true);
                world->updateSingleAabb(body);
                if (sweepBounds.live) sweepBounds.update(body);
            }
            if (forStep && rb.m_hasMove) {
                btVector3 cur = body->getWorldTransform().getOrigin();
                // The body's own velocity is saved only if none is saved yet, so the speed of a
                // move is never stored as its own. The velocity set below would cover the distance
                // in one step if nothing interferes: 0.1 units in 0.02 seconds is 5.
                if (!b.restoreVelocity) b.savedVelocity = body->getLinearVelocity();
                b.restoreVelocity = true;
                body->setLinearVelocity((toBt(rb.m_moveTarget) - cur) / dt);
                body->activate(true);
            }
            if (forStep && rb.m_hasMoveRotation) {
                btTransform tr = body->getWorldTransform();
                tr.setRotation(toBt(rb.m_moveRotation));
                body->setWorldTransform(tr);
                body->activate(true);
            }
            if (forStep) b.preStepVelocity = body->getLinearVelocity();
        }
        // Recorded last, since the checks above compare against the version from the previous
        // sync.
        b.version = v;
    }
}

// Carries the result of the step back to the scene. A kinematic body is written only where a move
// was requested, because otherwise the scene's transform is what drives it.
void PhysicsWorld::Impl::writeBack() {
    for (auto& bp : bodies) {
        if (!bp || !bp->body) continue;
        BodyEntry& b = *bp;
        Rigidbody& rb = *b.rb;
        btRigidBody* body = b.body.get();
        Transform& t = rb.transform();
        if (b.kinematic) {
            if (rb.m_hasMove || rb.m_hasMoveRotation) {
                const btTransform& w = body->getWorldTransform();
                if (rb.m_hasMove) t.setPosition(fromBt(w.getOrigin()));
                if (rb.m_hasMoveRotation) t.setRotation(fromBt(w.getRotation()));
            }
        } else {
            if (b.restoreVelocity) {
                // The move was this step's velocity only; the body keeps its own.
                btVector3 now = body->getLinearVelocity();
                // Only x and z go back to the saved velocity; y keeps what the step produced, such
                // as falling or landing. With (1, 0, 2) saved and (5, -0.2, 0) now, the body goes
                // on with (1, -0.2, 2).
                body->setLinearVelocity(btVector3(b.savedVelocity.x(), now.y(), b.savedVelocity.z()));
                b.restoreVelocity = false;
            }
            // A sleeping body has not moved, so its transform is left untouched.
            if (body->isActive()) {
                const btTransform& w = body->getWorldTransform();
                t.setPosition(fromBt(w.getOrigin()));
                t.setRotation(fromBt(w.getRotation()));
            }
        }
        // A requested move lasts for one step. Bodies without a Bullet body are skipped above and
        // so keep their request until they have one.
        rb.m_hasMove = rb.m_hasMoveRotation = false;
        // Read after the writes above, so that the next sync does not mistake them for code
        // placing the body.
        b.version = t.version();
    }
}

// Registration of the components and the service -------------------------------------

}  // namespace rb
