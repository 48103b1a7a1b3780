// The navigation world: mesh ownership, queries and agent registration.
#include "engine/nav/nav_world.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_mesh_obstacle.h"

namespace rb {

// Owns the Detour mesh, query and crowd, and answers point and path queries on them. Point and
// path queries first snap their positions to a walkable polygon and fail if none is near. Every
// frame's AfterUpdate phase moves the agents, while scene loading and unloading both drop the mesh
// but keep the agents registered. Gates are switched on the built mesh by changing polygon flags,
// which the shared filter reads, so no rebuild is needed.
NavWorld::NavWorld(EngineContext& engine) : System(kOrder), m_engine(&engine), m(std::make_unique<Impl>()) {
    // Detour admits a polygon only if its flags share a bit with the include flags, so a polygon
    // with flags 0 is shut to every query using this filter.
    m->filter.setIncludeFlags(kWalkableFlag);
    m->filter.setExcludeFlags(0);
}

NavWorld::~NavWorld() {
    m_engine->removeSystem(this);
    // Agents may outlive the world, so their back pointers are cut here.
    for (NavMeshAgent* a : m->agents) {
        a->m_world = nullptr;
        a->m_crowdIndex = -1;
    }
}

void NavWorld::run(Phase phase, Scene* scene) {
    switch (phase) {
        case Phase::SceneLoaded:
        case Phase::SceneUnloading:
            m_scene = scene;
            clear();
            break;
        case Phase::AfterUpdate:
            m_scene = scene;
            updateAgents(m_engine->time().deltaTime);
            break;
        default: break;
    }
}

void NavWorld::clear() {
    m_stepClock = 0.f;
    m->snappedDestinations.clear();
    m->gates.clear();
    // The crowd and the query both point into the mesh, so they are released before it.
    m->crowd.reset();
    m->query.reset();
    m->mesh.reset();
    for (NavMeshAgent* a : m->agents) {
        // Old crowd indices mean nothing once the crowd is gone; -1 marks an agent as having no
        // place in one.
        a->m_crowdIndex = -1;
        a->m_hasPath = false;
        a->m_velocity = a->m_desiredVelocity = vec3(0.f);
    }
}

bool NavWorld::hasMesh() const { return m->mesh != nullptr; }

void NavWorld::ensureBuilt() {
    if (!m_dirty) return;
    Scene* scene = m_engine->activeScene();
    // Without a scene there is nothing to build from, so the request is dropped rather than
    // retried on each call.
    if (scene) build(*scene);
    else m_dirty = false;
}

int NavWorld::agentCount() const { return int(m->agents.size()); }
float NavWorld::lastBuildMilliseconds() const { return m->buildMs; }

int NavWorld::polygonCount() const {
    if (!m->mesh) return 0;
    const dtNavMesh* nm = m->mesh.get();
    int n = 0;
    for (int i = 0; i < nm->getMaxTiles(); ++i)
        if (const dtMeshTile* t = nm->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

bool NavWorld::Impl::snap(const float* p, const float* ext, dtPolyRef& ref, float* out) const {
    ref = 0;
    if (!query) return false;
    if (dtStatusFailed(query->findNearestPoly(p, ext, &filter, &ref, out))) return false;
    // Detour reports success even when the search box holds no polygon, leaving the reference at
    // 0.
    return ref != 0;
}

bool NavWorld::nearestPoint(vec3 p, vec3& out, vec3 searchExtent) const {
    dtPolyRef ref;
    float pt[3];
    if (!m->snap(&p.x, &searchExtent.x, ref, pt)) return false;
    out = vec3(pt[0], pt[1], pt[2]);
    return true;
}

bool NavWorld::findPath(vec3 from, vec3 to, std::vector<vec3>& corners) const {
    corners.clear();
    const float ext[3] = {2.f, 4.f, 2.f};
    dtPolyRef a, b;
    float pa[3], pb[3];
    if (!m->snap(&from.x, ext, a, pa) || !m->snap(&to.x, ext, b, pb)) return false;
    dtPolyRef path[kMaxPath];
    int n = 0;
    if (dtStatusFailed(m->query->findPath(a, b, pa, pb, &m->filter, path, &n, kMaxPath)) || n == 0) return false;
    // When the goal can't be reached, Detour still succeeds with a path to the closest polygon it
    // found. The end point is pulled onto that polygon, so the corners stop there and the result
    // is still true.
    if (path[n - 1] != b) m->query->closestPointOnPoly(path[n - 1], pb, pb, nullptr);
    float straight[kMaxPath * 3];
    int ns = 0;
    m->query->findStraightPath(pa, pb, path, n, straight, nullptr, nullptr, &ns, kMaxPath);
    for (int i = 0; i < ns; ++i) corners.push_back(vec3(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]));
    return ns > 0;
}

namespace {
// Detour's random callback takes no argument, so the caller's function and context are passed
// through these; thread-local keeps threads from mixing theirs.
thread_local float (*g_rand)(void*) = nullptr;
thread_local void* g_randCtx = nullptr;
// Detour expects values below 1, so a callback returning exactly 1 is capped.
float detourRandom() { return std::clamp(g_rand(g_randCtx), 0.f, 0.99999f); }
}  // namespace

bool NavWorld::randomPoint(float (*rnd01)(void*), void* ctx, vec3& out) const {
    if (!m->query) return false;
    g_rand = rnd01;
    g_randCtx = ctx;
    dtPolyRef ref;
    float pt[3];
    if (dtStatusFailed(m->query->findRandomPoint(&m->filter, detourRandom, &ref, pt))) return false;
    out = vec3(pt[0], pt[1], pt[2]);
    return true;
}

bool NavWorld::randomPointAround(vec3 center, float radius, float (*rnd01)(void*), void* ctx, vec3& out) const {
    const float ext[3] = {2.f, 4.f, 2.f};
    dtPolyRef start;
    float sp[3];
    if (!m->snap(&center.x, ext, start, sp)) return false;
    g_rand = rnd01;
    g_randCtx = ctx;
    dtPolyRef ref;
    float pt[3];
    // The radius limits which polygons are considered, not the point itself, which may lie
    // somewhat outside the circle.
    if (dtStatusFailed(m->query->findRandomPointAroundCircle(start, sp, radius, &m->filter, detourRandom, &ref, pt)))
        return false;
    out = vec3(pt[0], pt[1], pt[2]);
    return true;
}

std::vector<std::vector<vec3>> NavWorld::debugPolygons() const {
    std::vector<std::vector<vec3>> out;
    if (!m->mesh) return out;
    const dtNavMesh* nm = m->mesh.get();
    for (int i = 0; i < nm->getMaxTiles(); ++i) {
        const dtMeshTile* t = nm->getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            // Off-mesh links have no area to draw, and closed gates have lost the walkable flag.
            if (poly.getType() != DT_POLYTYPE_GROUND || !(poly.flags & kWalkableFlag)) continue;
            std::vector<vec3> loop;
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* q = &t->verts[poly.verts[v] * 3];
                loop.push_back(vec3(q[0], q[1], q[2]));
            }
            out.push_back(std::move(loop));
        }
    }
    return out;
}

void NavWorld::setGateOpen(const NavMeshObstacle& gate, bool open) {
    if (m_dirty || !m->mesh) return;  // the next build reads the obstacle
    auto it = std::find(m->gates.begin(), m->gates.end(), &gate);
    if (it == m->gates.end()) return;
    // A gate's area id is its place in the list plus one: the third gate, at index 2, owns the
    // polygons of area 3.
    const unsigned char area = (unsigned char)(1 + (it - m->gates.begin()));
    dtNavMesh& nm = *m->mesh;
    for (int i = 0; i < nm.getMaxTiles(); ++i) {
        const dtMeshTile* t = static_cast<const dtNavMesh&>(nm).getTile(i);
        if (!t || !t->header) continue;
        const dtPolyRef base = nm.getPolyRefBase(t);
        for (int p = 0; p < t->header->polyCount; ++p)
            if (t->polys[p].getArea() == area) nm.setPolyFlags(base | dtPolyRef(p), open ? kWalkableFlag : 0);
    }
    m->snappedDestinations.clear();  // a snap may land elsewhere now
    // Paths that stopped short (at a closed gate) may go on now; paths through
    // a gate that closes are made again round it or up to it.
    for (NavMeshAgent* a : m->agents)
        if (a->m_hasPath && a->m_crowdIndex >= 0) {
            const dtCrowdAgent* ag = m->crowd->getAgent(a->m_crowdIndex);
            // Opening only helps paths that fell short; closing may cut any path, so all are
            // requested again.
            if (open ? ag->partial : true) agentSetDestination(*a, a->m_destination);
        }
}

}  // namespace rb
