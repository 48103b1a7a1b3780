#pragma once
// A thrown shuriken: flies like a bullet, one impact effect.
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"

namespace rb {

class Registry;

class ShurikenProjectile : public Component {
public:
    float speed = 0.f;
    TemplateRef hitEffect;

    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    static void registerType(Registry& r);
};

}  // namespace rb
