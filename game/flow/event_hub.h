#pragma once
// The game-wide event hub of a level: ten parameterless events, raised
// synchronously. Every subscriber lives in the same scene and dies with it.
#include <string_view>

#include "engine/core/event.h"
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class EventHub : public Component {
public:
    static Ref<EventHub> instance;

    Event playerGotGun{"player_havethe_gun"};
    Event playerDroppedGun{"player_gun_dropped"};
    Event gameStarted{"Gamestart"};
    Event gunSpawned{"onGunSpawn"};
    Event gameFinished{"Gamefinish"};
    Event playerDied{"playerDies"};
    Event playerGotRifle{"player_rifle"};
    Event playerDroppedRifle{"player_rifledropped"};
    Event weaponPicked{"weoponpicked"};
    Event weaponDropped{"weaponDropped"};

    // The event of a stored name (as the weapon table names them), or nullptr.
    Event* named(std::string_view name);

    void awake() override;

    static void registerType(Registry& r);
};

}  // namespace rb
