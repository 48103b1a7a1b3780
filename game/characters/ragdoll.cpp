/*
 * Spawns a copy of the key template above the ragdoll, turned as the template's own JSON says.
 */
#include "game/characters/ragdoll.h"

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/scene/type_builder.h"

namespace rb {

void Ragdoll::dropKey() {
    // A call before the component has started spawns nothing.
    if (!started()) return;
    const Template& tmpl = *key;
    // The key keeps the rotation its template was authored with.
    quat rotation = identityQuat();
    // Unless the root holds a rotation of exactly three numbers, the identity stands; [0, 90, 0]
    // becomes fromEuler(vec3(0, 90, 0)).
    if (tmpl.root && tmpl.root->contains("rotation")) {
        const Json& r = (*tmpl.root)["rotation"];
        if (r.is_array() && r.size() == 3 && r[0].is_number() && r[1].is_number() && r[2].is_number())
            rotation = fromEuler(vec3(r[0].get<float>(), r[1].get<float>(), r[2].get<float>()));
    }
    spawn(tmpl, transform().position() + vec3(0.f, 1.f, 0.f), rotation);
}

void Ragdoll::registerType(Registry& r) {
    TypeBuilder<Ragdoll>(r, "Ragdoll").field("key", &Ragdoll::key).op("insta", &Ragdoll::dropKey);
}

}  // namespace rb
