#pragma once
// Colliders: the shapes of an object for physics, triggers and queries.
//
// A collider follows its object's world pose (also when code or tweens move
// the object); its shape is scaled by the object's world scale. It belongs to
// the Rigidbody on its own object or the nearest parent; without one it is
// static geometry (moved only by code). The object's tag is the collider's tag.
// Enabling/disabling the component, (de)activating or destroying the object
// adds it to or removes it from the world.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;
class Rigidbody;
class PhysicsWorld;

struct Bounds {
    vec3 min{0.f};
    vec3 max{0.f};
    vec3 center() const { return (min + max) * 0.5f; }
    vec3 size() const { return max - min; }
};

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    Collider();
    bool isTrigger = false;
    vec3 center{0.f};  // shape centre in the object's local space
    int layer = 0;     // 0..31; queries can be limited to a set of layers

    // The Rigidbody on this object or the nearest parent, or nullptr (static).
    Rigidbody* attachedRigidbody() const;
    vec3 worldCenter() const;
    virtual Shape shape() const = 0;
    // Axis-aligned world bounds of the shape at the object's current pose.
    Bounds worldBounds() const;
    // World-space triangles of the shape (for navigation-mesh building):
    // appends vertices and index triples.
    virtual void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const = 0;

    // Creation order: every ordering the physics hands out (callbacks, overlap
    // results) sorts by it, so runs repeat exactly.
    uint64_t serial() const { return m_serial; }

    void onEnable() override;
    void onDisable() override;

    // Engine internals -------------------------------------------------------
    PhysicsWorld* world() const { return m_world; }
    int m_slot = -1;          // index in the world's collider table while registered
    uint32_t m_regCount = 0;  // bumped at every registration, to tell stale events apart

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr;
    uint64_t m_serial;
};

class BoxCollider : public Collider {
public:
    vec3 size{1.f, 1.f, 1.f};
    Shape shape() const override { return Shape::Box; }
    void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

    static void registerType(Registry& r);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Sphere; }
    void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

    static void registerType(Registry& r);
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;  // total height, caps included
    int direction = 1;   // axis of the capsule: 0 x, 1 y, 2 z
    Shape shape() const override { return Shape::Capsule; }
    void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

    static void registerType(Registry& r);
};

// Static triangle geometry (floors, walls of odd shape). Only for objects
// without a Rigidbody; a mesh collider on a body is ignored by the simulation.
class MeshCollider : public Collider {
public:
    std::vector<vec3> vertices;  // local space
    std::vector<int> indices;    // triples
    Shape shape() const override { return Shape::Mesh; }
    void appendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

    static void registerType(Registry& r);
};

}  // namespace rb
