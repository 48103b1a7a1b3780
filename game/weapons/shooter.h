#pragma once
// Fires the held gun on its own while the holder carries one and its range
// ring lets it shoot. One sits on the player, one on every enemy. What a
// shot spawns, how often and with what sound is the held kind's fire rule in
// the weapon table.
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"
#include "game/shared/character.h"

namespace rb {

class ParticleSystem;
class Registry;
namespace weapons {
struct FireRule;
}

class Shooter : public Component {
public:
    Ref<Transform> bulletPoint;    // the pistol barrel's shots spawn here
    Ref<Transform> launcherPoint;  // the rifle barrel's shots spawn here
    TemplateRef bulletPrefab;
    TemplateRef launcherPrefab;
    // On the player's shooter: the player and the enemy its ring let in last.
    // On an enemy's: the player, and the enemy itself.
    Ref<Character> player;
    Ref<Character> enemy;
    float shotCountdown = 0.f;  // scene: the scene-set period; in play: countdown to the next shot

private:
    float m_scenePeriod = 0.f;  // the scene-set period, saved before the first frame

public:
    Ref<Transform> gun;  // its rotation orients the pistol barrel's shots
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
    bool inLineOfFire(const Character& target) const;
    void fire();
    void spawnShot(const weapons::FireRule& rule);
    // The hand barrel's muzzle: the "Muzzle" child of the holder's hand model (or the model).
    SceneObject* handMuzzle(const Character& holder) const;
};

}  // namespace rb
