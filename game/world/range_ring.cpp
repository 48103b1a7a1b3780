#include "game/world/range_ring.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"
#include "game/shared/tags.h"

namespace rb {

void RangeRing::start() {
    tag = Enemy == enemy::player ? std::string(tags::player) : std::string(tags::enemy);
    greencol = Color(0.f, 1.f, 0.f, 0.85f);
    redcol = Color(1.f, 0.f, 0.f, 0.85f);
    SceneObject* ring = object().parent();
    radarimg = ring ? ring->getComponent<SpriteRenderer>() : nullptr;
}

// Both tweens start from the full opposite colour, whatever the ring shows.
void RangeRing::green() {
    engine().tweens().color(&object(), redcol, greencol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void RangeRing::red() {
    engine().tweens().color(&object(), greencol, redcol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void RangeRing::onTriggerEnter(Collider& other) {
    if (other.object().tag() != tag) return;
    green();
    if (Enemy == enemy::cpu) {
        PlayerController& p = thisobj->require<PlayerController>();
        p.canshoot = true;
        // The last enemy to enter is the target; nobody counts who is inside.
        thisobj->require<Shooter>().enemy = other.object().getComponent<EnemyController>();
        p.enmey = &other.transform();
        p.called = false;
        other.object().require<EnemyController>().runopposite = true;
    } else {
        EnemyController& e = thisobj->require<EnemyController>();
        e.canshoot = true;
        MatchController::_instance->Current_EnemyAttacking = &thisobj->transform();
    }
}

void RangeRing::onTriggerExit(Collider& other) {
    if (other.object().tag() != tag) return;
    red();
    if (Enemy == enemy::cpu) {
        PlayerController& p = thisobj->require<PlayerController>();
        p.canshoot = false;
        p.enmey = nullptr;
    } else {
        thisobj->require<EnemyController>().canshoot = false;
    }
}

void RangeRing::onDisable() {
    // Hiding the ring withdraws the permission; its colour stays as it was.
    SceneObject* owner = thisobj.get();
    if (!owner) return;
    if (Enemy == enemy::cpu) {
        if (PlayerController* p = owner->getComponent<PlayerController>()) {
            p->canshoot = false;
            p->enmey = nullptr;
        }
    } else if (EnemyController* e = owner->getComponent<EnemyController>()) {
        e->canshoot = false;
    }
}

void RangeRing::registerType(Registry& r) {
    TypeBuilder<RangeRing>(r, "rADARTRIGGER")
        .enumField("Enemy", &RangeRing::Enemy, {"player", "cpu"})
        .field("thisobj", &RangeRing::thisobj)
        .refName("radarimg", &RangeRing::radarimg)
        .op("green", &RangeRing::green)
        .op("red", &RangeRing::red);
}

}  // namespace rb
