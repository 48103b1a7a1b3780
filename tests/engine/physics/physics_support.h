/*
 * Builds small physics worlds in code and records what their objects are told. The fixture makes
 * an empty scene in SetUp; its helpers then add objects with one collider, optionally a body, and
 * a log. Logs attached through logOn write into one shared list of strings, so a test can compare
 * the order of callbacks across objects. Time moves only when a test steps the engine.
 */
#pragma once
// Helpers for the physics and navigation tests: objects with shapes built in
// code, and a component that writes down the contacts it is told about.
#include <string>
#include <vector>

#include "engine/core/services.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/test_support.h"

namespace rb::test {

// Notes "<object>:enter:<other>", "<object>:exit:<other>", "<object>:hit:<other>".
class ContactLog : public Component {
public:
    // Not owned. While it is null, note() writes nothing, but collisions are still kept in hits.
    std::vector<std::string>* out = nullptr;
    // Full copies, so a test can look at contact points and normals after the step that reported
    // them.
    std::vector<Collision> hits;
    void onTriggerEnter(Collider& other) override { note("enter", other.object().name()); }
    void onTriggerExit(Collider& other) override { note("exit", other.object().name()); }
    void onCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        note("hit", c.object->name());
    }
    void note(const char* what, const std::string& other) {
        if (out) out->push_back(object().name() + ":" + what + ":" + other);
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base SetUp has to run first, as the helpers below create their objects through this
        // scene pointer.
        scene = &emptyScene();
    }
    // Dereferences the service directly, so it must not be called once a test has reset the
    // physics service.
    PhysicsWorld& world() { return *engine->services().physics; }

    SceneObject& object(const std::string& name, vec3 pos, SceneObject* parent = nullptr) {
        SceneObject& o = scene->createObject(name, parent);
        o.transform().setPosition(pos);
        return o;
    }
    // The size is the full edge length: a depth of 0.4 around z = 5 puts the faces at 4.8 and 5.2.
    BoxCollider& box(const std::string& name, vec3 pos, vec3 size, bool trigger = false) {
        SceneObject& o = object(name, pos);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    SphereCollider& sphere(const std::string& name, vec3 pos, float radius, bool trigger = false) {
        SceneObject& o = object(name, pos);
        auto& c = o.addComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    CapsuleCollider& capsule(const std::string& name, vec3 pos, float radius, float height) {
        SceneObject& o = object(name, pos);
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = radius;
        c.height = height;
        return c;
    }
    // The body goes on the collider's own object, so call this at most once for an object.
    Rigidbody& body(Collider& c, bool kinematic, bool gravity = true) {
        auto& rb = c.object().addComponent<Rigidbody>();
        rb.setKinematic(kinematic);
        rb.useGravity = gravity;
        return rb;
    }
    ContactLog& logOn(SceneObject& o) {
        auto& l = o.addComponent<ContactLog>();
        l.out = &events;
        return l;
    }
    // One physics step per frame.
    void steps(int n) { step(n, 0.02f); }

    Scene* scene = nullptr;
    std::vector<std::string> events;
};

}  // namespace rb::test
