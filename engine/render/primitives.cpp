/*
 * Generates vertex, normal and index arrays for the built-in solids and converts custom meshes to
 * the same form. The built-in shapes add vertices with their outward normals first, then pass
 * triangles through one helper that settles the winding, so the generators need not care about
 * corner order. Custom meshes skip that helper and keep their own winding.
 */
#include "engine/render/primitives.h"

#include <cmath>

#include "engine/render/mesh.h"

namespace rb {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle, turning it so that its winding agrees with the normals
// of its corners (every generated shape is convex).
void addTri(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    // The summed normals point outwards, so a negative dot product means the triangle faces
    // inwards and two corners are swapped. In makePlane, corners 0, 1, 2 give the cross product
    // (0, -1, 0) against normals facing +y, so they are stored as 0, 2, 1. A triangle without area
    // gives 0 and keeps its order.
    vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    vec3 x = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, x) < 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The normal may have any length except zero, which cannot be normalised. The returned index is
// the one addTri expects.
uint32_t addVertex(MeshData& m, vec3 p, vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    return uint32_t(m.positions.size() - 1);
}

// A flat disc cap of `segments` sides at height y, facing `up`.
void addCap(MeshData& m, float y, float radius, int segments, float up) {
    // A cap has its own vertices even where its rim meets the side of the cylinder, because the
    // normals differ there and sharing them would round off the edge.
    vec3 n(0, up, 0);
    uint32_t centre = addVertex(m, vec3(0, y, 0), n);
    for (int j = 0; j < segments; ++j) {
        float a = 2 * kPi * float(j) / float(segments);
        addVertex(m, vec3(std::cos(a) * radius, y, std::sin(a) * radius), n);
    }
    // Rim vertices directly follow the centre, so rim j is centre + 1 + j. The modulo closes the
    // disc: with 12 segments, the last triangle joins rim 11 to rim 0.
    for (int j = 0; j < segments; ++j)
        addTri(m, centre, centre + 1 + uint32_t(j), centre + 1 + uint32_t((j + 1) % segments));
}

}  // namespace

// Names must match exactly, including case; `out` is left alone when none does.
bool parsePrimitive(std::string_view name, Primitive& out) {
    static const std::pair<std::string_view, Primitive> names[] = {
        {"box", Primitive::Box},           {"sphere", Primitive::Sphere}, {"capsule", Primitive::Capsule},
        {"cylinder", Primitive::Cylinder}, {"plane", Primitive::Plane},   {"custom", Primitive::Custom},
    };
    for (auto& [n, p] : names)
        if (n == name) {
            out = p;
            return true;
        }
    return false;
}

MeshData makeBox() {
    MeshData m;
    const vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {1.f, -1.f}) {
            vec3 n = axes[axis] * s;
            // The next two axes in cyclic order span the face: for y (axis 1) they are z and x.
            vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            uint32_t base = uint32_t(m.positions.size());
            for (int k = 0; k < 4; ++k) {
                // k walks round the face as (-,-), (+,-), (+,+), (-,+), so the two triangles below
                // share the diagonal from corner 0 to corner 2.
                float du = (k == 1 || k == 2) ? 0.5f : -0.5f, dv = (k >= 2) ? 0.5f : -0.5f;
                addVertex(m, n * 0.5f + u * du + v * dv, n);
            }
            addTri(m, base, base + 1, base + 2);
            addTri(m, base, base + 2, base + 3);
        }
    return m;
}

MeshData makeSphere(int segments, int rings) {
    MeshData m;
    for (int i = 0; i <= rings; ++i) {
        float t = kPi * float(i) / float(rings);
        // The column at j == segments repeats the position of column 0, so the index helper needs
        // no wrap-around. The defaults give 9 rows of 13 vertices, 117 in all.
        for (int j = 0; j <= segments; ++j) {
            float p = 2 * kPi * float(j) / float(segments);
            vec3 n(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p));
            // In floats sin(pi) is not quite 0; setting the pole normal directly puts the whole
            // row on exactly one point.
            if (i == 0 || i == rings) n = vec3(0, std::cos(t), 0);
            addVertex(m, n * 0.5f, n);
        }
    }
    auto at = [&](int i, int j) { return uint32_t(i * (segments + 1) + j); };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // At a pole one edge of each quad shrinks to a point, so only one of its two triangles
            // has any area. The defaults give 12 * (8 * 2 - 2) = 168 triangles.
            if (i > 0) addTri(m, at(i, j), at(i + 1, j), at(i, j + 1));
            if (i < rings - 1) addTri(m, at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
        }
    return m;
}

MeshData makeCylinder(int segments) {
    MeshData m;
    for (int j = 0; j <= segments; ++j) {
        float a = 2 * kPi * float(j) / float(segments);
        vec3 n(std::cos(a), 0, std::sin(a));
        // Each column adds its top vertex and then its bottom one, so column j owns indices 2j and
        // 2j + 1; the side loop below depends on this order.
        addVertex(m, n * 0.5f + vec3(0, 0.5f, 0), n);
        addVertex(m, n * 0.5f - vec3(0, 0.5f, 0), n);
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t a = uint32_t(2 * j);
        addTri(m, a, a + 1, a + 2);
        addTri(m, a + 2, a + 1, a + 3);
    }
    addCap(m, 0.5f, 0.5f, segments, 1.f);
    addCap(m, -0.5f, 0.5f, segments, -1.f);
    return m;
}

MeshData makeCapsule(float length, int segments, int capRings) {
    MeshData m;
    // A capsule cannot be shorter than its two hemispheres. Length 3 gives half = 1, which puts
    // the poles at y = 1.5 and -1.5.
    length = std::max(length, 1.f);
    float half = (length - 1.f) * 0.5f;  // half of the straight part
    // Rings from the top pole to the bottom pole: capRings per hemisphere,
    // the equator once for each hemisphere (the straight part joins them).
    int rows = 2 * capRings + 2;
    for (int r = 0; r < rows; ++r) {
        bool top = r <= capRings;
        // With capRings = 3 there are 8 rows: r = 0..3 use k = 0..3 and r = 4..7 use k = 3..6.
        // Rows 3 and 4 are both the equator, one shifted up by `half` and one down.
        int k = top ? r : r - 1;  // 0..2*capRings, equator at capRings
        float t = kPi * 0.5f * float(k) / float(capRings);
        for (int j = 0; j <= segments; ++j) {
            float p = 2 * kPi * float(j) / float(segments);
            vec3 n(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p));
            if (k == 0 || k == 2 * capRings) n = vec3(0, std::cos(t), 0);
            addVertex(m, n * 0.5f + vec3(0, top ? half : -half, 0), n);
        }
    }
    auto at = [&](int r, int j) { return uint32_t(r * (segments + 1) + j); };
    for (int r = 0; r < rows - 1; ++r)
        for (int j = 0; j < segments; ++j) {
            // The pole rows skip their empty triangles as in makeSphere. At length 1 the two
            // equator rows coincide and the band between them has no area.
            if (r > 0) addTri(m, at(r, j), at(r + 1, j), at(r, j + 1));
            if (r < rows - 2) addTri(m, at(r, j + 1), at(r + 1, j), at(r + 1, j + 1));
        }
    return m;
}

MeshData makePlane() {
    MeshData m;
    vec3 n(0, 1, 0);
    addVertex(m, vec3(-0.5f, 0, -0.5f), n);
    addVertex(m, vec3(0.5f, 0, -0.5f), n);
    addVertex(m, vec3(0.5f, 0, 0.5f), n);
    addVertex(m, vec3(-0.5f, 0, 0.5f), n);
    addTri(m, 0, 1, 2);
    addTri(m, 0, 2, 3);
    return m;
}

MeshData makeFromMesh(const Mesh& mesh) {
    MeshData m;
    // Everything below indexes vertices without further checks, so it depends on this test.
    if (!mesh.valid() || mesh.triangles.size() % 3 != 0) return m;
    // With given normals the vertices stay shared and the indices are copied as they are. A normal
    // too short to normalise becomes +y.
    if (!mesh.normals.empty()) {
        m.positions = mesh.vertices;
        for (vec3 n : mesh.normals) {
            float len = glm::length(n);
            m.normals.push_back(len > 1e-8f ? n / len : vec3(0, 1, 0));
        }
        for (int i : mesh.triangles) m.indices.push_back(uint32_t(i));
        return m;
    }
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        vec3 a = mesh.vertices[size_t(mesh.triangles[t])], b = mesh.vertices[size_t(mesh.triangles[t + 1])],
             c = mesh.vertices[size_t(mesh.triangles[t + 2])];
        // The mesh's own winding decides which way the normal faces. A triangle with almost no
        // area gets +y instead of a division by zero, and it is kept so the triangle count stays
        // the same.
        vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : vec3(0, 1, 0);
        for (vec3 p : {a, b, c}) {
            m.positions.push_back(p);
            m.normals.push_back(n);
            m.indices.push_back(uint32_t(m.positions.size() - 1));
        }
    }
    return m;
}

}  // namespace rb
