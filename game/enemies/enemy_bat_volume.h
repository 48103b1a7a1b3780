#pragma once
// The trigger volume around an enemy's bat: records whether the player is
// inside it; the older enemy controller reads the flag.
#include "engine/runtime/behaviour.h"

namespace rb {

class EnemyBody;
class Registry;

class EnemyBatVolume : public Component {
public:
    Ref<EnemyBody> enemy;  // nothing reads it
    bool playerInside = false;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void registerType(Registry& r);
};

}  // namespace rb
