#include "game/flow/Gamemanager.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/EnemyV2.h"
#include "game/flow/Eventmanager.h"
#include "game/player/Player.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/instance.h"
#include "game/world/Hover.h"

namespace rb {

Ref<Gamemanager> Gamemanager::_instance = instanceSlot<Gamemanager>("Gamemanager._instance");

void Gamemanager::awake() { _instance = this; }

void Gamemanager::start() {
    // A level without a player has no match to run: the missing reference
    // ends level begin here, before any subscription or seeking.
    Ref<Player> p = findObjectOfType<Player>();
    p.setFieldName("player");
    player = &p->object();
    engine().services().vibration->init();
    intiialtime = timetospawngun;

    Eventmanager& ev = *Eventmanager::_instance;
    ev.Gamefinish.subscribe(this, [this] { gameover = true; });
    ev.Gamestart.subscribe(this, [this] { invoke("startgunspawn", 1.f); });
    ev.player_rifledropped.subscribe(this, [this] { gotoweapon(); });

    invokeRepeating("gotoweapon", 1.f, 4.f);
}

SceneObject& Gamemanager::activateRandomSpotGun() {
    // The pick may land on a spot whose gun is still active; it just stays so.
    int index = engine().random().range(0, int(spotguns.size()));
    SceneObject& gun = *spotguns[size_t(index)];
    gun.setActive(true);
    return gun;
}

void Gamemanager::startgunspawn() {
    if (spotguns.empty()) return;
    activateRandomSpotGun();
    Eventmanager::_instance->onGunSpawn.raise();
    SoundManager::_instance->unlockedsfx();
    gotogun();
}

void Gamemanager::spawngun() {
    // Each call runs its own 5 s timer; it belongs to no object, so it ends
    // only with the scene. The controller may be gone by then.
    Ref<Gamemanager> self = this;
    engine().tweens().value(nullptr, 0.f, 1.f, 5.f, [](float) {}).onComplete([self] {
        if (!self) return;
        Gamemanager& gm = *self;
        if (gm.gameover || gm.spotguns.empty()) return;
        SceneObject& gun = gm.activateRandomSpotGun();
        Ref<Hover> hover = gun.getComponent<Hover>();
        hover.setFieldName("Hover");
        hover->occupiedbyenemy = false;
        gm.timetospawngun = gm.intiialtime;
        SoundManager::_instance->unlockedsfx();
        Eventmanager::_instance->onGunSpawn.raise();
        gm.gotogun();
    });
}

void Gamemanager::gotoweapon() {
    if (enemies.empty()) return;
    // The lookups read this controller's arrays, so any enemy can answer.
    EnemyV2& asker = *enemies.front();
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

void Gamemanager::gotogun() { sendTo(false); }
void Gamemanager::GotoAssetWeapon() { sendTo(true); }

void Gamemanager::sendTo(bool furniture) {
    if (enemies.size() >= 2) enemy = enemies[size_t(engine().random().range(0, int(enemies.size())))];
    else if (enemies.size() == 1) enemy = enemies.front();
    // With no enemy left the last choice stands; a destroyed one gets no order.
    EnemyV2* e = enemy.get();
    if (!e) return;
    if (e->hasweapon || e->canshoot) return;
    SceneObject* target = furniture ? e->findassetweopons() : e->findgun();
    if (!target) return;
    e->runopposite = false;
    e->navMesh->setDestination(target->transform().position());
}

void Gamemanager::registerType(Registry& r) {
    TypeBuilder<Gamemanager>(r, "Gamemanager")
        .field("Gunsinscene", &Gamemanager::Gunsinscene)
        .field("GameOver", &Gamemanager::GameOver)
        .field("keymoveingpoint", &Gamemanager::keymoveingpoint)
        .field("target_indicator", &Gamemanager::target_indicator)
        .field("enemies", &Gamemanager::enemies)
        .field("Current_EnemyAttacking", &Gamemanager::Current_EnemyAttacking)
        .field("timetospawngun", &Gamemanager::timetospawngun)
        .field("spotguns", &Gamemanager::spotguns)
        .field("AssetWeapons", &Gamemanager::AssetWeapons)
        .op("startgunspawn", &Gamemanager::startgunspawn)
        .op("spawngun", &Gamemanager::spawngun)
        .op("gotoweapon", &Gamemanager::gotoweapon)
        .op("gotogun", &Gamemanager::gotogun)
        .op("GotoAssetWeapon", &Gamemanager::GotoAssetWeapon)
        .refName("player", &Gamemanager::player)
        .refName("enemy", &Gamemanager::enemy);
}

}  // namespace rb
