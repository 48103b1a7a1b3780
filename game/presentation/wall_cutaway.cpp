/*
 * Gathers the tall boxes under one root at start, then each late update tests the lines from the
 * camera to the player's body against them and fades those in the way. The faded flag in each
 * record tells whether the wall's alpha is currently lowered; the counting and visibility queries
 * read the same flag, so they answer for the last late update.
 */
#include "game/presentation/wall_cutaway.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/flow/match_controller.h"

namespace rb {

namespace {
void collect(SceneObject& o, float minHeight, std::vector<MeshRenderer*>& out) {
    // Height in world units, ignoring rotation: a box 0.5 high under a scale of 4 counts as 2. One
    // exactly at the limit is left out.
    if (MeshRenderer* m = o.getComponent<MeshRenderer>(); m && m->shape == "box")
        if (m->size.y * o.transform().lossyScale().y > minHeight) out.push_back(m);
    for (SceneObject* c : o.children()) collect(*c, minHeight, out);
}
}  // namespace

void WallCutaway::start() {
    std::vector<MeshRenderer*> found;
    collect(require(walls.get(), "walls").object(), minHeight, found);
    for (MeshRenderer* m : found) m_walls.push_back(Wall{m, m->color.a, false});
}

// Slab test in the box's own space, so turned walls work too.
bool WallCutaway::blocks(const MeshRenderer& m, vec3 from, vec3 to) {
    const glm::mat4 toLocal = m.transform().worldToLocal();
    return blocksLocal(m, vec3(toLocal * vec4(from, 1.f)), vec3(toLocal * vec4(to, 1.f)));
}

// Each axis narrows the part of the segment inside the box, as shares from 0 to 1. From x -2 to 2
// with a half size of 0.5, that axis gives 0.375 to 0.625; an empty overlap means a miss.
bool WallCutaway::blocksLocal(const MeshRenderer& m, vec3 a, vec3 b) {
    a -= m.offset;
    b -= m.offset;
    vec3 half = 0.5f * m.size;
    float enter = 0.f, leave = 1.f;
    for (int i = 0; i < 3; ++i) {
        float d = b[i] - a[i];
        // Parallel to this pair of faces: dividing would blow up, so the segment is either outside
        // for good or unrestricted here.
        if (std::fabs(d) < 1e-6f) {
            if (std::fabs(a[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d, t1 = (half[i] - a[i]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

void WallCutaway::lateUpdate() {
    Transform* body = target.get();
    if (!body && MatchController::instance && MatchController::instance->player)
        body = &MatchController::instance->player->transform();
    Camera* cam = Camera::main();
    vec3 eye = cam ? cam->transform().position() : vec3(0);
    for (Wall& w : m_walls) {
        MeshRenderer* m = w.renderer.get();
        if (!m) continue;
        bool hide = false;
        // Without a body or a camera hide stays false, so faded walls get their own alpha back.
        if (body && cam) {
            const glm::mat4 toLocal = m->transform().worldToLocal();
            const vec3 a = vec3(toLocal * vec4(eye, 1.f));
            // Feet, waist and head: the whole figure must show, not just the top.
            for (float h : {0.2f, 0.9f, 1.7f})
                if (blocksLocal(*m, a, vec3(toLocal * vec4(body->position() + vec3(0, h, 0), 1.f)))) hide = true;
        }
        // Alpha is written only on a change. The min keeps a wall already fainter than fadedAlpha
        // from turning more solid.
        if (hide != w.faded) {
            w.faded = hide;
            m->color.a = hide ? std::min(w.alpha, fadedAlpha) : w.alpha;
        }
    }
}

int WallCutaway::fadedCount() const {
    return int(std::count_if(m_walls.begin(), m_walls.end(), [](const Wall& w) { return w.faded; }));
}

bool WallCutaway::hides(vec3 eye, vec3 point) const {
    return std::any_of(m_walls.begin(), m_walls.end(), [&](const Wall& w) {
        const MeshRenderer* m = w.renderer.get();
        return m && !w.faded && m->color.a >= 0.5f && blocks(*m, eye, point);
    });
}

void WallCutaway::registerType(Registry& r) {
    TypeBuilder<WallCutaway>(r, "WallCutaway")
        .field("walls", &WallCutaway::walls)
        .field("target", &WallCutaway::target)
        .field("fadedAlpha", &WallCutaway::fadedAlpha)
        .field("minHeight", &WallCutaway::minHeight);
}

}  // namespace rb
