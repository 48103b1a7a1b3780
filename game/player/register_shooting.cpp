/*
 * Describes Shooter to the registry under the type name "Shooting", pairing each string key with
 * one data member.
 */
#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"

namespace rb {

// Keys and members share their spelling here, but only the string reaches the registry as a name:
// renaming a member must leave its key alone.
void registerShooting(Registry& r) {
    TypeBuilder<Shooter>(r, "Shooting")
        .field("instantiation_point", &Shooter::instantiation_point)
        .field("launcherpoint", &Shooter::launcherpoint)
        .field("Bullet_prefab", &Shooter::Bullet_prefab)
        .field("launcher_prefab", &Shooter::launcher_prefab)
        .field("player", &Shooter::player)
        .field("enemy", &Shooter::enemy)
        .field("shooting_time", &Shooter::shooting_time)
        .field("gun", &Shooter::gun)
        .field("muzzle", &Shooter::muzzle)
        .field("rflash", &Shooter::rflash)
        .field("isenemy", &Shooter::isenemy)
        .field("bulletscount", &Shooter::bulletscount);
}

}  // namespace rb
