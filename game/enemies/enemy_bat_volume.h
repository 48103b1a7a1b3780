#pragma once
// The trigger volume around an enemy's bat: records whether the player is
// inside it; the older enemy controller reads the flag.
#include "engine/runtime/behaviour.h"

namespace rb {

class EnemyController;

class EnemyBatVolume : public Component {
public:
    Ref<EnemyController> enemy;  // nothing reads it
    bool inrange = false;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace rb
