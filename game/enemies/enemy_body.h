#pragma once
// The body every enemy of the newer kind shares: the weapon models in the
// hand, arming and disarming, the bullet label, the reactions to being hit,
// the animation state and the clean-up at destruction. Where it goes is not
// its business: a movement policy (game/enemies/enemy_policy.h) decides that
// every frame, and the stored type of an enemy kind pairs this body with one
// policy (game/enemies/enemy_kind.h).
#include <cstdint>
#include <string>

#include "engine/runtime/behaviour.h"
#include "game/shared/character.h"

namespace rb {

class Animator;
class NavMeshAgent;
class TextMesh;
class EnemySight;
class EnemyMelee;
class EnemyPolicy;
class Registry;
template <class C>
class TypeBuilder;
namespace weapons {
struct WeaponRecord;
}

class EnemyBody : public Character {
public:
    // Animation state last requested; a trigger is sent only on a change.
    enum class State : int32_t {
        Running = 0,
        Idle = 1,
        PistolRunning = 2,
        BatRunning = 3,
        PistolIdle = 4,
        RifleRunning = 5,
        RifleIdle = 6,
        ChairAttack = 7,
        BatAttack = 8,
        LampAttack = 9,
        PlantAttack = 10,
        ChairRunning = 11,
        ChairIdle = 12,
    };
    // The stored `Weapon` numbers; the weapon table says what each one does.
    enum class Weapon : int32_t {
        Gun = 0,
        Bat = 1,
        Shuriken = 2,
        None = 3,
        Rifle = 4,
        Chair = 5,
        Lamp = 6,
        PlantPot = 7,
        Shotgun = 8,
    };

    State state = State::Running;
    Ref<Animator> animator;
    Ref<NavMeshAgent> navAgent;
    bool hasWeapon = false;
    Weapon heldWeapon = Weapon::Gun;
    bool canShoot = false;
    Ref<Transform> playerTransform;
    bool attacking = false;
    Ref<EnemySight> sight;
    Ref<Character> player;
    Ref<EnemyMelee> melee;  // set in the scene
    // Where the policy has sent the body; disarming forgets it.
    bool hasDestination = false;
    bool fleeing = false;
    Ref<SceneObject> gunInHand;
    Ref<SceneObject> rifleInHand;
    Ref<SceneObject> rangeRing;
    Ref<SceneObject> bulletLabel;
    Ref<SceneObject> chairInHand;
    Ref<SceneObject> lampInHand;
    Ref<SceneObject> plantPotInHand;
    Ref<SceneObject> shotgunInHand;
    Ref<SceneObject> shurikenInHand;
    Ref<TextMesh> bulletLabelText;

    // Character ------------------------------------------------------------------
    Side side() const override { return Side::Enemy; }
    bool armed() const override { return hasWeapon; }
    void setArmed(bool value) override { hasWeapon = value; }
    WeaponKind held() const override;
    void setHeld(WeaponKind kind) override;
    Ref<SceneObject> handModel(WeaponKind kind) const override;
    SceneObject& meleeRangeImage() const override;
    void offerGun(WeaponKind kind) override { arm(kind); }
    void showBulletCount(int bullets) override;
    void outOfBullets() override;
    // Not before the player's first push, even with him in the ring.
    bool ringAllowsShooting() const override;
    void opponentEnteredRing(SceneObject& opponent, bool handsOverTarget) override;
    void opponentLeftRing(bool) override { canShoot = false; }
    void ringHidden(bool) override { canShoot = false; }
    Transform* aimedAt() const override { return canShoot ? playerTransform.get() : nullptr; }
    void stun() override {}
    void takeMeleeHit(WeaponKind by) override;
    void opponentGone(Transform&) override {}
    void sendTo(vec3 destination) override;
    void setFleeing(bool value) override { fleeing = value; }

    // For the policies -----------------------------------------------------------
    // Stands where it is: the destination becomes its own position.
    void stopHere();
    // Turns towards the player (armed only), `rate` times the frame's time of the way there.
    void facePlayer(float rate = 3.f);
    // Arms with a gun of `kind`: its model, ring, label and shooter.
    void arm(WeaponKind kind);
    void disarm(WeaponKind kind);

    // What is wrong with the level's starting loadout (`hasweapon` with
    // `Weapon`), or "": a kind no enemy can hold, or a swinging kind named
    // while the enemy holds nothing (it would swing with empty hands).
    std::string loadoutProblem() const;

    // The state a trigger asks for (false for a trigger that is no state of the enemy's).
    static bool stateOfTrigger(const std::string& trigger, State& out);
    const weapons::WeaponRecord& heldRecord() const;

    // Engine hooks --------------------------------------------------------------
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    // The stored fields and operations of the body, for each enemy kind's type.
    template <class Kind>
    static void describe(TypeBuilder<Kind>& b);

protected:
    virtual EnemyPolicy& policy() = 0;

private:
    void faceVelocity();
    void updateAnimation();
    void requestTrigger(const std::string& trigger);
    void setState(State s, const char* trigger);
    void run();
    void idle();
    void restoreTimeScale();
    void recoverFromHit();
    void reactToHit(int damage);
    void pickUpChair();
    void holdStartingWeapon();

    bool m_animationHeld = false;
};

}  // namespace rb
