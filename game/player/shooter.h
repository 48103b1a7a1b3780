#pragma once
// Fires the pistol and the rifle on its own while the holder carries one and
// has a target in its ring. One sits on the player, one on every enemy.
#include "engine/runtime/behaviour.h"

namespace rb {

class PlayerController;
class EnemyController;
class ParticleSystem;
class Registry;

class Shooter : public Component {
public:
    Ref<Transform> instantiation_point;  // pistol bullets spawn here
    Ref<Transform> launcherpoint;        // rifle projectiles spawn here
    TemplateRef Bullet_prefab;
    TemplateRef launcher_prefab;
    Ref<PlayerController> player;
    Ref<EnemyController> enemy;
    float shooting_time = 0.f;  // scene: pistol period; in play: countdown to the next shot

private:
    float time = 0.f;  // the pistol period, saved before the first frame

public:
    Ref<Transform> gun;  // its rotation orients pistol bullets
    Ref<ParticleSystem> muzzle;
    Ref<ParticleSystem> rflash;
    bool isenemy = false;
    int bulletscount = 0;

    void start() override;
    void update() override;

private:
    friend void registerShooting(Registry& registry);
    void playercheck();
    void enemycheck();
    void fire();
};

}  // namespace rb
