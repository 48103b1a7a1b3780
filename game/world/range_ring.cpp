#include "game/world/range_ring.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/weapons/shooter.h"
#include "game/shared/tags.h"

namespace rb {

void RangeRing::start() {
    opponentTag = opponent == Opponent::Player ? std::string(tags::player) : std::string(tags::enemy);
    greenColor = Color(0.f, 1.f, 0.f, 0.85f);
    redColor = Color(1.f, 0.f, 0.f, 0.85f);
    SceneObject* ring = object().parent();
    ringSprite = ring ? ring->getComponent<SpriteRenderer>() : nullptr;
}

// Both tweens start from the full opposite colour, whatever the ring shows.
void RangeRing::turnGreen() {
    engine().tweens().color(&object(), redColor, greenColor, 0.11f, [this](Color c) { ringSprite->color = c; });
}

void RangeRing::turnRed() {
    engine().tweens().color(&object(), greenColor, redColor, 0.11f, [this](Color c) { ringSprite->color = c; });
}

void RangeRing::onTriggerEnter(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnGreen();
    if (opponent == Opponent::Cpu) {
        PlayerController& p = ownerObject->require<PlayerController>();
        p.canShoot = true;
        // The last enemy to enter is the target; nobody counts who is inside.
        ownerObject->require<Shooter>().enemy = other.object().getComponent<EnemyBody>();
        p.aimTarget = &other.transform();
        p.called = false;
        other.object().require<EnemyBody>().fleeing = true;
    } else {
        EnemyBody& e = ownerObject->require<EnemyBody>();
        e.canShoot = true;
        MatchController::instance->attackingEnemy = &ownerObject->transform();
    }
}

void RangeRing::onTriggerExit(Collider& other) {
    if (other.object().tag() != opponentTag) return;
    turnRed();
    if (opponent == Opponent::Cpu) {
        PlayerController& p = ownerObject->require<PlayerController>();
        p.canShoot = false;
        p.aimTarget = nullptr;
    } else {
        ownerObject->require<EnemyBody>().canShoot = false;
    }
}

void RangeRing::onDisable() {
    // Hiding the ring withdraws the permission; its colour stays as it was.
    SceneObject* owner = ownerObject.get();
    if (!owner) return;
    if (opponent == Opponent::Cpu) {
        if (PlayerController* p = owner->getComponent<PlayerController>()) {
            p->canShoot = false;
            p->aimTarget = nullptr;
        }
    } else if (EnemyBody* e = owner->getComponent<EnemyBody>()) {
        e->canShoot = false;
    }
}

void RangeRing::registerType(Registry& r) {
    TypeBuilder<RangeRing>(r, "rADARTRIGGER")
        .enumField("Enemy", &RangeRing::opponent, {"player", "cpu"})
        .field("thisobj", &RangeRing::ownerObject)
        .refName("radarimg", &RangeRing::ringSprite)
        .op("green", &RangeRing::turnGreen)
        .op("red", &RangeRing::turnRed);
}

}  // namespace rb
