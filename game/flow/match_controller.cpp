#include "game/flow/match_controller.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/event_hub.h"
#include "game/player/player_controller.h"
#include "game/presentation/sound_manager.h"
#include "game/shared/instance.h"
#include "game/world/pickup_trigger.h"

namespace rb {

Ref<MatchController> MatchController::_instance = instanceSlot<MatchController>("Gamemanager._instance");

void MatchController::awake() { _instance = this; }

void MatchController::start() {
    // A level without a player has no match to run: the missing reference
    // ends level begin here, before any subscription or seeking.
    player = &require(findObjectOfType<PlayerController>(), "player").object();
    engine().services().vibration->init();
    intiialtime = timetospawngun;

    EventHub& ev = *EventHub::_instance;
    ev.Gamefinish.subscribe(this, [this] { gameover = true; });
    ev.Gamestart.subscribe(this, [this] { invoke("startgunspawn", 1.f); });
    ev.player_rifledropped.subscribe(this, [this] { gotoweapon(); });

    invokeRepeating("gotoweapon", 1.f, 4.f);
}

SceneObject& MatchController::activateRandomSpotGun() {
    // The pick may land on a spot whose gun is still active; it just stays so.
    int index = engine().random().range(0, int(spotguns.size()));
    SceneObject& gun = *spotguns[size_t(index)];
    gun.setActive(true);
    return gun;
}

void MatchController::startgunspawn() {
    if (spotguns.empty()) return;
    activateRandomSpotGun();
    EventHub::_instance->onGunSpawn.raise();
    SoundManager::_instance->unlockedsfx();
    gotogun();
}

void MatchController::spawngun() {
    // Each call runs its own 5 s timer; it belongs to no object, so it ends
    // only with the scene. The controller may be gone by then.
    Ref<MatchController> self = this;
    engine().tweens().value(nullptr, 0.f, 1.f, 5.f, [](float) {}).onComplete([self] {
        if (!self) return;
        MatchController& gm = *self;
        if (gm.gameover || gm.spotguns.empty()) return;
        SceneObject& gun = gm.activateRandomSpotGun();
        gun.require<PickupTrigger>().occupiedbyenemy = false;
        gm.timetospawngun = gm.intiialtime;
        SoundManager::_instance->unlockedsfx();
        EventHub::_instance->onGunSpawn.raise();
        gm.gotogun();
    });
}

void MatchController::gotoweapon() {
    if (enemies.empty()) return;
    // The lookups read this controller's arrays, so any enemy can answer.
    EnemyController& asker = *enemies.front();
    if (asker.findgun()) {
        gotogun();
        log("findgun called");
        return;
    }
    if (asker.findassetweopons()) {
        GotoAssetWeapon();
        log("Asset wepon called");
    }
}

void MatchController::gotogun() { sendTo(false); }
void MatchController::GotoAssetWeapon() { sendTo(true); }

void MatchController::sendTo(bool furniture) {
    if (enemies.size() >= 2) enemy = enemies[size_t(engine().random().range(0, int(enemies.size())))];
    else if (enemies.size() == 1) enemy = enemies.front();
    // With no enemy left the last choice stands; a destroyed one gets no order.
    EnemyController* e = enemy.get();
    if (!e) return;
    if (e->hasweapon || e->canshoot) return;
    SceneObject* target = furniture ? e->findassetweopons() : e->findgun();
    if (!target) return;
    e->runopposite = false;
    e->navMesh->setDestination(target->transform().position());
}

void MatchController::registerType(Registry& r) {
    TypeBuilder<MatchController>(r, "Gamemanager")
        .field("Gunsinscene", &MatchController::Gunsinscene)
        .field("GameOver", &MatchController::GameOver)
        .field("keymoveingpoint", &MatchController::keymoveingpoint)
        .field("target_indicator", &MatchController::target_indicator)
        .field("enemies", &MatchController::enemies)
        .field("Current_EnemyAttacking", &MatchController::Current_EnemyAttacking)
        .field("timetospawngun", &MatchController::timetospawngun)
        .field("spotguns", &MatchController::spotguns)
        .field("AssetWeapons", &MatchController::AssetWeapons)
        .op("startgunspawn", &MatchController::startgunspawn)
        .op("spawngun", &MatchController::spawngun)
        .op("gotoweapon", &MatchController::gotoweapon)
        .op("gotogun", &MatchController::gotogun)
        .op("GotoAssetWeapon", &MatchController::GotoAssetWeapon)
        .refName("player", &MatchController::player)
        .refName("enemy", &MatchController::enemy);
}

}  // namespace rb
