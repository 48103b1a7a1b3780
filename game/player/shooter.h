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
    Ref<Transform> bulletPoint;    // pistol bullets spawn here
    Ref<Transform> launcherPoint;  // rifle projectiles spawn here
    TemplateRef bulletPrefab;
    TemplateRef launcherPrefab;
    Ref<PlayerController> player;
    Ref<EnemyController> enemy;
    float shotCountdown = 0.f;  // scene: pistol period; in play: countdown to the next shot

private:
    float m_pistolPeriod = 0.f;  // the pistol period, saved before the first frame

public:
    Ref<Transform> gun;  // its rotation orients pistol bullets
    Ref<ParticleSystem> muzzleFlash;
    Ref<ParticleSystem> rifleFlash;
    bool isEnemy = false;
    int bulletCount = 0;

    void start() override;
    void update() override;

    static void registerType(Registry& r);

private:
    void checkPlayerFire();
    void checkEnemyFire();
    void fire();
};

}  // namespace rb
