#pragma once
// The match controller of a level: the living enemies, gun spawning at the
// spawn spots, sending unarmed enemies to free weapons, and the won flag.
#include <vector>

#include "engine/runtime/behaviour.h"
#include "game/shared/character.h"

namespace rb {

class Registry;

class MatchController : public Component {
public:
    static Ref<MatchController> instance;

    std::vector<Ref<SceneObject>> gunsInScene;
    Ref<SceneObject> player;
    bool gameOver = false;
    Ref<Transform> keyCollectPoint;
    Ref<SceneObject> targetIndicator;

private:
    float m_initialTimeToSpawnGun = 0.f;

public:
    std::vector<Ref<Character>> enemies;

private:
    bool m_won = false;
    bool m_started = false;

public:
    Ref<Transform> attackingEnemy;
    float timeToSpawnGun = 0.f;
    std::vector<Ref<SceneObject>> spotGuns;
    std::vector<Ref<SceneObject>> furnitureWeapons;

private:
    Ref<Character> m_chosenEnemy;

public:
    void awake() override;
    void start() override;

    // The first gun of the level (called by name 1 s after Gamestart).
    void spawnFirstGun();
    // One more gun, 5 s from now.
    void spawnGun();
    void sendEnemyToWeapon();
    void sendEnemyToGun();
    void sendEnemyToFurniture();
    // A gun an enemy may fetch: active and not already claimed; nullptr when none is.
    SceneObject* findFreeGun() const;
    // A piece of furniture standing at its place; nullptr when none is.
    SceneObject* findFreeFurniture() const;

    // For tests and tools: whether the level has been won.
    bool won() const { return m_won; }
    // Whether the player has started the level (his first push raised
    // Gamestart). Until then nothing hostile happens: enemies stand idle.
    bool started() const { return m_started; }
    // Whether the level's match is under way: the player has pushed the stick
    // for the first time. Before it nothing hostile happens.
    static bool underWay() {
        MatchController* gm = instance.get();
        return gm && gm->started();
    }

    static void registerType(Registry& r);

private:
    SceneObject& activateRandomSpotGun();
    void sendTo(bool furniture);
};

}  // namespace rb
