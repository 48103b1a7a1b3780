#pragma once
// Keeps the living enemy closest to the player: the target of the player's
// melee swings.
#include <vector>

#include "engine/runtime/behaviour.h"
#include "game/shared/character.h"

namespace rb {

class Registry;
class PlayerController;

class ClosestEnemyTracker : public Component {
public:
    Ref<PlayerController> player;  // distances are measured from its position

private:
    std::vector<Ref<Character>> m_enemies;  // snapshot taken at each search

public:
    Ref<Transform> closest;  // the current closest enemy

    // Runs the search and returns its result.
    Ref<Transform> findClosest();

    void start() override;

    static void registerType(Registry& r);

private:
    void search();
};

}  // namespace rb
