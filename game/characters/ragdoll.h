#pragma once
// The ragdoll left where a character died; it can drop a copy of the level key.
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"

namespace rb {

class Registry;

class Ragdoll : public Component {
public:
    TemplateRef key;

    // Spawns the key one unit above the ragdoll (bound in the scene or animation).
    void dropKey();

    static void registerType(Registry& r);
};

}  // namespace rb
