#pragma once
// A gun lying at a spawn spot: a character walking into it takes it, or its
// bullets. One component class for every gun of the weapon table; each stored
// type (`Gunpickup`, `Rifflepickup`) is a kind of it naming its table row.
#include "engine/runtime/behaviour.h"
#include "game/shared/kind_of.h"
#include "game/shared/pickup.h"

namespace rb {

class Registry;

struct GunPickupKind {
    const char* storedName;
    const char* weapon;  // the weapon table's kind
};

class GunPickup : public Component, public Pickup {
public:
    explicit GunPickup(const GunPickupKind& kind) : m_kind(&kind) {}

    void pickUp(Collider& other) override;

    const GunPickupKind& kind() const { return *m_kind; }

    // One stored type per gun kind.
    static void registerTypes(Registry& r);

private:
    const GunPickupKind* m_kind;
};

namespace gun_pickup {
inline constexpr GunPickupKind pistol{.storedName = "Gunpickup", .weapon = "pistol"};
inline constexpr GunPickupKind rifle{.storedName = "Rifflepickup", .weapon = "rifle"};
inline constexpr GunPickupKind shotgun{.storedName = "Shotgunpickup", .weapon = "shotgun"};
}  // namespace gun_pickup

using PistolPickup = KindOf<GunPickup, gun_pickup::pistol>;
using RiflePickup = KindOf<GunPickup, gun_pickup::rifle>;
using ShotgunPickup = KindOf<GunPickup, gun_pickup::shotgun>;

}  // namespace rb
