/*
 * Turns the held melee weapon into a swing while an enemy is in range, and lands the result later.
 * Each frame update refreshes inrange and picks a swing by weapon; swing marks the player as
 * attacking and fires the animation trigger, but hurts nobody. The damage comes through separate
 * calls, bathiteffect for the bat and breakFurniture for the chair, lamp and pot, and both clear
 * attacking. They share the target in enemy, which a repeating search keeps fresh.
 */
#include "game/player/OtherAttacks.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/EnemyV2.h"
#include "game/player/closeTrigger.h"
#include "game/player/playergizmos.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/need.h"

namespace rb {

namespace {
EnemyV2& controllerOf(Transform& t) { return need(t.object().getComponent<EnemyV2>(), "EnemyV2"); }

// Dividing by a length near zero would give NaN or huge values, so a player standing on the target
// gets a zero offset instead.
vec3 unitOrZero(vec3 d) {
    float len = glm::length(d);
    return len > 1e-5f ? d / len : vec3(0.f);
}
}  // namespace

void OtherAttacks::start() {
    player = getComponent<Player>();
    playerGizmosSCript = getComponent<playergizmos>();
    close = getComponent<closeTrigger>();
    // Searched once directly, so that enemy does not wait for the first repeat.
    finclosestenemy();
    invokeRepeating("finclosestenemy", 0.3f, 0.3f);
}

void OtherAttacks::finclosestenemy() { enemy = close->Findclosestenemy(); }

void OtherAttacks::update() {
    inrange = playerGizmosSCript->enemyinsight();
    if (!inrange) return;
    // Neither hasweapon nor stunned matters: a stunned player still swings.
    switch (player->Weapon) {
        case Player::weapon::bat: Battattack(); break;
        case Player::weapon::chair: chairattack(); break;
        case Player::weapon::lamp: LampAttack(); break;
        case Player::weapon::plantpot: PlantAttack(); break;
        default: break;
    }
}

void OtherAttacks::Battattack() { swing(Player::State::bat_attack, "wattack", false); }
void OtherAttacks::chairattack() { swing(Player::State::chairattack, "cattack", true); }
void OtherAttacks::LampAttack() { swing(Player::State::LampAttack, "lattack", false); }
void OtherAttacks::PlantAttack() { swing(Player::State::PLantattack, "pattack", false); }

void OtherAttacks::faceAlong(vec3 d) { player->transform().setRotation(lookRotation(d, kWorldUp)); }

void OtherAttacks::swing(Player::State state, const char* trigger, bool chair) {
    // update comes here each frame while an enemy is in range; without this test the trigger would
    // be set again each time.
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

void OtherAttacks::bathiteffect() {
    player->animator->setTrigger("idle");
    // The target may have been destroyed since the swing began; then nobody is hit, but the lines
    // below still end the swing so the player can strike again.
    if (Transform* target = enemy.get()) controllerOf(*target).hitbybat();
    player->attacking = false;
    player->playerstate = Player::State::idle;
}

void OtherAttacks::brokchair() { breakFurniture(brokenchair, player->chairInHand, true); }
void OtherAttacks::brokelamp() { breakFurniture(brokenLamp, player->lampinHand, false); }
// The plant pot lands like a lamp.
void OtherAttacks::brokePlant() { breakFurniture(BrokenPot, player->plantinhand, false); }

void OtherAttacks::breakFurniture(const TemplateRef& broken, Ref<SceneObject> inHand, bool chair) {
    playerGizmosSCript->radarimg->object().setActive(false);
    Transform& self = player->transform();
    // A target destroyed since the swing began: the object still breaks,
    // towards where the player swung, and nobody is hurt.
    Transform* target = enemy.get();
    const vec3 d = target ? target->position() - self.position() : self.forward();
    if (target) target->setRotation(lookRotation(-d, kWorldUp));
    // For d = (3, 0, 4) the length is 5 and u is (0.6, 0, 0.8): the smoke goes to the hand point
    // plus (1.2, -1, 1.6), the broken object one unit from the player.
    const vec3 u = unitOrZero(d);
    // The chair's hand point serves all three objects.
    smoke->transform().setPosition(player->chairInHand->transform().position() + 2.f * u + vec3(0.f, -1.f, 0.f));
    smoke->play();
    spawn(*broken, self.position() + u, self.rotation());
    inHand->setActive(false);
    player->hasweapon = false;
    player->attacking = false;
    player->Weapon = Player::weapon::none;
    player->animator->setTrigger("idle");  // playerstate stays: the next frame asks for its own
    if (target) {
        EnemyV2& e = controllerOf(*target);
        if (chair) e.hitbychair();
        else e.hitbylamp();
    }
    SoundManager::_instance->chairsfx();
    CameraShake::_instance->ZOOM();
}

// No trigger fires here; it only lets swing accept the same state again.
void OtherAttacks::reset() { player->playerstate = Player::State::idle; }

void OtherAttacks::chairsfx() {}

}  // namespace rb
