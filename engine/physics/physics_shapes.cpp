// Bullet shapes made from collider settings, and point / bounds tests on them.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_internal.h"

namespace rb {

// Reduces a collider to a key of its kind, sizes and scale, then builds the Bullet shape from that
// key. The scale is baked into the shape, so the poses computed here hold only rotation and
// position. Bounds and point tests place an entry through entryWorld, while rayShape expects a
// segment already in the shape's frame. Box, sphere and capsule take their sizes from the key
// alone; a mesh also reads its vertices and indices from the collider.
ShapeKey PhysicsWorld::Impl::keyOf(const Collider& c, bool withScale) {
    ShapeKey k;
    k.kind = int(c.shape());
    k.center = c.center;
    if (withScale) k.scale = glm::abs(c.transform().lossyScale());
    switch (c.shape()) {
        case Collider::Shape::Box: k.dims = static_cast<const BoxCollider&>(c).size; break;
        case Collider::Shape::Sphere: k.dims = vec3(static_cast<const SphereCollider&>(c).radius, 0, 0); break;
        case Collider::Shape::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(c);
            // The axis travels in the key as a float; the clamp matters because makeShape uses it
            // to index the scale.
            k.dims = vec3(cc.radius, cc.height, float(std::clamp(cc.direction, 0, 2)));
            break;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            k.meshSize = m.vertices.size() * 7919u + m.indices.size();
            break;
        }
    }
    return k;
}

// For a mesh collider the triangles are handed out through mesh. The Bullet shape refers to them
// without owning them, so mesh must outlive the shape.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::makeShape(const Collider& c, const ShapeKey& k,
                                                                std::unique_ptr<btTriangleMesh>& mesh) {
    const vec3 s = k.scale;
    std::unique_ptr<btCollisionShape> shape;
    switch (c.shape()) {
        case Collider::Shape::Box: {
            // Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a flat box
            // from having zero thickness.
            vec3 h = glm::max(glm::abs(k.dims) * s * 0.5f, vec3(1e-3f));
            auto box = std::make_unique<btBoxShape>(toBt(h));
            // Keep the margin inside small boxes so thin walls stay thin.
            box->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
            shape = std::move(box);
            break;
        }
        case Collider::Shape::Sphere: {
            // A Bullet sphere has one radius, so the largest scale wins: radius 0.5 at scale (1,
            // 2, 1) becomes 1.
            float r = std::max(1e-3f, std::abs(k.dims.x) * std::max(s.x, std::max(s.y, s.z)));
            shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case Collider::Shape::Capsule: {
            int axis = int(k.dims.z);
            float along = s[axis], radial = 0.f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) radial = std::max(radial, s[i]);
            float r = std::max(1e-3f, std::abs(k.dims.x) * radial);
            // Bullet wants the length between the cap centres, not the full height. Radius 0.5 and
            // height 2 along y at scale (1, 3, 1) give r = 0.5 and 6 - 1 = 5. A height below two
            // radii gives 0, which leaves a ball.
            float cyl = std::max(0.f, std::abs(k.dims.y) * along - 2.f * r);
            if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            mesh = std::make_unique<btTriangleMesh>();
            int n = int(m.vertices.size());
            // One or two indices left over at the end are ignored, and a triangle with an index
            // out of range is dropped by itself.
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                int a = m.indices[i], b = m.indices[i + 1], d = m.indices[i + 2];
                if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                // Vertices are taken relative to the centre so the pose is (centre, rotation).
                mesh->addTriangle(toBt(m.vertices[a] * s), toBt(m.vertices[b] * s), toBt(m.vertices[d] * s));
            }
            // With no usable triangle there is no shape, so callers must expect null.
            if (mesh->getNumTriangles() == 0) {
                mesh.reset();
                return nullptr;
            }
            shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            break;
        }
    }
    return shape;
}

// Scale affects only the offset of the centre: at scale 2, centre (1, 0, 0) moves the pose 2 units
// along the rotated x axis.
btTransform PhysicsWorld::Impl::colliderWorldPose(const Collider& c) {
    const Transform& t = c.transform();
    if (!t.parent()) {
        // A root object: position + rotation * (scale * centre), without matrices.
        quat r = t.localRotation();
        vec3 p = t.localPosition();
        if (c.center != vec3(0.f)) p += r * (t.localScale() * c.center);
        return btTransform(toBt(r), toBt(p));
    }
    vec3 p = c.center == vec3(0.f) ? t.position() : t.transformPoint(c.center);
    return btTransform(toBt(t.rotation()), toBt(p));
}

// Entries of a body follow its current transform. A direct body has the entry's own pose;
// otherwise the child's transform in the compound is applied first, so childIndex must match the
// compound's order.
btTransform PhysicsWorld::Impl::entryWorld(const ColliderEntry& e) const {
    if (e.standalone() || !e.body || !e.body->body) return e.world;
    const btTransform& bw = e.body->body->getWorldTransform();
    if (e.body->direct) return bw;
    return bw * e.body->compound->getChildTransform(e.childIndex);
}

void PhysicsWorld::Impl::entryAabb(const ColliderEntry& e, btVector3& mn, btVector3& mx) const {
    // Without a shape the bounds shrink to the point of the stored pose.
    if (!e.shape) {
        mn = mx = e.world.getOrigin();
        return;
    }
    e.shape->getAabb(entryWorld(e), mn, mx);
}

// Strictly inside the shape (surface points are outside), in the shape's frame.
bool PhysicsWorld::Impl::containsPoint(const ColliderEntry& e, const btVector3& pw) const {
    if (!e.shape) return false;
    // The inverse of a rigid pose is enough, since the scale is already in the shape.
    btVector3 p = entryWorld(e).invXform(pw);
    switch (e.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            auto* box = static_cast<const btBoxShape*>(e.shape.get());
            // Bullet stores the box shrunk by its margin; this call adds it back and gives the
            // full size.
            btVector3 h = box->getHalfExtentsWithMargin();
            return std::abs(p.x()) < h.x() && std::abs(p.y()) < h.y() && std::abs(p.z()) < h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape*>(e.shape.get())->getRadius();
            return p.length2() < r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            // The X and Z capsules share this type and derive from btCapsuleShape, so one cast
            // serves all three and the axis tells them apart.
            auto* cap = static_cast<const btCapsuleShape*>(e.shape.get());
            int up = cap->getUpAxis();
            float half = cap->getHalfHeight(), r = cap->getRadius();
            btVector3 q(0, 0, 0);  // nearest point of the core segment
            // With half = 1, a point at 1.4 along the axis is measured from the cap centre at 1,
            // and one at 0.3 straight across from the axis.
            q[up] = std::clamp(float(p[up]), -half, half);
            return (p - q).length2() < r * r;
        }
        default: return false;  // triangle meshes enclose nothing
    }
}

// First hit of the segment a..b (in the shape's frame) with a sphere of radius r
// at c, as a fraction below `maxT`.
static bool raySphere(const btVector3& a, const btVector3& d, const btVector3& c, float r, float maxT, float& t,
                      btVector3& n) {
    // Solves A t² + 2 B t + C = 0 for the nearer root. From x = -3 with d = (6, 0, 0) and a unit
    // sphere at the origin, A = 36, B = -18, C = 8, so t = (18 - 6) / 36 = 1/3, at x = -1.
    btVector3 m = a - c;
    float A = d.dot(d), B = m.dot(d), C = m.dot(m) - r * r;
    // A segment of almost no length would divide by nearly zero below.
    if (A < 1e-12f) return false;
    float disc = B * B - A * C;
    if (disc < 0.f) return false;
    float hit = (-B - std::sqrt(disc)) / A;
    // A start inside the sphere makes this root negative and counts as a miss; t and n are then
    // left as they were.
    if (hit < 0.f || hit >= maxT) return false;
    t = hit;
    n = (m + d * hit) / r;
    return true;
}

// Returns 1 for a hit, 0 for a miss and -1 for a type it does not handle, where the caller needs
// another test. On a hit, t is the fraction of the way from a to b, below maxT.
int PhysicsWorld::Impl::rayShape(const btCollisionShape& shape, const btVector3& a, const btVector3& b, float maxT,
                                 float& t, btVector3& n) {
    const btVector3 d = b - a;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return raySphere(a, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), maxT, t,
                             n);
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& cap = static_cast<const btCapsuleShape&>(shape);
            const int up = cap.getUpAxis();
            const float h = cap.getHalfHeight(), r = cap.getRadius();
            bool found = false;
            float best = maxT;
            // The side: an infinite cylinder about the axis, kept where it lies between the caps.
            btVector3 a2 = a, d2 = d;
            a2[up] = 0.f;
            d2[up] = 0.f;
            float A = d2.dot(d2), B = a2.dot(d2), C = a2.dot(a2) - r * r;
            // A ray along the axis has no sideways part and can meet only the caps.
            if (A > 1e-12f) {
                float disc = B * B - A * C;
                if (disc >= 0.f) {
                    float hit = (-B - std::sqrt(disc)) / A;
                    float along = a[up] + d[up] * hit;
                    if (hit >= 0.f && hit < best && along >= -h && along <= h) {
                        best = t = hit;
                        n = (a2 + d2 * hit) / r;
                        found = true;
                    }
                }
            }
            // The limit passed on is the best hit so far, so a cap replaces the side's hit only
            // when it is nearer.
            for (float side : {-h, h}) {
                btVector3 c(0, 0, 0);
                c[up] = side;
                float hit;
                btVector3 hn;
                if (raySphere(a, d, c, r, best, hit, hn)) {
                    best = t = hit;
                    n = hn;
                    found = true;
                }
            }
            return found ? 1 : 0;
        }
        default: return -1;
    }
}

}  // namespace rb
