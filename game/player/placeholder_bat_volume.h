#pragma once
// A trigger volume once meant for bat hits: it recognises enemies entering
// it and does nothing with them. Kept because scenes carry it.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class PlayerController;

class PlaceholderBatVolume : public Component {
public:
    Ref<PlayerController> player;

    void onTriggerEnter(Collider& other) override;

    static void registerType(Registry& r);
};

}  // namespace rb
