/*
 * Joins a movement policy to the shared enemy body and describes the result to the type registry.
 * The policy is chosen at compile time, while the body reaches it at run time through the virtual
 * policy(). Registration runs in two layers on one builder: the body's fields and operations
 * first, then those the policy declares for itself.
 */
#pragma once
// An enemy kind: the shared body with one movement policy, registered under
// its stored type name with the body's fields and operations and the
// policy's own. A new kind of enemy is a policy class (with `describe`, to
// declare the operations it schedules by name) and one line:
//
//     registerEnemyKind<KeepDistance>(r, "EnemyThrower");
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_policy.h"
#include "game/enemies/enemy_sight.h"
#include "game/weapons/weapon_table.h"

namespace rb {

// The policy is held by value, so each enemy has its own rules and state, and the reference from
// policy() stays good as long as the enemy lives. `rules` is public because a policy's describe()
// names it as &Kind::rules and its operations reach it through the enemy.
template <class Policy>
class EnemyKind : public EnemyBody {
public:
    Policy rules;

protected:
    EnemyPolicy& policy() override { return rules; }
};

// A template on the final kind, because the builder and the operation lambdas work on Kind while
// the member pointers name EnemyBody. The quoted names are the stored keys: changing one breaks
// data or calls that use it, whereas the C++ member beside it can be renamed freely.
template <class Kind>
void EnemyBody::describe(TypeBuilder<Kind>& b) {
    b.check("Weapon", +[](const Kind& e) { return e.loadoutProblem(); });
    b.enumField("playerstate", &EnemyBody::state,
                {"running", "idle", "pistolrunning", "batrunning", "pistol_idle", "rrun", "rifle_idle", "chairattack",
                 "Battattack", "LampAttack", "plantAttack", "chairRunning", "chairIdle"})
        .field("hasweapon", &EnemyBody::hasWeapon)
        .enumField("Weapon", &EnemyBody::heldWeapon, weapons::enemyNames())
        .field("canshoot", &EnemyBody::canShoot)
        .field("attacking", &EnemyBody::attacking)
        .field("OtherAttacks", &EnemyBody::melee)
        .field("runopposite", &EnemyBody::fleeing)
        .field("gun", &EnemyBody::gunInHand)
        .field("riffle", &EnemyBody::rifleInHand)
        .field("radar", &EnemyBody::rangeRing)
        .field("Bullettxt", &EnemyBody::bulletLabel)
        .field("chairinhand", &EnemyBody::chairInHand)
        .field("lampinhand", &EnemyBody::lampInHand)
        .field("plantpotinhand", &EnemyBody::plantPotInHand)
        .field("shotguninhand", &EnemyBody::shotgunInHand)
        .field("shurikeninhand", &EnemyBody::shurikenInHand)
        .field("bull_TMP", &EnemyBody::bulletLabelText)
        .refName("animator", &EnemyBody::animator)
        .refName("navMesh", &EnemyBody::navAgent)
        .refName("PLayerTr", &EnemyBody::playerTransform)
        .refName("gizmoss", &EnemyBody::sight)
        .refName("playerscript", &EnemyBody::player)
        .op("resettime", &EnemyBody::restoreTimeScale)
        .op("recoverchairhiteffect", &EnemyBody::recoverFromHit)
        .op("gunpicked", [](Kind& e) { e.arm(weapons::named("pistol")); })
        .op("riffle_picked", [](Kind& e) { e.arm(weapons::named("rifle")); })
        .op("gundropped", [](Kind& e) { e.disarm(weapons::named("pistol")); })
        .op("riffle_dropped", [](Kind& e) { e.disarm(weapons::named("rifle")); })
        .op("hitbychair", [](Kind& e) { e.takeMeleeHit(weapons::named("chair")); })
        .op("hitbylamp", [](Kind& e) { e.takeMeleeHit(weapons::named("lamp")); })
        .op("hitbybat", [](Kind& e) { e.takeMeleeHit(weapons::named("bat")); })
        .op("chairpickup", &EnemyBody::pickUpChair);
}

// Policy must offer a static describe() that accepts this kind's builder. Lookup as EnemyBody
// matters to components such as EnemyMelee, which asks for its controller by that base and not by
// the concrete kind.
template <class Policy>
void registerEnemyKind(Registry& r, const char* storedName) {
    using Kind = EnemyKind<Policy>;
    TypeBuilder<Kind> b(r, storedName);
    b.template lookedUpAs<EnemyBody>();
    EnemyBody::describe(b);
    Policy::describe(b);
}

}  // namespace rb
