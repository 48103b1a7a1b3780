#pragma once
// The match controller of a level: the living enemies, gun spawning at the
// spawn spots, sending unarmed enemies to free weapons, and the won flag.
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class EnemyController;

class MatchController : public Component {
public:
    static Ref<MatchController> _instance;

    std::vector<Ref<SceneObject>> Gunsinscene;
    Ref<SceneObject> player;
    bool GameOver = false;
    Ref<Transform> keymoveingpoint;
    Ref<SceneObject> target_indicator;

private:
    float intiialtime = 0.f;

public:
    std::vector<Ref<EnemyController>> enemies;

private:
    bool gameover = false;

public:
    Ref<Transform> Current_EnemyAttacking;
    float timetospawngun = 0.f;
    std::vector<Ref<SceneObject>> spotguns;
    std::vector<Ref<SceneObject>> AssetWeapons;

private:
    Ref<EnemyController> enemy;

public:
    void awake() override;
    void start() override;

    // The first gun of the level (called by name 1 s after Gamestart).
    void startgunspawn();
    // One more gun, 5 s from now.
    void spawngun();
    void gotoweapon();
    void gotogun();
    void GotoAssetWeapon();

    // For tests and tools: whether the level has been won.
    bool won() const { return gameover; }

    static void registerType(Registry& r);

private:
    SceneObject& activateRandomSpotGun();
    void sendTo(bool furniture);
};

}  // namespace rb
