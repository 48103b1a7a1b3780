// Installation of the physics: the component types and the world.
#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace rb {

// Registers the component types first, then creates the world and publishes it as a service. The
// same world is added as a system through a raw pointer, which does not keep it alive; the local
// shared pointer ends here.
void registerPhysics(EngineContext& engine) {
    Registry& r = engine.registry();
    BoxCollider::registerType(r);
    SphereCollider::registerType(r);
    CapsuleCollider::registerType(r);
    MeshCollider::registerType(r);
    Rigidbody::registerType(r);
    Joint::registerType(r);
    auto world = std::make_shared<PhysicsWorld>(engine);
    engine.services().physics = world;
    engine.addSystem(world.get());
}

}  // namespace rb
