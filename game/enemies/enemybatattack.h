#pragma once
// The trigger volume around an enemy's bat: records whether the player is
// inside it; the older enemy controller reads the flag.
#include "engine/core/core.h"

namespace rb {

class EnemyV2;

class enemybatattack : public Component {
public:
    Ref<EnemyV2> enemy;  // nothing reads it
    bool inrange = false;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace rb
