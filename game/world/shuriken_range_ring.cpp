#include "game/world/shuriken_range_ring.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"

namespace rb {

void ShurikenRangeRing::start() {
    tag = Enemy == enemy::player ? std::string(tags::player) : std::string(tags::enemy);
    greencol = Color(0.f, 1.f, 0.f, 0.85f);
    redcol = Color(1.f, 0.f, 0.f, 0.85f);
    SceneObject* ring = object().parent();
    radarimg = ring ? ring->getComponent<SpriteRenderer>() : nullptr;
}

void ShurikenRangeRing::green() {
    engine().tweens().color(&object(), redcol, greencol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void ShurikenRangeRing::red() {
    engine().tweens().color(&object(), greencol, redcol, 0.11f, [this](Color c) { radarimg->color = c; });
}

// An enemy's shuriken ring only changes colour; the player's also grants
// and withdraws the permission to throw.
void ShurikenRangeRing::onTriggerEnter(Collider& other) {
    if (other.object().tag() != tag) return;
    green();
    if (Enemy == enemy::cpu) thisobj->require<PlayerController>().canshoot = true;
}

void ShurikenRangeRing::onTriggerExit(Collider& other) {
    if (other.object().tag() != tag) return;
    red();
    if (Enemy == enemy::cpu) thisobj->require<PlayerController>().canshoot = false;
}

void ShurikenRangeRing::onDisable() {
    if (Enemy != enemy::cpu) return;
    if (SceneObject* owner = thisobj.get())
        if (PlayerController* p = owner->getComponent<PlayerController>()) p->canshoot = false;
}

void ShurikenRangeRing::registerType(Registry& r) {
    TypeBuilder<ShurikenRangeRing>(r, "shurikentrigger")
        .enumField("Enemy", &ShurikenRangeRing::Enemy, {"player", "cpu"})
        .field("thisobj", &ShurikenRangeRing::thisobj)
        .refName("radarimg", &ShurikenRangeRing::radarimg)
        .op("green", &ShurikenRangeRing::green)
        .op("red", &ShurikenRangeRing::red);
}

}  // namespace rb
