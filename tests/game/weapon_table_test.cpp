// The weapon table: the shipped one keeps both stored enumerations' numbers
// and names only states and animation events the characters have; a broken
// table is refused naming the row and key; and a kind only a table row
// describes (a spread of pellets) fires as its row says, with no code of its own.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/world/projectile.h"
#include "tests/game/level_fixture.h"

namespace rb::test {
namespace {

using weapons::WeaponRecord;

TEST(WeaponTable, BothStoredEnumerationsKeepTheirNumbers) {
    EXPECT_EQ(weapons::playerNames(),
              (std::vector<std::string>{"gun", "bat", "none", "riffle", "chair", "lamp", "plantpot"}));
    EXPECT_EQ(weapons::enemyNames(),
              (std::vector<std::string>{"gun", "bat", "shuriken", "nothing", "riffle", "chair", "lamp", "plantpot"}));
}

TEST(WeaponTable, EveryTriggerIsAStateOfTheSideThatHoldsTheKind) {
    for (const WeaponRecord& w : weapons::table()) {
        SCOPED_TRACE(w.kind);
        PlayerController::State ps;
        EnemyBody::State es;
        for (const std::string* t : {&w.player.run, &w.player.stand, &w.melee.attack}) {
            if (w.player.number >= 0 && !t->empty()) {
                EXPECT_TRUE(PlayerController::stateOfTrigger(*t, ps)) << *t;
            }
        }
        for (const std::string* t : {&w.enemy.run, &w.enemy.stand, &w.melee.attack}) {
            if (w.enemy.number >= 0 && !t->empty()) {
                EXPECT_TRUE(EnemyBody::stateOfTrigger(*t, es)) << *t;
            }
        }
    }
}

class WeaponTableTypes : public EngineTest {};

TEST_F(WeaponTableTypes, EverySmashLandsThroughAnOperationOfTheSwingersMelee) {
    const TypeInfo* playerMelee = engine->registry().find("OtherAttacks");
    const TypeInfo* enemyMelee = engine->registry().find("Enemyotherattacls");
    ASSERT_TRUE(playerMelee && enemyMelee);
    int smashes = 0;
    for (const WeaponRecord& w : weapons::table()) {
        if (w.melee.impact != weapons::Impact::Smash) continue;
        ++smashes;
        EXPECT_TRUE(playerMelee->findOperation(w.player.breakOperation)) << w.kind;
        EXPECT_TRUE(enemyMelee->findOperation(w.enemy.breakOperation)) << w.kind;
    }
    EXPECT_EQ(smashes, 3);  // chair, lamp, plant pot
}

TEST(WeaponTable, ABrokenTableIsRefusedNamingTheRowAndKey) {
    const std::string fists = R"({"kind": "fists", "player": {"stored": "none", "number": 0}})";
    struct Case {
        std::string rows;
        std::string says;
    } cases[] = {
        {fists + R"(, {"kind": "gun", "player": {"stored": "gun", "number": 0}})", "two rows have player number 0"},
        {fists + R"(, {"kind": "gun", "player": {"stored": "gun", "number": 2}})", "no row has player number 1"},
        {R"({"kind": "fists", "colour": 1})", "weapons[0].colour is not a key"},
        {fists + R"(, {"kind": "gun", "fire": {"barrel": "cannon"}})", "weapons[1].fire.barrel should be"},
        {fists + R"(, {"kind": "gun", "fire": {"barrel": "pistol", "sound": "boom"}})", "'boom' is not a sound"},
        {fists + R"(, {"kind": "x", "melee": {"attack": "wattack", "impact": "smash", "reaction": "light"}})",
         "weapons[1].melee.broken"},
        {fists + ", " + fists, "two rows of kind 'fists'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        try {
            weapons::parse(R"({"weapons": [)" + c.rows + "]}");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// A shotgun the shipped table lacks: the pistol's barrel, five pellets 10
// degrees apart. Taken, armed and fired through the same code as every gun.
class NewKindTest : public LevelFixture {};

TEST_F(NewKindTest, AKindOnlyItsRowDescribesFiresItsSpreadOfPellets) {
    std::vector<WeaponRecord> rows = weapons::table();
    WeaponRecord shotgun = weapons::record(weapons::named("pistol"));
    shotgun.kind = "shotgun";
    shotgun.player.number = 7;
    shotgun.enemy.number = 8;
    shotgun.fire.periodFromScene = false;
    shotgun.fire.period = 10.f;  // one shot in this test
    shotgun.fire.pellets = 5;
    shotgun.fire.spread = 10.f;
    shotgun.pickEvent.clear();
    shotgun.dropEvent.clear();
    rows.push_back(shotgun);
    weapons::ScopedTable table(rows);
    const WeaponKind kind = weapons::named("shotgun");
    ASSERT_TRUE(kind.valid());

    begin();
    EnemyBody& target = addEnemy(vec3(0, 0, 20));
    finish();
    step();
    shooting->bulletCount = 4;
    player->takeGun(kind);
    EXPECT_EQ(int(player->heldWeapon), 7);
    EXPECT_EQ(player->held(), kind);
    shooting->enemy = &target;
    player->canShoot = true;
    trace.clear();
    // Up to the frame of the first shot (the scene's own pistol period first runs out).
    for (int i = 0; i < 100 && count({"\"kind\":\"spawn\"", "templates/bullet.json"}) == 0; ++i) step(1, 0.02f);
    EXPECT_EQ(count({"\"kind\":\"spawn\"", "templates/bullet.json"}), 5);
    EXPECT_EQ(shooting->bulletCount, 3);  // one shot, whatever its pellets
    std::vector<float> yaws;
    for (Projectile* p : scene->findObjectsOfType<Projectile>())
        yaws.push_back(glm::degrees(std::atan2(p->transform().forward().x, p->transform().forward().z)));
    ASSERT_EQ(yaws.size(), 5u);
    std::sort(yaws.begin(), yaws.end());
    for (size_t i = 1; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i] - yaws[i - 1], 10.f, 0.01f);
}

}  // namespace
}  // namespace rb::test
