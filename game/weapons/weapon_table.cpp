/*
 * Parses the embedded JSON on first use into one vector of records and answers lookups by kind,
 * stored number and name from it. parse() walks the array through RowReader, which throws at the
 * first unknown key or wrong type, and then checks each side's numbering across the finished rows.
 * A row's index doubles as its kind id, so record() is plain indexing while the other lookups
 * search. They share the vector behind rowsInUse(), which ScopedTable replaces for as long as it
 * lives.
 */
#include "game/weapons/weapon_table.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace rb::weapons {

extern const char* const kTableText;  // weapons.json, embedded by CMake

namespace {

using Json = nlohmann::json;

// Reads one row strictly: every key is known, every value has its type.
class RowReader {
public:
    // `where` is the path used in error messages, such as "weapons[2].fire"; sub() extends it by
    // one key per level.
    RowReader(const Json& j, std::string where) : m_j(j), m_where(std::move(where)) {
        if (!j.is_object()) fail("", "is not an object");
    }
    // A misspelt key would otherwise go unnoticed, because the typed getters below answer a
    // missing key with a fallback.
    void onlyKeys(std::initializer_list<const char*> keys) const {
        for (auto& [k, v] : m_j.items()) {
            bool known = false;
            for (const char* key : keys) known = known || k == key;
            if (!known) fail(k, "is not a key of this record");
        }
    }
    bool has(const char* key) const { return m_j.contains(key); }
    RowReader sub(const char* key) const { return RowReader(m_j.at(key), m_where + "." + key); }
    std::string text(const char* key, std::string fallback = "") const {
        if (!has(key)) return fallback;
        if (!m_j[key].is_string()) fail(key, "should be a string");
        return m_j[key].get<std::string>();
    }
    bool flag(const char* key) const {
        if (!has(key)) return false;
        if (!m_j[key].is_boolean()) fail(key, "should be true or false");
        return m_j[key].get<bool>();
    }
    float number(const char* key, float fallback) const {
        if (!has(key)) return fallback;
        if (!m_j[key].is_number()) fail(key, "should be a number");
        return m_j[key].get<float>();
    }
    int whole(const char* key, int fallback) const {
        if (!has(key)) return fallback;
        // A float is refused even when it has no fraction: 2 passes, 2.0 does not.
        if (!m_j[key].is_number_integer()) fail(key, "should be a whole number");
        return m_j[key].get<int>();
    }
    const Json& raw(const char* key) const { return m_j.at(key); }
    // Being noreturn, it lets soundNamed() end without a return value. A failed pellets check in
    // the third row reads "weapon table: weapons[2].fire.pellets should be 1 or more".
    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error("weapon table: " + m_where + (key.empty() ? "" : "." + key) + " " + what);
    }

private:
    // A reference, not a copy: the parsed document must outlive the reader. parse() keeps it in a
    // local until the rows are built.
    const Json& m_j;
    std::string m_where;
};

SoundCue soundNamed(const RowReader& r, const char* key, const std::string& name) {
    static const std::pair<const char*, SoundCue> kCues[] = {
        {"gunshot", SoundCue::Gunshot}, {"rifleshot", SoundCue::RifleShot}, {"recoil", SoundCue::Recoil},
        {"smash", SoundCue::Smash},     {"bathit", SoundCue::BatHit},       {"shotgun", SoundCue::ShotgunBlast},
        {"throw", SoundCue::Throw},
    };
    for (auto& [n, c] : kCues)
        if (name == n) return c;
    r.fail(key, "'" + name + "' is not a sound of the game (gunshot, rifleshot, recoil, smash, bathit, shotgun, throw)");
}

SideRecord readSide(const RowReader& r) {
    r.onlyKeys({"stored", "number", "run", "stand", "standOutOfReachOnly", "swingLog", "breakOperation",
                "dropsAtSwing", "noHitPunch", "soundAtBreak", "swingSound"});
    SideRecord s;
    s.stored = r.text("stored");
    s.number = r.whole("number", -1);
    // Both fallbacks fail here, so a side block that exists has a name and a number. A row without
    // the block keeps number -1, which checkNumbers() and namesOf() skip.
    if (s.stored.empty() || s.number < 0) r.fail("", "needs a stored name and a number of 0 or more");
    s.run = r.text("run");
    s.stand = r.text("stand");
    s.standOutOfReachOnly = r.flag("standOutOfReachOnly");
    s.swingLog = r.text("swingLog");
    s.breakOperation = r.text("breakOperation");
    s.dropsAtSwing = r.flag("dropsAtSwing");
    s.noHitPunch = r.flag("noHitPunch");
    s.soundAtBreak = r.flag("soundAtBreak");
    // Naming a cue is what switches the sound on. An empty string counts as present and is refused
    // by soundNamed().
    if (r.has("swingSound")) {
        s.swingHeard = true;
        s.swingSound = soundNamed(r, "swingSound", r.text("swingSound"));
    }
    return s;
}

FireRule readFire(const RowReader& r) {
    r.onlyKeys({"barrel", "projectile", "period", "pellets", "spread", "width", "bulletsPerPickup", "sound",
                "soundAfterCount", "anyGunRefills"});
    FireRule f;
    f.fires = true;
    const std::string barrel = r.text("barrel");
    if (barrel == "pistol") f.barrel = Barrel::Pistol;
    else if (barrel == "rifle") f.barrel = Barrel::Rifle;
    else if (barrel == "hand") f.barrel = Barrel::Hand;
    else r.fail("barrel", "should be \"pistol\", \"rifle\" or \"hand\"");
    f.projectile = r.text("projectile");
    if (f.barrel == Barrel::Hand && f.projectile.empty())
        r.fail("projectile", "the hand barrel has no template of its own: name the one its shots spawn");
    // The period is either the word "scene" or a number of seconds. A missing key takes the second
    // branch and gives 0.
    if (r.has("period") && r.raw("period").is_string()) {
        if (r.text("period") != "scene") r.fail("period", "should be seconds or \"scene\"");
        f.periodFromScene = true;
    } else {
        f.period = r.number("period", 0.f);
    }
    f.pellets = r.whole("pellets", 1);
    if (f.pellets < 1) r.fail("pellets", "should be 1 or more");
    f.spread = r.number("spread", 0.f);
    f.width = r.number("width", 0.f);
    if (f.width < 0.f) r.fail("width", "should be 0 or more");
    f.bulletsPerPickup = r.whole("bulletsPerPickup", 10);
    f.sound = soundNamed(r, "sound", r.text("sound", "gunshot"));
    // flag() answers false for a missing key, but this setting defaults to true, hence the
    // separate has() test.
    f.soundAfterCount = r.has("soundAfterCount") ? r.flag("soundAfterCount") : true;
    f.anyGunRefills = r.flag("anyGunRefills");
    return f;
}

MeleeRule readMelee(const RowReader& r) {
    r.onlyKeys({"attack", "impact", "damage", "reaction", "broken"});
    MeleeRule m;
    m.swings = true;
    m.attack = r.text("attack");
    if (m.attack.empty()) r.fail("attack", "should name the swing's animation trigger");
    const std::string impact = r.text("impact");
    if (impact == "blow") m.impact = Impact::Blow;
    else if (impact == "smash") m.impact = Impact::Smash;
    else r.fail("impact", "should be \"blow\" or \"smash\"");
    m.damage = r.whole("damage", 0);
    const std::string reaction = r.text("reaction");
    if (reaction == "blow") m.reaction = Reaction::Blow;
    else if (reaction == "light") m.reaction = Reaction::Light;
    else if (reaction == "heavy") m.reaction = Reaction::Heavy;
    else r.fail("reaction", "should be \"blow\", \"light\" or \"heavy\"");
    m.broken = r.text("broken");
    if (m.impact == Impact::Smash && m.broken.empty()) r.fail("broken", "a smash should name the piece it leaves");
    return m;
}

WeaponRecord readRow(const Json& j, size_t index) {
    RowReader r(j, "weapons[" + std::to_string(index) + "]");
    r.onlyKeys({"kind", "player", "enemy", "hand", "fire", "melee", "handLife", "events", "hud"});
    WeaponRecord w;
    w.kind = r.text("kind");
    if (w.kind.empty()) r.fail("kind", "should name the row");
    // The cast cannot overflow for rows read by parse(), which caps the table at 100 while int8_t
    // reaches 127.
    w.id.row = int8_t(index);
    // Absent blocks leave their default record in place: number -1 for a side, `fires` and
    // `swings` false for the rules.
    if (r.has("player")) w.player = readSide(r.sub("player"));
    if (r.has("enemy")) w.enemy = readSide(r.sub("enemy"));
    w.hand = r.text("hand");
    if (r.has("fire")) w.fire = readFire(r.sub("fire"));
    if (r.has("melee")) w.melee = readMelee(r.sub("melee"));
    w.handLife = r.number("handLife", 0.f);
    if (r.has("events")) {
        RowReader e = r.sub("events");
        e.onlyKeys({"pick", "drop"});
        w.pickEvent = e.text("pick");
        w.dropEvent = e.text("drop");
    }
    if (r.has("hud")) {
        RowReader h = r.sub("hud");
        h.onlyKeys({"icon", "label"});
        w.icon = h.text("icon");
        w.label = h.text("label");
    }
    return w;
}

// Each side's numbers name one row each, from 0 up without a gap.
void checkNumbers(const std::vector<WeaponRecord>& rows, bool enemySide) {
    std::vector<int> seen;
    for (const WeaponRecord& w : rows) {
        const SideRecord& s = w.side(enemySide);
        if (s.number < 0) continue;
        // Numbers 0, 1 and 3 leave the counts {1, 1, 0, 1}: no duplicate, but the loop below
        // throws for the missing 2.
        if (size_t(s.number) >= seen.size()) seen.resize(size_t(s.number) + 1, 0);
        if (seen[size_t(s.number)]++)
            throw std::runtime_error(std::string("weapon table: two rows have ") + (enemySide ? "enemy" : "player") +
                                     " number " + std::to_string(s.number));
    }
    for (size_t n = 0; n < seen.size(); ++n)
        if (!seen[n])
            throw std::runtime_error(std::string("weapon table: no row has ") + (enemySide ? "enemy" : "player") +
                                     " number " + std::to_string(n));
}

// Places a name at the index of its number, whatever the row order. checkNumbers() has ruled out
// holes for parsed rows; in a hand-built ScopedTable a gap would stay an empty string.
std::vector<std::string> namesOf(bool enemySide) {
    std::vector<std::string> names;
    for (const WeaponRecord& w : table()) {
        const SideRecord& s = w.side(enemySide);
        if (s.number < 0) continue;
        if (size_t(s.number) >= names.size()) names.resize(size_t(s.number) + 1);
        names[size_t(s.number)] = s.stored;
    }
    return names;
}

WeaponKind fromNumber(int number, bool enemySide) {
    for (const WeaponRecord& w : table())
        if (w.side(enemySide).number == number) return w.id;
    return {};
}

}  // namespace

std::vector<WeaponRecord> parse(const std::string& text) {
    // With exceptions turned off, bad syntax yields a discarded value, which the next line turns
    // into the same error type as the other failures.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("weapon table: not valid JSON");
    RowReader top(j, "table");
    top.onlyKeys({"//", "weapons"});
    if (!j.contains("weapons") || !j["weapons"].is_array()) top.fail("weapons", "should be an array of records");
    if (j["weapons"].size() > 100) top.fail("weapons", "has more rows than a kind number holds");
    std::vector<WeaponRecord> rows;
    for (size_t i = 0; i < j["weapons"].size(); ++i) {
        rows.push_back(readRow(j["weapons"][i], i));
        // Compares the newest row with those before it; the k + 1 keeps it from meeting itself.
        for (size_t k = 0; k + 1 < rows.size(); ++k)
            if (rows[k].kind == rows.back().kind) top.fail("weapons", "has two rows of kind '" + rows[k].kind + "'");
    }
    checkNumbers(rows, false);
    checkNumbers(rows, true);
    return rows;
}

namespace {
std::vector<WeaponRecord>& rowsInUse() {
    // Parsed at the first call. If parse() throws, the static stays uninitialised and the next
    // call parses again.
    static std::vector<WeaponRecord> rows = parse(kTableText);
    return rows;
}
}  // namespace

const std::vector<WeaponRecord>& table() { return rowsInUse(); }

// The current rows are moved out before the new ones go in. Ids are rewritten to match positions
// because record() indexes by them: a row inserted at 0 shifts the others up by one.
ScopedTable::ScopedTable(std::vector<WeaponRecord> rows) : m_saved(std::move(rowsInUse())) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i].id.row = int8_t(i);
    rowsInUse() = std::move(rows);
}

// References into the scoped rows die here. Nested guards must go in reverse order of creation, or
// the wrong table is left in use.
ScopedTable::~ScopedTable() { rowsInUse() = std::move(m_saved); }

const WeaponRecord& record(WeaponKind kind) {
    static const WeaponRecord none;
    const auto& rows = table();
    // A row past the end also gets the empty record, for example a kind kept from a longer
    // ScopedTable. It reads as a kind that neither shoots nor swings.
    return kind.valid() && size_t(kind.row) < rows.size() ? rows[size_t(kind.row)] : none;
}

WeaponKind fromPlayerNumber(int number) { return fromNumber(number, false); }
WeaponKind fromEnemyNumber(int number) { return fromNumber(number, true); }

WeaponKind named(const std::string& kind) {
    for (const WeaponRecord& w : table())
        if (w.kind == kind) return w.id;
    return {};
}

std::vector<std::string> playerNames() { return namesOf(false); }
std::vector<std::string> enemyNames() { return namesOf(true); }

}  // namespace rb::weapons
