/*
 * Reads the origin's position and forward axis afresh on every update, so the ray follows the
 * origin as it moves or turns.
 */
#include "game/world/debug_ray.h"

#include "engine/render/debug_draw.h"
#include "engine/scene/type_builder.h"

namespace rb {

void DebugRay::update() { debugRay(origin->position(), origin->forward() * 20.f, Color(1.f, 0.f, 0.f, 1.f), 0.01f); }

void DebugRay::registerType(Registry& r) {
    TypeBuilder<DebugRay>(r, "Rayrendeing").field("originpoint", &DebugRay::origin);
}

}  // namespace rb
