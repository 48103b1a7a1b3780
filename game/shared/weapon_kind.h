#pragma once
// A kind a character can carry: one row of the weapon table
// (game/weapons/weapons.json). Below the weapons folder it is only a name to
// pass on; game/weapons/weapon_table.h reads the row.
#include <cstdint>

namespace rb {

struct WeaponKind {
    int8_t row = -1;  // -1: no kind (a number the table does not list)

    bool valid() const { return row >= 0; }
    bool operator==(const WeaponKind& o) const { return row == o.row; }
    bool operator!=(const WeaponKind& o) const { return row != o.row; }
};

}  // namespace rb
