// Furniture used as weapons, and the broken-chair volume.
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/world/chair.h"
#include "game/world/chair_break_volume.h"
#include "game/world/lamp.h"
#include "game/world/plant_pot.h"

namespace rb {

// Each builder ties a scene type name to a class, field by field. The quoted names are the keys
// and needn't match the C++ ones: "lamp" stands for Lamp and "ChairTrigger" for ChairBreakVolume.
void registerFurnitureTypes(Registry& r) {
    // The chair's marker is keyed "Indicator" with a capital, while the lamp and the pot use
    // "indicator"; the keys are not interchangeable.
    TypeBuilder<Chair>(r, "Chair")
        .field("meshRenderer", &Chair::meshRenderer)
        .field("boxCollider", &Chair::boxCollider)
        .field("sphereCollider", &Chair::sphereCollider)
        .field("rb", &Chair::rb)
        .field("Indicator", &Chair::Indicator)
        .op("enable", &Chair::enable);
    // "enable" is registered as an operation so that a delayed call can find it by name.
    TypeBuilder<Lamp>(r, "lamp")
        .field("meshRenderer", &Lamp::meshRenderer)
        .field("boxCollider", &Lamp::boxCollider)
        .field("sphereCollider", &Lamp::sphereCollider)
        .field("rb", &Lamp::rb)
        .field("indicator", &Lamp::indicator)
        .op("enable", &Lamp::enable);
    // The pot has one key more than the lamp, "childMeshrenderer", for the plant's separate
    // renderer.
    TypeBuilder<PlantPot>(r, "plantpot")
        .field("meshRenderer", &PlantPot::meshRenderer)
        .field("boxCollider", &PlantPot::boxCollider)
        .field("sphereCollider", &PlantPot::sphereCollider)
        .field("rb", &PlantPot::rb)
        .field("indicator", &PlantPot::indicator)
        .field("childMeshrenderer", &PlantPot::childMeshrenderer)
        .op("enable", &PlantPot::enable);
    // This volume has a single field and no operation.
    TypeBuilder<ChairBreakVolume>(r, "ChairTrigger").field("brokenchair", &ChairBreakVolume::brokenchair);
}

}  // namespace rb
