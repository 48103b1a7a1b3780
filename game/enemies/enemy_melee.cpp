#include "game/enemies/enemy_melee.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_melee_range.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/player/player_controller.h"
#include "game/presentation/sound_manager.h"

namespace rb {

namespace {
// A bat swing whose impact has not come after this long (game seconds) is
// given up, so an enemy whose animation never calls back can swing again.
constexpr float kSwingGiveUp = 2.f;
}  // namespace

void EnemyMelee::start() {
    player = getComponent<EnemyController>();
    playerGizmosSCript = getComponent<EnemyMeleeRange>();
    playerscript = AsalPlayer->object().getComponent<PlayerController>();
}

void EnemyMelee::update() {
    inrange = playerGizmosSCript->enemyinsight();
    if (!inrange) return;
    switch (player->Weapon) {
        case EnemyController::weapon::bat: Battattack(); break;
        case EnemyController::weapon::chair: chairattack(); break;
        case EnemyController::weapon::lamp: LampAttack(); break;
        case EnemyController::weapon::plantpot: PlantAttack(); break;
        default: break;
    }
}

void EnemyMelee::facePlayer() {
    transform().setRotation(lookRotation(AsalPlayer->position() - transform().position(), kWorldUp));
}

// Chair and lamp give up `Weapon` at the swing start, which keeps the
// per-frame check from starting them again while `hasweapon` is still true.
void EnemyMelee::chairattack() {
    EnemyController& e = *player;
    if (e.playerstate == EnemyController::State::chairattack) return;
    e.playerstate = EnemyController::State::chairattack;
    e.Weapon = EnemyController::weapon::nothing;
    log("chait attck called times");
    e.attacking = true;
    facePlayer();
    e.animator->setTrigger("cattack");
    facePlayer();
    playerscript->stunned = true;
    SoundManager::_instance->chairsfx();
}

void EnemyMelee::LampAttack() {
    EnemyController& e = *player;
    if (e.playerstate == EnemyController::State::LampAttack) return;
    e.attacking = true;
    e.Weapon = EnemyController::weapon::nothing;
    facePlayer();
    e.playerstate = EnemyController::State::LampAttack;
    e.animator->setTrigger("lattack");
    facePlayer();
    playerscript->stunned = true;
    SoundManager::_instance->chairsfx();
}

// The plant pot stays `plantpot` in hand; the state alone keeps it from restarting.
void EnemyMelee::PlantAttack() {
    EnemyController& e = *player;
    if (e.playerstate == EnemyController::State::plantAttack) return;
    e.attacking = true;
    facePlayer();
    e.playerstate = EnemyController::State::plantAttack;
    e.animator->setTrigger("pattack");
    facePlayer();
    playerscript->stunned = true;
    SoundManager::_instance->chairsfx();
}

// The bat swing neither sets `attacking` nor changes `Weapon`, and the
// controller's animation selection moves `playerstate` off `Battattack` in
// the same frame, so the state guard alone would restart it every frame.
void EnemyMelee::Battattack() {
    EnemyController& e = *player;
    if (e.playerstate == EnemyController::State::Battattack || batSwingHeld()) return;
    facePlayer();
    e.playerstate = EnemyController::State::Battattack;
    e.animator->setTrigger("wattack");
    facePlayer();
    playerscript->stunned = true;
    SoundManager::_instance->batsfx();
    swinging = true;
    swingStart = engine().time().time;
}

bool EnemyMelee::batSwingHeld() {
    if (swinging) {
        if (engine().time().time - swingStart < kSwingGiveUp) return true;
        swinging = false;
    }
    // While the animator still holds the last swing, a new trigger would wait
    // behind the controller's own idle or run request and never play.
    const Animator* a = player->animator.get();
    const AnimState* s = a ? a->state() : nullptr;
    return s && s->hold > 0.f && a->stateTime() < s->hold;
}

void EnemyMelee::brokchairEnemy() { breakFurniture(brokenchair, player->chairinhand, true); }
void EnemyMelee::brokelamp() { breakFurniture(brokenLamp, player->lampinhand, false); }
void EnemyMelee::brokePlant() { breakFurniture(BrokenPot, player->plantpotinhand, false); }

void EnemyMelee::breakFurniture(const TemplateRef& broken, Ref<SceneObject> inHand, bool chair) {
    EnemyController& e = *player;
    playerGizmosSCript->radarimg->object().setActive(false);
    // A player who is gone ends the break here, with a logged error.
    const vec3 v = AsalPlayer->position() - transform().position();
    AsalPlayer->setRotation(lookRotation(-v, kWorldUp));
    const float len = glm::length(v);
    const vec3 u = len > 1e-5f ? v / len : vec3(0.f);
    // The chair's hand point serves all three objects.
    smoke->transform().setPosition(e.chairinhand->transform().position() + 2.f * u + vec3(0.f, -1.f, 0.f));
    smoke->play();
    spawn(*broken, transform().position() + u, transform().rotation());
    inHand->setActive(false);
    e.hasweapon = false;
    e.attacking = false;
    if (!chair) e.Weapon = EnemyController::weapon::nothing;  // the chair swing already did this
    e.animator->setTrigger("idle");
    if (chair) {
        playerscript->hitbychair();
    } else {
        playerscript->hitbylamp();
        SoundManager::_instance->chairsfx();
    }
}

void EnemyMelee::bathiteffect() {
    swinging = false;  // the swing has landed, whatever becomes of the hit
    player->animator->setTrigger("idle");
    if (AsalPlayer) playerscript->hitbybat();
    player->playerstate = EnemyController::State::idle;
}

void EnemyMelee::reset() {
    swinging = false;
    player->playerstate = EnemyController::State::idle;
}

void EnemyMelee::chairsfx() {}

void EnemyMelee::registerType(Registry& r) {
    TypeBuilder<EnemyMelee>(r, "Enemyotherattacls")
        .field("AsalPlayer", &EnemyMelee::AsalPlayer)
        .field("inrange", &EnemyMelee::inrange)
        .field("rotationoffset", &EnemyMelee::rotationoffset)
        .field("smoke", &EnemyMelee::smoke)
        .field("brokenchair", &EnemyMelee::brokenchair)
        .field("brokenLamp", &EnemyMelee::brokenLamp)
        .field("BrokenPot", &EnemyMelee::BrokenPot)
        .refName("player", &EnemyMelee::player)
        .refName("playerscript", &EnemyMelee::playerscript)
        .refName("playerGizmosSCript", &EnemyMelee::playerGizmosSCript)
        .refName("close", &EnemyMelee::close)
        .op("brokchairEnemy", &EnemyMelee::brokchairEnemy)
        .op("brokelamp", &EnemyMelee::brokelamp)
        .op("brokePlant", &EnemyMelee::brokePlant)
        .op("bathiteffect", &EnemyMelee::bathiteffect)
        .op("reset", &EnemyMelee::reset)
        .op("chairsfx", &EnemyMelee::chairsfx);
}

}  // namespace rb
