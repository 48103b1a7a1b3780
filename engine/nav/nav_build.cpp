// Building the navigation mesh with Recast from the scene's static geometry.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <memory>

#include <DetourNavMeshBuilder.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_internal.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace rb {

namespace {

// Recast objects must go back through Recast's own free functions; these deleters let unique_ptr
// do that on every early return of the build.
struct HfDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct ChfDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct CsetDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PmeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DmeshDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Walks up through the parents, so a collider on a child of an agent counts as the agent's too.
bool ownedByAgent(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->getComponent<NavMeshAgent>()) return true;
    return false;
}

// Recast counts in voxels and cells, as ints. A setting becomes a count
// through a clamp, so no value a scene or the code gives turns into an int
// out of range.
constexpr double kMaxVoxels = 1e6;
int voxels(float v) { return int(std::clamp(std::isnan(v) ? 0.0 : double(v), 0.0, kMaxVoxels)); }

// The heightfield holds a column per cell of the area: past this many cells
// (a room of 400 m at the default cell size) the build is refused, not tried.
constexpr double kMaxCells = 4096.0 * 4096.0;

// The obstacle that cuts (or gates) an object out of the mesh: its own or an
// ancestor's. A gate counts when disabled too: its place is then open.
const NavMeshObstacle* obstacleOf(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (auto* ob = p->getComponent<NavMeshObstacle>(); ob && ob->carve && (ob->gate || ob->isActiveAndEnabled()))
            return ob;
    return nullptr;
}

// The world box of an obstacle's own center/size box.
NavBox ownBox(const NavMeshObstacle& ob) {
    const Transform& t = ob.transform();
    vec3 h = ob.size * 0.5f;
    NavBox b;
    b.min = vec3(1e30f);
    b.max = vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        vec3 p = t.transformPoint(ob.center + vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace

bool NavWorld::build(Scene& scene) {
    m_dirty = false;
    m_scene = &scene;
    NavMeshSurface* surface = scene.findObjectOfType<NavMeshSurface>();
    if (!surface || !surface->enabled()) {
        clear();
        return false;
    }
    NavBuildSettings s;
    s.agentRadius = surface->agentRadius;
    s.agentHeight = surface->agentHeight;
    s.agentMaxClimb = surface->agentMaxClimb;
    s.agentMaxSlope = surface->agentMaxSlope;
    s.cellSize = surface->cellSize;
    s.cellHeight = surface->cellHeight;
    s.minRegionArea = surface->minRegionArea;
    s.edgeMaxError = surface->edgeMaxError;
    s.detailSampleDistance = surface->detailSampleDistance;

    std::vector<vec3> verts;
    std::vector<int> tris;
    std::vector<const NavMeshObstacle*> gates;  // by index in s.gates
    auto cut = [&](const NavMeshObstacle& ob, NavBox box) {
        if (ob.gate && gates.size() < size_t(kMaxGates)) {
            s.gates.push_back({box, !ob.isActiveAndEnabled()});
            gates.push_back(&ob);
        } else if (ob.isActiveAndEnabled()) {
            s.cutouts.push_back(box);
        }
    };
    for (Collider* c : scene.findObjectsOfType<Collider>()) {
        if (!c->enabled() || c->isTrigger || c->attachedRigidbody()) continue;
        const SceneObject& o = c->object();
        if (ownedByAgent(o)) continue;  // characters are not ground
        if (const NavMeshObstacle* ob = obstacleOf(o)) {
            Bounds b = c->worldBounds();
            cut(*ob, {b.min, b.max});
            continue;
        }
        c->appendTriangles(verts, tris);
    }
    for (NavMeshObstacle* ob : scene.findObjectsOfType<NavMeshObstacle>(true)) {
        if (!ob->carve || ob->useColliderBounds || !(ob->gate || ob->isActiveAndEnabled())) continue;
        cut(*ob, ownBox(*ob));
    }
    bool built = build(verts, tris, s);
    if (built) m->gates = std::move(gates);
    return built;
}

bool NavWorld::build(const std::vector<vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s) {
    auto t0 = std::chrono::steady_clock::now();
    m_dirty = false;
    // Agents leave the old crowd; they rejoin the new one below.
    m->snappedDestinations.clear();
    m->crowd.reset();
    m->query.reset();
    m->mesh.reset();
    for (NavMeshAgent* a : m->agents) a->m_crowdIndex = -1;
    m->gates.clear();
    m->settings = s;
    const int nv = int(vertices.size()), nt = int(indices.size() / 3);
    if (nv < 3 || nt < 1) return false;

    rcConfig cfg{};
    cfg.cs = std::max(0.01f, s.cellSize);
    cfg.ch = std::max(0.01f, s.cellHeight);
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Worked out in float, as the meshes always were; voxels() makes the counts.
    cfg.walkableHeight = voxels(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = voxels(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = voxels(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = voxels(12.f / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = voxels(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = voxels(20.f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    // No detail sampling is asked for with a sample distance beyond any polygon
    // (Recast's own "0" setting crashes in this version).
    cfg.detailSampleDist = cfg.cs * (s.detailSampleDistance < 0.9f ? 1000.f : s.detailSampleDistance);
    cfg.detailSampleMaxError = cfg.ch;

    const float* vp = &vertices[0].x;
    std::vector<int> idx(indices.begin(), indices.begin() + nt * 3);
    for (int& i : idx)
        if (i < 0 || i >= nv) i = 0;
    rcCalcBounds(vp, nv, cfg.bmin, cfg.bmax);
    // Recast turns every coordinate into a cell number as an int.
    const double across = (double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs + 1.0;
    const double along = (double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs + 1.0;
    const double up = (double(cfg.bmax[1]) - cfg.bmin[1]) / cfg.ch + 1.0;
    if (!(across * along <= kMaxCells && up <= kMaxVoxels)) {
        char size[160];
        std::snprintf(size, sizeof size, "%.0f by %.0f cells of %g m, %.0f of %g m high", across, along, double(cfg.cs),
                      up, double(cfg.ch));
        m_engine->log(std::string("Navigation mesh not built: the geometry spans ") + size + ", more than " +
                      std::to_string(int(kMaxCells)) + " cells or " + std::to_string(int(kMaxVoxels)) +
                      " high (raise cellSize or cellHeight)");
        return false;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return false;

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HfDeleter> hf(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vp, nv, idx.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, vp, nv, idx.data(), areas.data(), nt, *hf, cfg.walkableClimb)) return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, ChfDeleter> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return false;
    hf.reset();
    // Obstacles are cut out before erosion, so agents keep their radius from them too.
    for (auto& cut : s.cutouts) {
        float bmin[3] = {cut.min.x, cut.min.y - 0.25f, cut.min.z};
        float bmax[3] = {cut.max.x, cut.max.y, cut.max.z};
        rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // Gates are marked after erosion, so the floor round them stays one piece,
    // and widened by the radius the erosion would have kept from them. What
    // erosion took (beside the walls the gate stands between) stays out.
    for (size_t g = 0; g < s.gates.size() && g < size_t(kMaxGates); ++g) {
        const NavBox& box = s.gates[g].box;
        const float r = s.agentRadius;
        float bmin[3] = {box.min.x - r, box.min.y - 0.25f, box.min.z - r};
        float bmax[3] = {box.max.x + r, box.max.y, box.max.z + r};
        rcMarkBoxArea(&ctx, bmin, bmax, (unsigned char)(1 + g), *chf);
    }
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    std::unique_ptr<rcContourSet, CsetDeleter> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    std::unique_ptr<rcPolyMesh, PmeshDeleter> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    if (pmesh->npolys == 0) return false;
    std::unique_ptr<rcPolyMeshDetail, DmeshDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    // Voxel tops lie up to one cell above the surface they stand for: lower the
    // mesh by half a cell so it lies within half a cell of the real floor.
    const float bias = cfg.ch * 0.5f;
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= bias;
    // Floor and open gates may be walked; a closed gate's polygons carry no flag.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const int area = pmesh->areas[i];
        const bool gateOpen = area >= 1 && area <= int(s.gates.size()) && s.gates[size_t(area - 1)].open;
        pmesh->flags[i] = area == RC_WALKABLE_AREA || gateOpen ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.bmin[1] -= bias;
    p.bmax[1] -= bias;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return false;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), 2048))) return false;
    m->mesh = std::move(mesh);
    m->query = std::move(query);
    m->createCrowd(std::max(64, int(m->agents.size()) * 2));
    for (NavMeshAgent* a : m->agents) m->placeAgent(*a);
    m->buildMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return true;
}

}  // namespace rb
