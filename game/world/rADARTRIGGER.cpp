/*
 * Watches a trigger volume for one kind of opponent and gives its owner leave to shoot while that
 * opponent is in range. start() turns the Enemy setting into the tag to look for and finds the
 * ring sprite, so it has to run before the trigger callbacks. Entering turns the ring green and
 * sets canshoot, leaving turns it red and clears it, and disabling clears it without touching the
 * colour.
 */
#include "game/world/rADARTRIGGER.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/EnemyV2.h"
#include "game/flow/Gamemanager.h"
#include "game/player/Player.h"
#include "game/player/Shooting.h"
#include "game/shared/need.h"
#include "game/shared/tags.h"

namespace rb {

void rADARTRIGGER::start() {
    // Enemy names the one being watched, so the owner is the other side: with enemy::player the
    // owner is an EnemyV2, otherwise a Player.
    tag = Enemy == enemy::player ? std::string(tags::player) : std::string(tags::enemy);
    greencol = Color(0.f, 1.f, 0.f, 0.85f);
    redcol = Color(1.f, 0.f, 0.f, 0.85f);
    SceneObject* ring = object().parent();
    // The sprite is looked up on the parent, and stays null when there is no parent or it has no
    // SpriteRenderer.
    radarimg = ring ? ring->getComponent<SpriteRenderer>() : nullptr;
}

// Both tweens start from the full opposite colour, whatever the ring shows.
void rADARTRIGGER::green() {
    // The callback writes through radarimg on each tween step, so a sprite must have been found by
    // then.
    engine().tweens().color(&object(), redcol, greencol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void rADARTRIGGER::red() {
    engine().tweens().color(&object(), greencol, redcol, 0.11f, [this](Color c) { radarimg->color = c; });
}

void rADARTRIGGER::onTriggerEnter(Collider& other) {
    if (other.object().tag() != tag) return;
    green();
    if (Enemy == enemy::cpu) {
        Player& p = need(thisobj->getComponent<Player>(), "Player");
        p.canshoot = true;
        // The last enemy to enter is the target; nobody counts who is inside.
        need(thisobj->getComponent<Shooting>(), "Shooting").enemy = other.object().getComponent<EnemyV2>();
        // Points at the entered object's transform, so the player can follow it as it moves; red
        // exit and disabling set it back to null.
        p.enmey = &other.transform();
        p.called = false;
        // This flag is set on the enemy that walked in, not on the ring's owner.
        need(other.object().getComponent<EnemyV2>(), "EnemyV2").runopposite = true;
    } else {
        EnemyV2& e = need(thisobj->getComponent<EnemyV2>(), "EnemyV2");
        e.canshoot = true;
        // Records the owner as the current attacker, replacing whichever enemy was recorded
        // before.
        Gamemanager::_instance->Current_EnemyAttacking = &thisobj->transform();
    }
}

void rADARTRIGGER::onTriggerExit(Collider& other) {
    if (other.object().tag() != tag) return;
    red();
    if (Enemy == enemy::cpu) {
        Player& p = need(thisobj->getComponent<Player>(), "Player");
        // One matching exit is enough to withdraw both the permission and the target.
        p.canshoot = false;
        p.enmey = nullptr;
    } else {
        need(thisobj->getComponent<EnemyV2>(), "EnemyV2").canshoot = false;
    }
}

void rADARTRIGGER::onDisable() {
    // Hiding the ring withdraws the permission; its colour stays as it was.
    SceneObject* owner = thisobj.get();
    // The owner may already be gone when the ring is disabled, so this path tests for null where
    // enter and exit insist on the component.
    if (!owner) return;
    if (Enemy == enemy::cpu) {
        if (Player* p = owner->getComponent<Player>()) {
            p->canshoot = false;
            p->enmey = nullptr;
        }
    } else if (EnemyV2* e = owner->getComponent<EnemyV2>()) {
        e->canshoot = false;
    }
}

}  // namespace rb
