#include "game/flow/match_controller.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/flow/event_hub.h"
#include "game/shared/instance.h"
#include "game/shared/sound_cues.h"
#include "game/weapons/pickup_trigger.h"

namespace rb {

Ref<MatchController> MatchController::instance = instanceSlot<MatchController>("Gamemanager._instance");

void MatchController::awake() {
    instance = this;
    // Published before any component starts, so that an enemy written before
    // this object in the level file finds the player in its set-up. Level
    // begin looks again (and stops there without a player).
    if (Character* p = findPlayer(*this)) player = &p->object();
    // The guns enemies fetch are the spot guns unless the level lists others.
    if (gunsInScene.empty()) gunsInScene = spotGuns;
}

void MatchController::start() {
    // A level without a player has no match to run: the missing reference
    // ends level begin here, before any subscription or seeking.
    player = &require(findPlayer(*this), "player").object();
    engine().services().vibration->init();
    m_initialTimeToSpawnGun = timeToSpawnGun;

    EventHub& ev = *EventHub::instance;
    ev.gameFinished.subscribe(this, [this] { m_won = true; });
    // The level starts with the player's first push, not when it loads: an
    // untouched player is not hunted under the tutorial hand. The weapon
    // seeking counts its 1 s and 4 s from that push.
    ev.gameStarted.subscribe(this, [this] {
        m_started = true;
        invoke("startgunspawn", 1.f);
        invokeRepeating("gotoweapon", 1.f, 4.f);
    });
    ev.playerDroppedRifle.subscribe(this, [this] { sendEnemyToWeapon(); });
}

SceneObject& MatchController::activateRandomSpotGun() {
    // The pick may land on a spot whose gun is still active; it just stays so.
    int index = engine().random().range(0, int(spotGuns.size()));
    SceneObject& gun = *spotGuns[size_t(index)];
    gun.setActive(true);
    return gun;
}

void MatchController::spawnFirstGun() {
    if (spotGuns.empty()) return;
    activateRandomSpotGun();
    EventHub::instance->gunSpawned.raise();
    SoundCues::instance->play(SoundCue::Unlocked);
    sendEnemyToGun();
}

void MatchController::spawnGun() {
    // Each call runs its own 5 s timer; it belongs to no object, so it ends
    // only with the scene. The controller may be gone by then.
    Ref<MatchController> self = this;
    engine().tweens().value(nullptr, 0.f, 1.f, 5.f, [](float) {}).onComplete([self] {
        if (!self) return;
        MatchController& gm = *self;
        if (gm.m_won || gm.spotGuns.empty()) return;
        SceneObject& gun = gm.activateRandomSpotGun();
        gun.require<PickupTrigger>().occupiedByEnemy = false;
        gm.timeToSpawnGun = gm.m_initialTimeToSpawnGun;
        SoundCues::instance->play(SoundCue::Unlocked);
        EventHub::instance->gunSpawned.raise();
        gm.sendEnemyToGun();
    });
}

void MatchController::sendEnemyToWeapon() {
    if (enemies.empty()) return;
    // The first enemy is asked, as the lookups were once the enemies' own: a
    // destroyed one in front ends this here.
    (void)*enemies.front();
    if (findFreeGun()) {
        sendEnemyToGun();
        debug("findgun called");
        return;
    }
    if (findFreeFurniture()) {
        sendEnemyToFurniture();
        debug("Asset wepon called");
    }
}

void MatchController::sendEnemyToGun() { sendTo(false); }
void MatchController::sendEnemyToFurniture() { sendTo(true); }

void MatchController::sendTo(bool furniture) {
    // A gun asked for by a pickup may show before the first push; nobody is
    // sent for it until the level has started.
    if (!m_started) return;
    if (enemies.size() >= 2) m_chosenEnemy = enemies[size_t(engine().random().range(0, int(enemies.size())))];
    else if (enemies.size() == 1) m_chosenEnemy = enemies.front();
    // With no enemy left the last choice stands; a destroyed one gets no order.
    Character* e = m_chosenEnemy.get();
    if (!e) return;
    if (e->armed() || e->ringAllowsShooting()) return;
    SceneObject* target = furniture ? findFreeFurniture() : findFreeGun();
    if (!target) return;
    e->sendTo(target->transform().position());
}

SceneObject* MatchController::findFreeGun() const {
    for (auto& g : gunsInScene)
        if (g->activeInHierarchy() && !g->require<PickupTrigger>().occupiedByEnemy) return g.get();
    return nullptr;
}

SceneObject* MatchController::findFreeFurniture() const {
    for (auto& w : furnitureWeapons)
        if (w->require<MeshRenderer>().enabled() && w->activeInHierarchy()) return w.get();
    return nullptr;
}

namespace {
bool listed(const std::vector<Ref<SceneObject>>& list, const SceneObject* obj) {
    for (auto& o : list)
        if (o.get() == obj) return true;
    return false;
}

// Enemies fetch only the guns of Gunsinscene; an empty list takes the spot guns.
std::string auditGunLists(const MatchController& gm) {
    if (gm.gunsInScene.empty()) return "";
    for (auto& g : gm.spotGuns)
        if (g && !listed(gm.gunsInScene, g.get()))
            return "spot gun '" + g->path() +
                   "' is not in Gunsinscene: enemies never fetch it (leave Gunsinscene out to take the spot guns)";
    return "";
}

// The level is won when the listed enemies are dead; one left out is never counted.
std::string auditEnemyList(const MatchController& gm) {
    std::vector<const SceneObject*> seen;
    for (auto& e : gm.enemies) {
        if (!e) continue;
        if (std::find(seen.begin(), seen.end(), &e->object()) != seen.end())
            return "enemy '" + e->object().path() + "' is listed twice";
        seen.push_back(&e->object());
    }
    for (Character* e : gm.scene().findObjectsOfType<Character>(true))
        if (e->side() == Side::Enemy && std::find(seen.begin(), seen.end(), &e->object()) == seen.end())
            return "enemy '" + e->object().path() + "' carries " + e->typeName() +
                   " but is not in enemies: the level is won without it";
    return "";
}
}  // namespace

void MatchController::registerType(Registry& r) {
    TypeBuilder<MatchController>(r, "Gamemanager")
        .needs({"enemies", "spotguns", "Gunsinscene", "AssetWeapons"})
        .audit("Gunsinscene", &auditGunLists)
        .audit("enemies", &auditEnemyList)
        .field("Gunsinscene", &MatchController::gunsInScene)
        .field("GameOver", &MatchController::gameOver)
        .field("keymoveingpoint", &MatchController::keyCollectPoint)
        .field("target_indicator", &MatchController::targetIndicator)
        .fieldOf("enemies", &MatchController::enemies, "EnemyV2", &isEnemy)
        .field("Current_EnemyAttacking", &MatchController::attackingEnemy)
        .field("timetospawngun", &MatchController::timeToSpawnGun)
        .field("spotguns", &MatchController::spotGuns)
        .field("AssetWeapons", &MatchController::furnitureWeapons)
        .op("startgunspawn", &MatchController::spawnFirstGun)
        .op("spawngun", &MatchController::spawnGun)
        .op("gotoweapon", &MatchController::sendEnemyToWeapon)
        .op("gotogun", &MatchController::sendEnemyToGun)
        .op("GotoAssetWeapon", &MatchController::sendEnemyToFurniture)
        .refName("player", &MatchController::player)
        .refName("enemy", &MatchController::m_chosenEnemy);
}

}  // namespace rb
