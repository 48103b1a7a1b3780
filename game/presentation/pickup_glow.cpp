/*
 * Copies the enabled state of the model's mesh renderer to the sprite renderer in late update, so
 * hiding the mesh hides the glow.
 */
#include "game/presentation/pickup_glow.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"

namespace rb {

void PickupGlow::lateUpdate() {
    const MeshRenderer& shown = require(model.get(), "model");
    require<SpriteRenderer>().setEnabled(shown.enabled());
}

void PickupGlow::registerType(Registry& r) {
    TypeBuilder<PickupGlow>(r, "PickupGlow").field("model", &PickupGlow::model);
}

}  // namespace rb
