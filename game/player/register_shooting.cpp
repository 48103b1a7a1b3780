#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/EnemyV2.h"
#include "game/player/Player.h"
#include "game/player/Shooting.h"

namespace rb {

void registerShooting(Registry& r) {
    TypeBuilder<Shooting>(r, "Shooting")
        .field("instantiation_point", &Shooting::instantiation_point)
        .field("launcherpoint", &Shooting::launcherpoint)
        .field("Bullet_prefab", &Shooting::Bullet_prefab)
        .field("launcher_prefab", &Shooting::launcher_prefab)
        .field("player", &Shooting::player)
        .field("enemy", &Shooting::enemy)
        .field("shooting_time", &Shooting::shooting_time)
        .field("gun", &Shooting::gun)
        .field("muzzle", &Shooting::muzzle)
        .field("rflash", &Shooting::rflash)
        .field("isenemy", &Shooting::isenemy)
        .field("bulletscount", &Shooting::bulletscount);
}

}  // namespace rb
