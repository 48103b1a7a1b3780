#pragma once
// Internals of PhysicsWorld shared by its source files (Bullet lives here only).
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace rb {

inline btVector3 toBt(vec3 v) { return btVector3(v.x, v.y, v.z); }
inline vec3 fromBt(const btVector3& v) { return vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline quat fromBt(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

struct BodyEntry;

// What a Bullet collision object stands for (its user index).
enum EntryKind : int { kEntryCollider = 1, kEntryBody = 2 };

// The values a collider's Bullet shape is made from; a change rebuilds it.
struct ShapeKey {
    int kind = -1;
    vec3 dims{0.f};
    vec3 center{0.f};
    vec3 scale{1.f};
    size_t meshSize = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderEntry {
    Collider* c = nullptr;
    uint64_t serial = 0;
    int slot = -1;
    bool trigger = false;
    int layer = 0;
    // The registered body the collider belongs to. Solid colliders are children
    // of its compound shape; triggers stay objects of their own that follow.
    BodyEntry* body = nullptr;
    int childIndex = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // standalone: static, moved by code, trigger
    ShapeKey key;
    uint64_t version = 0;  // transform version at the last sync
    btTransform world;     // shape pose (standalone objects)
    bool moved = false;    // static geometry that code has moved: follows, never "static" again
    bool membershipDirty = true;
    bool shapeDirty = true;
    bool inWorld = false;

    bool standalone() const { return !body || trigger; }
    // The Bullet object whose broad-phase bounds stand for it: its own, or its whole body's.
    const btCollisionObject* boundsObject() const;
    bool hasBody() const { return body != nullptr; }
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    int slot = -1;
    uint32_t generation = 0;  // bumped at every rebuild (joints re-attach)
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    bool direct = false;                   // the single child's shape is used directly (no compound)
    std::vector<ColliderEntry*> children;  // solid members, by serial
    std::vector<ColliderEntry*> parts;     // members in the shape, by compound child index
    // Settings last applied to the Bullet body.
    float mass = -1.f;
    bool useGravity = true;
    bool freezeRotation = false;
    bool ccd = false;
    float drag = -1.f, angularDrag = -1.f, dampingDt = 0.f;
    bool kinematic = false;
    bool dirty = true;
    bool inWorld = false;
    uint64_t version = 0;      // object transform version at the last sync / write-back
    btTransform prevStepPose;  // pose at the previous step (sweeps)
    bool hasPrevStepPose = false;
    btVector3 preStepVelocity{0, 0, 0};  // velocity going into the last step (impact speeds)
    bool restoreVelocity = false;
    btVector3 savedVelocity{0, 0, 0};
    float appliedDt = 0.f;
    btTransform stepStart;  // pose going into the step (characters, physics_characters.cpp)
};

struct JointEntry {
    Joint* j = nullptr;
    int slot = -1;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;
    uint32_t genA = 0, genB = 0;
    bool dirty = true;
};

// A collider pair in touch (or near it) during one step.
struct PairRec {
    uint64_t lo = 0, hi = 0;     // serials, lo < hi
    ColliderEntry* a = nullptr;  // entry with serial lo
    ColliderEntry* b = nullptr;
    float minDistance = 1e30f;
    int manifold = -1;   // first manifold holding the pair's points
    bool swept = false;  // first contact found by a swept test
    vec3 sweptPoint{0.f};
    vec3 sweptNormalOnA{0.f};  // points from b towards a
    bool operator<(const PairRec& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
};

// A pair whose enter was delivered and whose exit has not been.
struct ActivePair {
    uint64_t lo = 0, hi = 0;
    bool trigger = false;
    bool loIsVolume = false;
    Collider* a = nullptr;  // serial lo; removal of either ends the pair at once
    Collider* b = nullptr;
    bool operator<(const ActivePair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
};

// The placed colliders of one layer in creation order, with their broad-phase
// bounds packed alongside in blocks of kBlock entries (six rows per block: min
// x, y, z, max x, y, z), so that a whole block is tested at once. The bounds
// are copied again when anything may have moved since (a step, or a sync that
// followed changed transforms); the overlap walk reads only these until an
// entry's bounds reach the sphere.
struct LayerIndex {
    static constexpr size_t kBlock = 4;
    std::vector<ColliderEntry*> entries;
    std::vector<float> bounds;  // 6 * kBlock floats per block; the last block padded with empty bounds
    // Copied with the bounds, so that a hit needs no look at the entry itself.
    enum Flag : uint8_t { kPlaced = 1, kTrigger = 2, kClosedForm = 4 };  // closed form: box, sphere, capsule
    std::vector<uint8_t> flags;
    std::vector<Collider*> colliders;
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};  // around all the entries' bounds
    long boundsStep = -1;
    uint64_t boundsSync = ~0ull;

    // The entries in columns of a grid over x and z, for rays, which walk it
    // cell by cell from their origin; built from the bounds when a ray asks.
    // Entries that would fill many cells (floors, long walls) are kept apart
    // and every ray tests them.
    struct Grid {
        bool built = false;  // for the bounds as they are
        float x0 = 0, z0 = 0, cell = 1;
        int nx = 0, nz = 0;
        std::vector<uint32_t> start;  // per cell, where its entries begin in `items`; one more at the end
        std::vector<uint32_t> items;  // entry indexes, in creation order within a cell
        std::vector<uint32_t> wide;   // entry indexes every ray tests
        std::vector<uint32_t> seen;   // per entry, the last ray that tested it
        uint32_t ray = 0;
        std::vector<std::array<int, 4>> spans;  // building: each entry's cells, x from to, z from to
        std::vector<uint32_t> cursor;
    } grid;
};

// The world's objects' broad-phase bounds in the world's order, four to a
// block (min x, y, z, max x, y, z rows), for the kinematic sweeps of one sync:
// made at its first sweep and brought up to date as it places bodies, so that
// it never differs from Bullet's own; the next sync makes it anew.
struct SweepBounds {
    bool live = false;
    std::vector<float> rows;
    void build(const btCollisionWorld& w);
    void update(const btCollisionObject* o);
};

// Bullet's world, whose per-step bounds update leaves out the objects whose
// bounds the sync has just set from the pose the step starts from (colliders
// and kinematic bodies placed by code): those would come out the same, at
// the cost of a second walk down the broad phase's tree.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // New bounds for an object placed by code.
    void placeBounds(btCollisionObject* o);
    // Shapes or parts changed: every object gets new bounds at the next step.
    void forgetPlacedBounds() { ++m_boundsStamp; }
    void updateAabbs() override;

private:
    // Placed since the last step: the object's third user index holds this.
    int m_boundsStamp = 1;
};

// Whether two Bullet objects can give callbacks or a response (the pair filter).
bool pairWanted(const btCollisionObject* o0, const btCollisionObject* o1);

// The nearest face of the level's geometry (no body, not a trigger; with
// `movers`, bodies moved by code too, such as door leaves) that a convex sweep
// runs into. Faces the move goes along or away from do not stop it.
struct LevelSweep : btCollisionWorld::ConvexResultCallback {
    static constexpr float kLeavingDot = -1e-4f;
    const btCollisionObject* self = nullptr;
    btVector3 direction{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    bool movers = false;
    bool hit = false;
    const btCollisionObject* hitObject = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
};

struct PhysicsWorld::Impl {
    PhysicsWorld* owner = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<SteppedWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // by slot (holes reused)
    std::vector<int> freeColliderSlots;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<int> freeBodySlots;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::vector<int> freeJointSlots;
    int colliderCount = 0, bodyCount = 0;

    bool topologyDirty = true;
    uint64_t syncedChangeCount = ~0ull;                    // Transform::changeCount() at the last sync
    std::vector<PairRec> sweptPairs;                       // contacts found by this step's swept tests
    std::vector<ActivePair> active;                        // sorted
    std::vector<const btCollisionObject*> scratchObjects;  // query buffers, kept between calls
    std::vector<std::pair<const btDbvtNode*, btScalar>> scratchNodes;
    SweepBounds sweepBounds;
    LayerIndex byLayer[32];  // placed colliders of each layer, by serial
    // The index for each layer mask asked for: one layer's own, or the asked
    // layers' colliders merged by serial (nullptr when they hold none).
    struct MaskIndex {
        uint32_t mask = 0;
        LayerIndex* index = nullptr;
        std::unique_ptr<LayerIndex> merged;
    };
    std::vector<MaskIndex> byMask;
    bool layerListsDirty = true;
    // physics_query_index.cpp
    void rebuildLayerLists();
    LayerIndex* indexFor(uint32_t layerMask);  // bounds up to date
    void refreshLayerBounds(LayerIndex& l);
    void buildRayGrid(LayerIndex& l);
    long steps = 0;
    float lastDt = 0.02f;

    // physics_world.cpp
    void sync(bool forStep, float dt);
    void rebuildTopology();
    void updateMembership(ColliderEntry& e);
    void buildStandalone(ColliderEntry& e);
    void removeStandalone(ColliderEntry& e);
    void rebuildBody(BodyEntry& b);
    void removeBodyFromWorld(BodyEntry& b);
    void rebuildJoint(JointEntry& j);
    void removeJointConstraint(JointEntry& j);
    void dropJointsOf(BodyEntry& b);
    void followTransforms(bool forStep, float dt);
    void writeBack();
    BodyEntry* registeredBodyFor(const Collider& c) const;

    // physics_shapes.cpp
    // The shape's settings; the world scale only when asked (it changes only
    // with the transform, which is checked on its own).
    static ShapeKey keyOf(const Collider& c, bool withScale = true);
    static std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const ShapeKey& k,
                                                       std::unique_ptr<btTriangleMesh>& mesh);
    static btTransform colliderWorldPose(const Collider& c);
    btTransform entryWorld(const ColliderEntry& e) const;
    bool containsPoint(const ColliderEntry& e, const btVector3& p) const;
    void entryAabb(const ColliderEntry& e, btVector3& mn, btVector3& mx) const;
    // Closed-form ray test of a sphere or capsule, from a to b in the shape's
    // frame: 1 hit (fraction t below maxT, outward normal n), 0 miss, -1 when
    // the shape has no closed form (Bullet's ray test is used then).
    static int rayShape(const btCollisionShape& shape, const btVector3& a, const btVector3& b, float maxT, float& t,
                        btVector3& n);

    // physics_events.cpp
    void collectPairs(std::vector<PairRec>& out);
    void dispatchEvents();
    void forgetPairsOf(uint64_t serial);
    ColliderEntry* entryOf(const btCollisionObject* o, int index) const;

    // physics_characters.cpp
    // Upright dynamic bodies slide along walls without friction.
    static void markCharacter(btRigidBody& body, bool upright);
    void noteCharacterStarts();
    void keepCharactersOut();

    // physics_queries.cpp
    void sweepKinematic(BodyEntry& b, const btTransform& from, const btTransform& to);
};

}  // namespace rb
