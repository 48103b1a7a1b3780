#pragma once
// Built-in low-poly shapes, generated once and shared by every renderer:
// each is unit sized (a 1 x 1 x 1 box, a sphere of diameter 1, a cylinder
// and a capsule of diameter 1, a 1 x 1 plane facing +y) and centred on the
// origin, so a draw scales it by the renderer's size. Triangles wind so that
// the cross product of their edges (b - a) x (c - a) points outwards.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"

namespace rb {

struct Mesh;

struct MeshData {
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<uint32_t> indices;  // three per triangle
    size_t triangleCount() const { return indices.size() / 3; }
};

enum class Primitive : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Custom };

// "box", "sphere", ... as written in scenes; false for an unknown name.
bool parsePrimitive(std::string_view name, Primitive& out);

MeshData makeBox();                                     // 24 vertices, 12 triangles, flat faces
MeshData makeSphere(int segments = 12, int rings = 8);  // smooth
MeshData makeCylinder(int segments = 12);               // smooth side, flat caps
// A capsule `length` diameters tall in total (length >= 1: a sphere at 1).
MeshData makeCapsule(float length, int segments = 12, int capRings = 3);
MeshData makePlane();  // 4 vertices, 2 triangles
// A custom mesh: its own normals when given, else flat normals (vertices are
// split per triangle). Invalid meshes give an empty result.
MeshData makeFromMesh(const Mesh& mesh);

}  // namespace rb
