#pragma once
// Draws a simple lit solid at its object: a built-in shape or a custom mesh
// (its own `mesh`, or the MeshFilter of the object).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/render/mesh.h"

namespace rb {

class Registry;

class MeshRenderer : public Component {
public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, plane, custom
    Color color{1, 1, 1, 1};
    vec3 size{1, 1, 1};  // local extent of the shape
    vec3 offset{0};      // local centre of the shape
    bool castShadow = true;
    bool receiveShadow = true;
    bool ground = false;  // the floor: sprites that lie on the ground are kept to its area
    std::shared_ptr<Mesh> mesh;  // for "custom"

    // The mesh a "custom" renderer draws, or nullptr.
    const Mesh* customMesh() const;

    static void registerType(Registry& r);
};

}  // namespace rb
