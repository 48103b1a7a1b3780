/*
 * Registers colliders with the physics world while they are enabled and turns their shapes into
 * world-space triangles. Each shape appends to shared vertex and index lists, so many colliders
 * can be gathered into one mesh. worldBounds is measured from the same triangles, so it follows
 * their approximations too.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <atomic>

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/services.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type_builder.h"

namespace rb {

// Atomic, so colliders made on different threads still get distinct serials; 0 is not handed out
// at the start.
static std::atomic<uint64_t> g_colliderSerial{1};

Collider::Collider() : m_serial(g_colliderSerial++) {}

// Searched anew at each call, so a change of parent or body shows at once.
Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

vec3 Collider::worldCenter() const { return object().transform().transformPoint(center); }

// Round shapes yield the bounds of their turned box, not of the true surface: a sphere of radius
// 0.5 on an unscaled object turned 45 degrees about y reaches about 0.707 along x and z. A shape
// without vertices collapses to its centre.
Bounds Collider::worldBounds() const {
    std::vector<vec3> v;
    std::vector<int> i;
    appendTriangles(v, i);
    Bounds b;
    if (v.empty()) {
        b.min = b.max = worldCenter();
        return b;
    }
    // Starting from a real vertex matters: the default zero bounds would always take in the world
    // origin.
    b.min = b.max = v[0];
    for (auto& p : v) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void Collider::onEnable() {
    if (auto* w = context().services().physics.get()) {
        // Kept so that onDisable leaves the very world that was joined here.
        m_world = w;
        w->addCollider(*this);
    }
}

void Collider::onDisable() {
    if (m_world) m_world->removeCollider(*this);
    m_world = nullptr;
}

// Triangles --------------------------------------------------------------------

static void pushBox(const glm::mat4& m, vec3 c, vec3 h, std::vector<vec3>& v, std::vector<int>& idx) {
    // The lists may already hold other shapes, so this box's indices are shifted past their
    // vertices.
    int base = int(v.size());
    // Bits 0, 1 and 2 of the corner number choose the + side in x, y and z: corner 5 is +x, -y,
    // +z. The face table relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        vec3 p = c + vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        v.push_back(vec3(m * vec4(p, 1.f)));
    }
    // Faces wound counter-clockwise seen from outside (y up).
    static const int f[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                              2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    for (int i : f) idx.push_back(base + i);
}

void BoxCollider::appendTriangles(std::vector<vec3>& v, std::vector<int>& idx) const {
    pushBox(transform().localToWorld(), center, size * 0.5f, v, idx);
}

// Round shapes are approximated by their boxes: navigation only needs their footprint.
void SphereCollider::appendTriangles(std::vector<vec3>& v, std::vector<int>& idx) const {
    pushBox(transform().localToWorld(), center, vec3(radius), v, idx);
}

void CapsuleCollider::appendTriangles(std::vector<vec3>& v, std::vector<int>& idx) const {
    vec3 h(radius);
    int axis = std::clamp(direction, 0, 2);
    // The height includes the caps, so radius 0.5, height 2 along y gives half extents 0.5, 1,
    // 0.5. A height below twice the radius leaves a cube around the sphere. The clamp above keeps
    // the axis index valid: direction 5 counts as 2.
    h[axis] = std::max(radius, height * 0.5f);
    pushBox(transform().localToWorld(), center, h, v, idx);
}

void MeshCollider::appendTriangles(std::vector<vec3>& v, std::vector<int>& idx) const {
    glm::mat4 m = transform().localToWorld();
    int base = int(v.size());
    // All vertices are added, even those no valid triangle uses, so that `base` plus an index
    // still finds the right one.
    for (auto& p : vertices) v.push_back(vec3(m * vec4(p + center, 1.f)));
    int n = int(vertices.size());
    // Leftover indices are ignored: 7 give two triangles. Adding 2 to `i`, not taking it from the
    // unsigned size, keeps an empty list from wrapping around.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < 0 || indices[i] >= n || indices[i + 1] < 0 || indices[i + 1] >= n || indices[i + 2] < 0 ||
            indices[i + 2] >= n)
            continue;
        idx.push_back(base + indices[i]);
        idx.push_back(base + indices[i + 1]);
        idx.push_back(base + indices[i + 2]);
    }
}

void BoxCollider::registerType(Registry& r) {
    TypeBuilder<BoxCollider>(r, "BoxCollider")
        .field("isTrigger", static_cast<bool BoxCollider::*>(&Collider::isTrigger))
        .field("center", static_cast<vec3 BoxCollider::*>(&Collider::center))
        .field("size", &BoxCollider::size);
}

void SphereCollider::registerType(Registry& r) {
    TypeBuilder<SphereCollider>(r, "SphereCollider")
        .field("isTrigger", static_cast<bool SphereCollider::*>(&Collider::isTrigger))
        .field("center", static_cast<vec3 SphereCollider::*>(&Collider::center))
        .field("radius", &SphereCollider::radius);
}

void CapsuleCollider::registerType(Registry& r) {
    TypeBuilder<CapsuleCollider>(r, "CapsuleCollider")
        .field("isTrigger", static_cast<bool CapsuleCollider::*>(&Collider::isTrigger))
        .field("center", static_cast<vec3 CapsuleCollider::*>(&Collider::center))
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

// Indices are not range-checked at registration; appendTriangles skips triples that point outside
// the vertices.
void MeshCollider::registerType(Registry& r) {
    TypeBuilder<MeshCollider>(r, "MeshCollider")
        .field("isTrigger", static_cast<bool MeshCollider::*>(&Collider::isTrigger))
        .field("center", static_cast<vec3 MeshCollider::*>(&Collider::center))
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices);
}

}  // namespace rb
