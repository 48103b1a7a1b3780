#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/world/AutoDestruct.h"
#include "game/world/Batpickup.h"
#include "game/world/Bullet.h"
#include "game/world/Gunpickup.h"
#include "game/world/Hover.h"
#include "game/world/Rifflepickup.h"
#include "game/world/battrigger.h"
#include "game/world/rADARTRIGGER.h"
#include "game/world/shatter.h"
#include "game/world/shurikenprojectile.h"
#include "game/world/shurikentrigger.h"

namespace rb {

void registerWorld(Registry& r) {
    TypeBuilder<Hover>(r, "Hover")
        .field("notrotate", &Hover::notrotate)
        .field("occupiedbyenemy", &Hover::occupiedbyenemy);
    TypeBuilder<Gunpickup>(r, "Gunpickup");
    TypeBuilder<Rifflepickup>(r, "Rifflepickup");
    TypeBuilder<Batpickup>(r, "Batpickup")
        .field("meshRenderer", &Batpickup::meshRenderer)
        .field("boxCollider", &Batpickup::boxCollider);

    TypeBuilder<rADARTRIGGER>(r, "rADARTRIGGER")
        .enumField("Enemy", &rADARTRIGGER::Enemy, {"player", "cpu"})
        .field("thisobj", &rADARTRIGGER::thisobj)
        .refName("radarimg", &rADARTRIGGER::radarimg)
        .op("green", &rADARTRIGGER::green)
        .op("red", &rADARTRIGGER::red);
    TypeBuilder<shurikentrigger>(r, "shurikentrigger")
        .enumField("Enemy", &shurikentrigger::Enemy, {"player", "cpu"})
        .field("thisobj", &shurikentrigger::thisobj)
        .refName("radarimg", &shurikentrigger::radarimg)
        .op("green", &shurikentrigger::green)
        .op("red", &shurikentrigger::red);

    TypeBuilder<Bullet>(r, "Bullet").field("speed", &Bullet::speed).field("hitvfx", &Bullet::hitvfx);
    TypeBuilder<shurikenprojectile>(r, "shurikenprojectile")
        .field("speed", &shurikenprojectile::speed)
        .field("hitvfx", &shurikenprojectile::hitvfx);
    TypeBuilder<shatter>(r, "shatter").field("shattered_obj", &shatter::shattered_obj);
    TypeBuilder<AutoDestruct>(r, "AutoDestruct").field("time", &AutoDestruct::time);
    TypeBuilder<battrigger>(r, "battrigger").enumField("opponent", &battrigger::opponent, {"player", "enemy"});
}

}  // namespace rb
