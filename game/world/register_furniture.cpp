// Furniture used as weapons, and the broken-chair volume.
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/world/Chair.h"
#include "game/world/ChairTrigger.h"
#include "game/world/lamp.h"
#include "game/world/plantpot.h"

namespace rb {

void registerFurnitureTypes(Registry& r) {
    TypeBuilder<Chair>(r, "Chair")
        .field("meshRenderer", &Chair::meshRenderer)
        .field("boxCollider", &Chair::boxCollider)
        .field("sphereCollider", &Chair::sphereCollider)
        .field("rb", &Chair::rb)
        .field("Indicator", &Chair::Indicator)
        .op("enable", &Chair::enable);
    TypeBuilder<lamp>(r, "lamp")
        .field("meshRenderer", &lamp::meshRenderer)
        .field("boxCollider", &lamp::boxCollider)
        .field("sphereCollider", &lamp::sphereCollider)
        .field("rb", &lamp::rb)
        .field("indicator", &lamp::indicator)
        .op("enable", &lamp::enable);
    TypeBuilder<plantpot>(r, "plantpot")
        .field("meshRenderer", &plantpot::meshRenderer)
        .field("boxCollider", &plantpot::boxCollider)
        .field("sphereCollider", &plantpot::sphereCollider)
        .field("rb", &plantpot::rb)
        .field("indicator", &plantpot::indicator)
        .field("childMeshrenderer", &plantpot::childMeshrenderer)
        .op("enable", &plantpot::enable);
    TypeBuilder<ChairTrigger>(r, "ChairTrigger").field("brokenchair", &ChairTrigger::brokenchair);
}

}  // namespace rb
