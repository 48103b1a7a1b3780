#pragma once
// A pistol bullet or rifle projectile: flies straight along its forward axis,
// deals one point to whatever it hits and leaves a random impact effect.
#include <vector>

#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"

namespace rb {

class Registry;

class Projectile : public Component {
public:
    float speed = 0.f;                    // world units per second
    std::vector<TemplateRef> hitEffects;  // one is spawned at each impact

    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    static void registerType(Registry& r);
};

}  // namespace rb
