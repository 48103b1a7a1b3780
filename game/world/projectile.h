#pragma once
// A pistol bullet, rifle projectile or shotgun pellet: flies straight along
// its forward axis, deals one point to whatever it hits and leaves a random
// impact effect; one with a range is gone once it has flown that far.
#include <vector>

#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"

namespace rb {

class Registry;

class Projectile : public Component {
public:
    float speed = 0.f;                    // world units per second
    std::vector<TemplateRef> hitEffects;  // one is spawned at each impact
    float range = 0.f;                    // world units it flies before it is gone; 0: until it hits

    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    static void registerType(Registry& r);

private:
    float m_flown = 0.f;
};

}  // namespace rb
