#include "game/enemies/Enemyotherattacls.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemygizmoz.h"
#include "game/player/Player.h"
#include "game/presentation/SoundManager.h"

namespace rb {

namespace {
// A bat swing whose impact has not come after this long (game seconds) is
// given up, so an enemy whose animation never calls back can swing again.
constexpr float kSwingGiveUp = 2.f;
}  // namespace

void Enemyotherattacls::start() {
    player = getComponent<EnemyV2>();
    playerGizmosSCript = getComponent<enemygizmoz>();
    playerscript = AsalPlayer->object().getComponent<Player>();
}

void Enemyotherattacls::update() {
    inrange = playerGizmosSCript->enemyinsight();
    if (!inrange) return;
    switch (player->Weapon) {
        case EnemyV2::weapon::bat: Battattack(); break;
        case EnemyV2::weapon::chair: chairattack(); break;
        case EnemyV2::weapon::lamp: LampAttack(); break;
        case EnemyV2::weapon::plantpot: PlantAttack(); break;
        default: break;
    }
}

void Enemyotherattacls::facePlayer() {
    transform().setRotation(lookRotation(AsalPlayer->position() - transform().position(), kWorldUp));
}

// Chair and lamp give up `Weapon` at the swing start, which keeps the
// per-frame check from starting them again while `hasweapon` is still true.
void Enemyotherattacls::chairattack() {
    EnemyV2& e = *player;
    if (e.playerstate == EnemyV2::State::chairattack) return;
    e.playerstate = EnemyV2::State::chairattack;
    e.Weapon = EnemyV2::weapon::nothing;
    log("chait attck called times");
    e.attacking = true;
    facePlayer();
    e.animator->setTrigger("cattack");
    facePlayer();
    playerscript->stunned = true;
    SoundManager::_instance->chairsfx();
}

void Enemyotherattacls::LampAttack() {
    EnemyV2& e = *player;
    if (e.playerstate == EnemyV2::State::LampAttack) return;
    e.attacking = true;
    e.Weapon = EnemyV2::weapon::nothing;
    facePlayer();
    e.playerstate = EnemyV2::State::LampAttack;
    e.animator->setTrigger("lattack");
    facePlayer();
    playerscript->stunned = true;
    SoundManager::_instance->chairsfx();
}

// The plant pot stays `plantpot` in hand; the state alone keeps it from restarting.
void Enemyotherattacls::PlantAttack() {
    EnemyV2& e = *player;
    if (e.playerstate == EnemyV2::State::plantAttack) return;
    e.attacking = true;
    facePlayer();
    e.playerstate = EnemyV2::State::plantAttack;
    e.animator->setTrigger("pattack");
    facePlayer();
    playerscript->stunned = true;
    SoundManager::_instance->chairsfx();
}

// The bat swing neither sets `attacking` nor changes `Weapon`, and the
// controller's animation selection moves `playerstate` off `Battattack` in
// the same frame, so the state guard alone would restart it every frame.
void Enemyotherattacls::Battattack() {
    EnemyV2& e = *player;
    if (e.playerstate == EnemyV2::State::Battattack || batSwingHeld()) return;
    facePlayer();
    e.playerstate = EnemyV2::State::Battattack;
    e.animator->setTrigger("wattack");
    facePlayer();
    playerscript->stunned = true;
    SoundManager::_instance->batsfx();
    swinging = true;
    swingStart = engine().time().time;
}

bool Enemyotherattacls::batSwingHeld() {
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

void Enemyotherattacls::brokchairEnemy() { breakFurniture(brokenchair, player->chairinhand, true); }
void Enemyotherattacls::brokelamp() { breakFurniture(brokenLamp, player->lampinhand, false); }
void Enemyotherattacls::brokePlant() { breakFurniture(BrokenPot, player->plantpotinhand, false); }

void Enemyotherattacls::breakFurniture(const TemplateRef& broken, Ref<SceneObject> inHand, bool chair) {
    EnemyV2& e = *player;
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
    if (!chair) e.Weapon = EnemyV2::weapon::nothing;  // the chair swing already did this
    e.animator->setTrigger("idle");
    if (chair) {
        playerscript->hitbychair();
    } else {
        playerscript->hitbylamp();
        SoundManager::_instance->chairsfx();
    }
}

void Enemyotherattacls::bathiteffect() {
    swinging = false;  // the swing has landed, whatever becomes of the hit
    player->animator->setTrigger("idle");
    if (AsalPlayer) playerscript->hitbybat();
    player->playerstate = EnemyV2::State::idle;
}

void Enemyotherattacls::reset() {
    swinging = false;
    player->playerstate = EnemyV2::State::idle;
}

void Enemyotherattacls::chairsfx() {}

}  // namespace rb
