#pragma once
// Hit points of a character (player or enemy), the health bar, the reaction
// to each hit and the death into a ragdoll. All damage arrives through
// deducthealth.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class PlayerController;

class Health : public Component {
public:
    int health = 0;
    TemplateRef ragdoll;
    bool isalive = true;
    Ref<Transform> healthrenderer;
    bool isplayer = false;

private:
    float totalhealth = 0.f;
    vec3 original_SCale{1.f};
    int currentposition_shots = 0;
    Ref<PlayerController> player;

public:
    void start() override;
    void deducthealth(bool noshake, int healthDeductValue);

    static void registerType(Registry& r);

private:
    void die();
};

}  // namespace rb
