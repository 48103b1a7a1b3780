// The debug overlay's drawing of the simulation: collider outlines, the
// navigation mesh's polygons and the agents' paths. It lives here, above
// physics, navigation and rendering, so the renderer needs to know neither.
#include <algorithm>
#include <cmath>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/debug/register_debug.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/render/debug_draw.h"

namespace rb {

namespace {

using LineSink = DebugDraw::LineSink;

// The vectors u and v must be perpendicular unit vectors spanning the circle's plane. Twenty
// segments give steps of 18 degrees, and the last one ends where the first began.
void wireCircle(const LineSink& line, vec3 c, vec3 u, vec3 v, float r, Color col, int segments = 20) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 6.2831853f * float(i) / float(segments), a1 = 6.2831853f * float(i + 1) / float(segments);
        line(c + (u * std::cos(a0) + v * std::sin(a0)) * r, c + (u * std::cos(a1) + v * std::sin(a1)) * r, col);
    }
}

// Spheres and capsules are sized from the world scale, while boxes go through the full matrix. A
// collider of another type matches no branch and draws nothing.
void drawColliders(Scene& scene, const LineSink& line) {
    const Color solid(0.2f, 1.f, 0.3f, 0.9f), trigger(1.f, 0.85f, 0.1f, 0.9f);
    for (Collider* c : scene.findObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        const Transform& t = c->object().transform();
        Color col = c->isTrigger ? trigger : solid;
        // Absolute values keep a mirrored object from giving a negative radius or height.
        vec3 s = glm::abs(t.lossyScale());
        vec3 centre = c->worldCenter();
        if (auto* sc = dynamic_cast<SphereCollider*>(c)) {
            // The largest axis scale is used so the shape stays round: radius 0.5 under scale (1,
            // 2, 3) is drawn with radius 1.5.
            float r = sc->radius * std::max({s.x, s.y, s.z});
            wireCircle(line, centre, vec3(1, 0, 0), vec3(0, 0, 1), r, col);
            wireCircle(line, centre, vec3(1, 0, 0), vec3(0, 1, 0), r, col);
            wireCircle(line, centre, vec3(0, 1, 0), vec3(0, 0, 1), r, col);
        } else if (auto* bc = dynamic_cast<BoxCollider*>(c)) {
            glm::mat4 m = t.localToWorld();
            vec3 h = bc->size * 0.5f;
            vec3 p[8];
            // The bits of the index choose the sides: 1 for x, 2 for y, 4 for z. Corner 5 is
            // therefore +x, -y, +z.
            for (int i = 0; i < 8; ++i)
                p[i] = vec3(m * vec4(bc->center + vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1));
            // Each edge joins two corners whose indices differ in one bit, four edges per axis.
            // Changing the corner numbering means changing this table too.
            const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                      {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
            for (auto& e : edges) line(p[e[0]], p[e[1]], col);
        } else if (auto* cc = dynamic_cast<CapsuleCollider*>(c)) {
            quat q = t.rotation();
            vec3 axis = q * (cc->direction == 0 ? vec3(1, 0, 0) : cc->direction == 2 ? vec3(0, 0, 1) : vec3(0, 1, 0));
            float axisScale = cc->direction == 0 ? s.x : cc->direction == 2 ? s.z : s.y;
            float r = cc->radius * (cc->direction == 1 ? std::max(s.x, s.z) : std::max(s.y, std::min(s.x, s.z)));
            // Distance from the centre to each cap's centre, as the height includes the caps.
            // Unscaled height 2 and radius 0.5 give 0.5; a height below twice the radius is
            // clamped to 0, which leaves a sphere.
            float half = std::max(cc->height * axisScale * 0.5f - r, 0.f);
            // The helper vector must not be nearly parallel to the axis, or the cross product
            // shrinks to zero and can't be normalised. An upright capsule therefore uses x instead
            // of y.
            vec3 u = glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0)));
            vec3 w = glm::cross(axis, u);
            for (float sgn : {-1.f, 1.f}) {
                vec3 e = centre + axis * (half * sgn);
                wireCircle(line, e, u, w, r, col);
                // The caps are drawn as full circles, so their inner halves show inside the body.
                wireCircle(line, e, u, axis, r, col, 20);
                wireCircle(line, e, w, axis, r, col, 20);
            }
            for (vec3 d : {u, -u, w, -w}) line(centre - axis * half + d * r, centre + axis * half + d * r, col);
        }
    }
}

// The mesh's polygons and every agent's path.
void drawNavigation(Scene& scene, const LineSink& line) {
    auto nav = scene.context().services().nav;
    // Without a navigation world the agents' paths are skipped as well.
    if (!nav) return;
    const Color poly(0.3f, 0.6f, 1.f, 0.7f), path(1.f, 0.3f, 1.f, 1.f);
    // The modulo joins the last corner back to the first. The lines are raised a little so they
    // don't coincide with the mesh surface, and the paths below are raised further to stay above
    // them.
    for (const auto& loop : nav->debugPolygons())
        for (size_t i = 0; i < loop.size(); ++i)
            line(loop[i] + vec3(0, 0.04f, 0), loop[(i + 1) % loop.size()] + vec3(0, 0.04f, 0), poly);
    for (NavMeshAgent* a : scene.findObjectsOfType<NavMeshAgent>()) {
        std::vector<vec3> corners = a->pathCorners();
        // Starts at the second corner, so a path with fewer than two corners draws nothing.
        for (size_t i = 1; i < corners.size(); ++i)
            line(corners[i - 1] + vec3(0, 0.1f, 0), corners[i] + vec3(0, 0.1f, 0), path);
    }
}

}  // namespace

// Hands over the two drawing functions by name. They query the scene on each call, so objects
// added or removed later need no new registration.
void registerDebugOverlay() {
    DebugDraw& dd = DebugDraw::instance();
    dd.setWireLayer("colliders", drawColliders);
    dd.setWireLayer("navigation", drawNavigation);
}

}  // namespace rb
