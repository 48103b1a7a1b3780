#pragma once
// The spinning trigger of every gun, rifle and bat pickup: hands a touching
// character to the pickup on the same object.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class PickupTrigger : public Component {
public:
    bool standStill = false;       // scene: stand still instead of spinning
    bool occupiedByEnemy = false;  // skipped by the enemies' free-gun lookup

    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(Registry& r);
};

}  // namespace rb
