#include "game/player/player_melee.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/player/player_melee_range.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/sound_manager.h"

namespace rb {

namespace {
EnemyController& controllerOf(Transform& t) { return t.object().require<EnemyController>(); }

vec3 unitOrZero(vec3 d) {
    float len = glm::length(d);
    return len > 1e-5f ? d / len : vec3(0.f);
}
}  // namespace

void PlayerMelee::start() {
    player = getComponent<PlayerController>();
    playerGizmosSCript = getComponent<PlayerMeleeRange>();
    close = getComponent<ClosestEnemyTracker>();
    finclosestenemy();
    invokeRepeating("finclosestenemy", 0.3f, 0.3f);
}

void PlayerMelee::finclosestenemy() { enemy = close->Findclosestenemy(); }

void PlayerMelee::update() {
    inrange = playerGizmosSCript->enemyinsight();
    if (!inrange) return;
    // Neither hasweapon nor stunned matters: a stunned player still swings.
    switch (player->Weapon) {
        case PlayerController::weapon::bat: Battattack(); break;
        case PlayerController::weapon::chair: chairattack(); break;
        case PlayerController::weapon::lamp: LampAttack(); break;
        case PlayerController::weapon::plantpot: PlantAttack(); break;
        default: break;
    }
}

void PlayerMelee::Battattack() { swing(PlayerController::State::bat_attack, "wattack", false); }
void PlayerMelee::chairattack() { swing(PlayerController::State::chairattack, "cattack", true); }
void PlayerMelee::LampAttack() { swing(PlayerController::State::LampAttack, "lattack", false); }
void PlayerMelee::PlantAttack() { swing(PlayerController::State::PLantattack, "pattack", false); }

void PlayerMelee::faceAlong(vec3 d) { player->transform().setRotation(lookRotation(d, kWorldUp)); }

void PlayerMelee::swing(PlayerController::State state, const char* trigger, bool chair) {
    if (player->playerstate == state) return;  // one swing at a time
    if (chair) log("playe chair attack called times");
    if (!chair) player->attacking = true;
    const vec3 d = enemy->position() - player->transform().position();
    faceAlong(d);
    if (chair) player->attacking = true;
    player->playerstate = state;
    player->animator->setTrigger(trigger);
    enemy = close->Findclosestenemy();
    faceAlong(d);
}

void PlayerMelee::bathiteffect() {
    player->animator->setTrigger("idle");
    if (Transform* target = enemy.get()) controllerOf(*target).hitbybat();
    player->attacking = false;
    player->playerstate = PlayerController::State::idle;
}

void PlayerMelee::brokchair() { breakFurniture(brokenchair, player->chairInHand, true); }
void PlayerMelee::brokelamp() { breakFurniture(brokenLamp, player->lampinHand, false); }
// The plant pot lands like a lamp.
void PlayerMelee::brokePlant() { breakFurniture(BrokenPot, player->plantinhand, false); }

void PlayerMelee::breakFurniture(const TemplateRef& broken, Ref<SceneObject> inHand, bool chair) {
    playerGizmosSCript->radarimg->object().setActive(false);
    Transform& self = player->transform();
    // A target destroyed since the swing began: the object still breaks,
    // towards where the player swung, and nobody is hurt.
    Transform* target = enemy.get();
    const vec3 d = target ? target->position() - self.position() : self.forward();
    if (target) target->setRotation(lookRotation(-d, kWorldUp));
    const vec3 u = unitOrZero(d);
    // The chair's hand point serves all three objects.
    smoke->transform().setPosition(player->chairInHand->transform().position() + 2.f * u + vec3(0.f, -1.f, 0.f));
    smoke->play();
    spawn(*broken, self.position() + u, self.rotation());
    inHand->setActive(false);
    player->hasweapon = false;
    player->attacking = false;
    player->Weapon = PlayerController::weapon::none;
    player->animator->setTrigger("idle");  // playerstate stays: the next frame asks for its own
    if (target) {
        EnemyController& e = controllerOf(*target);
        if (chair) e.hitbychair();
        else e.hitbylamp();
    }
    SoundManager::_instance->chairsfx();
    CameraEffects::_instance->ZOOM();
}

void PlayerMelee::reset() { player->playerstate = PlayerController::State::idle; }

void PlayerMelee::chairsfx() {}

void PlayerMelee::registerType(Registry& r) {
    TypeBuilder<PlayerMelee>(r, "OtherAttacks")
        .field("inrange", &PlayerMelee::inrange)
        .field("rotationoffset", &PlayerMelee::rotationoffset)
        .field("smoke", &PlayerMelee::smoke)
        .field("brokenchair", &PlayerMelee::brokenchair)
        .field("brokenLamp", &PlayerMelee::brokenLamp)
        .field("BrokenPot", &PlayerMelee::BrokenPot)
        .refName("player", &PlayerMelee::player)
        .refName("enemy", &PlayerMelee::enemy)
        .refName("playerGizmosSCript", &PlayerMelee::playerGizmosSCript)
        .refName("close", &PlayerMelee::close)
        .op("finclosestenemy", &PlayerMelee::finclosestenemy)
        .op("bathiteffect", &PlayerMelee::bathiteffect)
        .op("brokchair", &PlayerMelee::brokchair)
        .op("brokelamp", &PlayerMelee::brokelamp)
        .op("brokePlant", &PlayerMelee::brokePlant)
        .op("reset", &PlayerMelee::reset)
        .op("chairsfx", &PlayerMelee::chairsfx);
}

}  // namespace rb
