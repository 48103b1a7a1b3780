#pragma once
// The weapon table: one record per kind a character can carry, read from
// game/weapons/weapons.json (embedded at build time; docs/weapons.md). The
// player and the enemies keep what they hold as the number of their own
// enumeration (the stored `Player.Weapon` and `EnemyV2.Weapon` values); the
// table turns those numbers into records, so code asks a record what a
// kind does instead of switching over kinds. A new kind is a new record.
#include <string>
#include <vector>

#include "game/shared/sound_cues.h"
#include "game/shared/weapon_kind.h"

namespace rb::weapons {

// How a character of one side holds the kind: its stored enum value and the
// animation triggers its controller asks for while armed with it.
struct SideRecord {
    std::string stored;     // the enum value's stored name ("" when that side never holds it)
    int number = -1;        // the enum value's number on that side
    std::string run;        // trigger while moving ("" asks for nothing)
    std::string stand;      // trigger while standing ("" asks for nothing)
    // Stands only while its melee target is out of reach (else the swing plays).
    bool standOutOfReachOnly = false;
    std::string swingLog;        // logged at each swing ("" logs nothing)
    std::string breakOperation;  // the animation event that lands a smash
    bool dropsAtSwing = false;   // the hand lets the kind go when the swing starts
    bool noHitPunch = false;     // a hit on a holder does not punch the body
    bool soundAtBreak = false;   // the smash sound plays again when the piece breaks
    bool swingHeard = false;     // the swing's start plays `swingSound`
    SoundCue swingSound = SoundCue::Smash;
};

// Where a shot leaves from: one of the shooter's two spawn points (with its
// template and flash), or the muzzle of the model in the holder's hand.
enum class Barrel { Pistol, Rifle, Hand };

struct FireRule {
    bool fires = false;
    Barrel barrel = Barrel::Pistol;
    // The template a shot spawns instead of the barrel's own (the hand
    // barrel has none of its own): a path in the content folder.
    std::string projectile;
    bool periodFromScene = false;  // the shooter's scene-set `shooting_time`
    float period = 0.f;            // seconds between shots otherwise
    int pellets = 1;               // projectiles per shot
    float spread = 0.f;            // degrees between neighbouring pellets
    // Metres between neighbouring pellets across the muzzle, so a fan's
    // pellets do not start inside one another (and stop each other).
    float width = 0.f;
    int bulletsPerPickup = 10;     // what one more gun of the kind adds
    SoundCue sound = SoundCue::Gunshot;
    bool soundAfterCount = true;   // the shot sounds after the bullet label changes
    // While the player holds it, any gun he walks into adds its bullets;
    // otherwise only a gun of the same kind does.
    bool anyGunRefills = false;
};

// What lands when a swing of the kind hits: a blow (the bat) or a smash that
// breaks the piece (furniture), and the reaction it causes in the one hit.
enum class Impact { None, Blow, Smash };
enum class Reaction { None, Blow, Light, Heavy };

struct MeleeRule {
    bool swings = false;
    std::string attack;  // the swing's animation trigger
    Impact impact = Impact::None;
    int damage = 0;
    Reaction reaction = Reaction::None;
    std::string broken;  // which broken piece the smash leaves: "chair", "lamp", "plantpot"
};

struct WeaponRecord {
    std::string kind;  // the table's own name for the row
    WeaponKind id;
    SideRecord player;
    SideRecord enemy;
    std::string hand;  // the hand model a character shows for it ("" shows none)
    FireRule fire;
    MeleeRule melee;
    float handLife = 0.f;  // seconds it lasts in the player's hand (0: until used up)
    std::string pickEvent;  // raised when the player takes it
    std::string dropEvent;  // raised when the player's last bullet is reached
    std::string icon;       // HUD icon (image path in the content folder)
    std::string label;      // HUD label

    const SideRecord& side(bool enemySide) const { return enemySide ? enemy : player; }
};

const std::vector<WeaponRecord>& table();
// The record of a row; an invalid kind has the empty record.
const WeaponRecord& record(WeaponKind kind);
// The kind of a stored enum number on each side (invalid when the table has none).
WeaponKind fromPlayerNumber(int number);
WeaponKind fromEnemyNumber(int number);
WeaponKind named(const std::string& kind);
// The stored names of each side's enumeration, by number, for registration.
std::vector<std::string> playerNames();
std::vector<std::string> enemyNames();

// Reads a table from JSON text; throws std::runtime_error naming the row and
// key of what is wrong (the build's own table is checked by a test).
std::vector<WeaponRecord> parse(const std::string& text);

// For tests of a kind the shipped table does not have: the table in use until
// the guard goes, then the built-in one again. Stored enum names are read at
// registration, so a row added this way is known by its number only.
class ScopedTable {
public:
    explicit ScopedTable(std::vector<WeaponRecord> rows);
    ~ScopedTable();
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

private:
    std::vector<WeaponRecord> m_saved;
};

}  // namespace rb::weapons
