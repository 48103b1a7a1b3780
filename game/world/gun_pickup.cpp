#include "game/world/gun_pickup.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/flow/match_controller.h"
#include "game/shared/character.h"
#include "game/shared/sound_cues.h"
#include "game/shared/tags.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"

namespace rb {

namespace {

// A gun adds its bullets to the player's when he holds one of its kind, or
// one that every gun refills (the rifle).
bool fitsPlayer(const weapons::WeaponRecord& held, const weapons::WeaponRecord& taken) {
    return held.fire.anyGunRefills || (held.fire.fires && held.id == taken.id);
}

void playerTakes(SceneObject& self, Character& p, WeaponKind kind) {
    if (!p.armed()) {
        p.offerGun(kind);
        MatchController::instance->spawnGun();
        self.setActive(false);
        // The listeners arm the player synchronously; if nothing did, stop.
        if (!p.armed()) return;
    }
    const weapons::WeaponRecord& held = weapons::record(p.held());
    const weapons::WeaponRecord& taken = weapons::record(kind);
    if (!fitsPlayer(held, taken)) return;  // a bat, furniture, or a pistol at a rifle: the gun stays
    Shooter& s = p.object().require<Shooter>();
    s.bulletCount += taken.fire.bulletsPerPickup;
    p.showBulletCount(s.bulletCount);
    MatchController::instance->spawnGun();
    self.setActive(false);
}

void enemyTakes(SceneObject& self, Character& e, WeaponKind kind) {
    if (!e.armed()) {
        if (!e.canHold(kind)) return;
        e.offerGun(kind);
        SoundCues::instance->play(SoundCue::Recoil);
        MatchController::instance->spawnGun();
        self.setActive(false);
        if (!e.armed()) return;
    }
    // Armed with anything: the enemy absorbs the gun as bullets.
    MatchController::instance->spawnGun();
    Shooter& s = e.object().require<Shooter>();
    s.bulletCount += weapons::record(kind).fire.bulletsPerPickup;
    // The label shows what the gun holds now, not the empty count it was armed with.
    e.showBulletCount(s.bulletCount);
    self.setActive(false);
}

}  // namespace

void GunPickup::pickUp(Collider& other) {
    SceneObject& who = other.object();
    const WeaponKind kind = weapons::named(m_kind->weapon);
    if (who.compareTag(tags::player)) playerTakes(object(), requireCharacter(who, Side::Player), kind);
    else if (who.compareTag(tags::enemy)) enemyTakes(object(), requireCharacter(who, Side::Enemy), kind);
}

namespace {
template <const GunPickupKind& K>
void registerKind(Registry& r) {
    TypeBuilder<KindOf<GunPickup, K>>(r, K.storedName);
}
}  // namespace

void GunPickup::registerTypes(Registry& r) {
    registerKind<gun_pickup::pistol>(r);
    registerKind<gun_pickup::rifle>(r);
    registerKind<gun_pickup::shotgun>(r);
}

}  // namespace rb
