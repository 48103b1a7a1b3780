#pragma once
// A breakable object: a character or a bullet entering it leaves the
// shattered version behind.
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"

namespace rb {

class Registry;

class Breakable : public Component {
public:
    TemplateRef shatteredVersion;

    void onTriggerEnter(Collider& other) override;

    static void registerType(Registry& r);
};

}  // namespace rb
