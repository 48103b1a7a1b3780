#pragma once
// A floor, the manager object and the game's own player and enemy templates,
// for the melee and furniture tests. The player stands at the origin facing
// +z; enemies and furniture are placed around him before anything wakes.
#include <string>

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "game/enemies/Enemyotherattacls.h"
#include "game/enemies/Gizmoss.h"
#include "game/enemies/enemygizmoz.h"
#include "game/player/closeTrigger.h"
#include "tests/game/mini_level.h"

namespace rb::test {

class MeleeArena : public MiniLevel {
protected:
    // Starts building: floor, managers and the player from its template.
    void begin() {
        scene = &emptyScene("Level1");
        scene->suspendWake();
        SceneObject& floor = scene->createObject("Floor");
        floor.transform().setPosition(vec3(0, -0.5f, 0));
        floor.addComponent<BoxCollider>().size = vec3(40, 1, 40);
        buildManagers();
        playerObj = &place("templates/player.json", vec3(0.f, 0.05f, 0.f));
        player = playerObj->getComponent<Player>();
        player->joystick = stick;
        melee = playerObj->getComponent<OtherAttacks>();
        gizmos = playerObj->getComponent<playergizmos>();
        close = playerObj->getComponent<closeTrigger>();
        health = playerObj->getComponent<Health>();
        health->health = 1000;  // survives every hit a test deals
    }
    // Wakes everything, then stops the match controller's weapon errands so
    // enemies stay where a test put them.
    void finish() {
        scene->resumeWake();
        for (auto* root : std::vector<SceneObject*>(scene->roots())) scene->activateTree(*root);
        step();
        gm->cancelInvoke("gotoweapon");
    }

    SceneObject& place(const std::string& tmpl, vec3 at, float yaw = 0.f) {
        auto t = engine->content().loadTemplate(tmpl);
        return *engine->content().instantiate(*scene, *t, at, fromEuler(vec3(0, yaw, 0)));
    }
    // An enemy from its template, listed in the match controller, facing `yaw`.
    EnemyV2& enemyAt(vec3 at, float yaw = 180.f, int hp = 1000) {
        SceneObject& e = place("templates/enemy.json", at, yaw);
        e.setName("Enemy" + std::to_string(enemies.size() + 1));
        e.getComponent<Gizmoss>()->player = &playerObj->transform();
        e.getComponent<enemygizmoz>()->player = &playerObj->transform();
        e.getComponent<Enemyotherattacls>()->AsalPlayer = &playerObj->transform();
        e.getComponent<Health>()->health = hp;
        EnemyV2& ctrl = *e.getComponent<EnemyV2>();
        enemies.push_back(&ctrl);
        gm->enemies.push_back(&ctrl);
        return ctrl;
    }
    // Arms the player as a furniture take does (without its pulses).
    void arm(Player::weapon kind) {
        player->hasweapon = true;
        player->Weapon = kind;
        SceneObject* inHand = kind == Player::weapon::chair  ? player->chairInHand.get()
                              : kind == Player::weapon::lamp ? player->lampinHand.get()
                                                             : player->plantinhand.get();
        inHand->setActive(true);
        gizmos->radarimg->object().setActive(true);
    }
    void arm(EnemyV2& e, EnemyV2::weapon kind) {
        e.hasweapon = true;
        e.Weapon = kind;
        if (kind == EnemyV2::weapon::chair) e.chairinhand->setActive(true);
        if (kind == EnemyV2::weapon::lamp) e.lampinhand->setActive(true);
        if (kind == EnemyV2::weapon::plantpot) e.plantpotinhand->setActive(true);
        e.getComponent<enemygizmoz>()->radarimg->object().setActive(true);
    }
    // Removes an enemy as its death would: off the list, then destroyed.
    void kill(EnemyV2& e) {
        std::erase_if(gm->enemies, [&](const Ref<EnemyV2>& r) { return r.get() == &e; });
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

    int anims(const std::string& object, const std::string& trigger) const {
        return count({"\"kind\":\"anim\"", "\"object\":\"" + object + "\"", "\"trigger\":\"" + trigger + "\""});
    }
    int logs(const std::string& text) const { return count({"\"kind\":\"log\"", "\"text\":\"" + text + "\""}); }
    int hp(EnemyV2& e) const { return e.getComponent<Health>()->health; }
    bool errors() const { return logged("NullReferenceException") || logged("Exception in"); }

    closeTrigger* close = nullptr;
};

}  // namespace rb::test
