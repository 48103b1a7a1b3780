#pragma once
// A floor, the manager object and the game's own player and enemy templates,
// for the melee and furniture tests. The player stands at the origin facing
// +z; enemies and furniture are placed around him before anything wakes.
#include <string>

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_sight.h"
#include "game/player/closest_enemy_tracker.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

class MeleeArena : public LevelFixture {
protected:
    // Starts building: floor, managers and the player.
    void begin() {
        startScene("Level1");
        buildFloor(40.f);
        buildManagers();
        buildPlayer(vec3(0.f, 0.05f, 0.f));
        close = playerObj->getComponent<ClosestEnemyTracker>();
        health->hitPoints = 1000;  // survives every hit a test deals
    }
    // Wakes everything, then stops the match controller's weapon errands so
    // enemies stay where a test put them.
    // The match is under way (nothing hostile happens before the first push).
    void finish() {
        wake();
        step();
        startMatch();
        gm->cancelInvoke("gotoweapon");
        gm->cancelInvoke("startgunspawn");
    }

    // An enemy from its template, listed in the match controller, facing `yaw`.
    EnemyBody& enemyAt(vec3 at, float yaw = 180.f, int hp = 1000) {
        EnemyBody& ctrl = addEnemy(at, yaw);
        ctrl.getComponent<EnemyMelee>()->playerTransform = &playerObj->transform();
        ctrl.getComponent<Health>()->hitPoints = hp;
        return ctrl;
    }
    // Arms the player as a furniture take does (without its pulses).
    void arm(PlayerController::Weapon kind) {
        player->hasWeapon = true;
        player->heldWeapon = kind;
        SceneObject* inHand = kind == PlayerController::Weapon::Chair  ? player->chairInHand.get()
                              : kind == PlayerController::Weapon::Lamp ? player->lampInHand.get()
                                                                       : player->plantInHand.get();
        inHand->setActive(true);
        gizmos->rangeImage->object().setActive(true);
    }
    void arm(EnemyBody& e, EnemyBody::Weapon kind) {
        e.hasWeapon = true;
        e.heldWeapon = kind;
        if (kind == EnemyBody::Weapon::Chair) e.chairInHand->setActive(true);
        if (kind == EnemyBody::Weapon::Lamp) e.lampInHand->setActive(true);
        if (kind == EnemyBody::Weapon::PlantPot) e.plantPotInHand->setActive(true);
        e.getComponent<EnemyMeleeRange>()->rangeImage->object().setActive(true);
    }
    // Removes an enemy as its death would: off the list, then destroyed.
    void kill(EnemyBody& e) {
        std::erase_if(gm->enemies, [&](const Ref<Character>& r) { return r.get() == &e; });
        scene->destroy(e.object());
    }

    // Steps until an object of that name appears (at most 2 s). `hand` is
    // where the hand point stood when it appeared: the figure moves the hand
    // after the animation step, so that is its place of the frame before.
    SceneObject* stepUntilSpawned(const std::string& name, SceneObject& handPoint, vec3& hand) {
        for (int i = 0; i < 120; ++i) {
            hand = handPoint.transform().position();
            step();
            if (SceneObject* o = scene->findByName(name)) return o;
        }
        return nullptr;
    }

    int logs(const std::string& text) const { return count({"\"kind\":\"log\"", "\"text\":\"" + text + "\""}); }
    int hp(EnemyBody& e) const { return e.getComponent<Health>()->hitPoints; }

    ClosestEnemyTracker* close = nullptr;
};

}  // namespace rb::test
