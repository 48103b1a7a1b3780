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

// Newer kinds are appended, so every stored number keeps its meaning.
TEST(WeaponTable, BothStoredEnumerationsKeepTheirNumbers) {
    EXPECT_EQ(weapons::playerNames(),
              (std::vector<std::string>{"gun", "bat", "none", "riffle", "chair", "lamp", "plantpot", "shotgun"}));
    EXPECT_EQ(weapons::enemyNames(), (std::vector<std::string>{"gun", "bat", "shuriken", "nothing", "riffle", "chair",
                                                               "lamp", "plantpot", "shotgun"}));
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

// A template a row names is read when the first shot is fired: every one the
// shipped table names is in the content folder and reads cleanly.
class WeaponTableContent : public EngineTest {};

TEST_F(WeaponTableContent, EveryProjectileTheTableNamesIsATemplateOfTheContent) {
    engine->content().setRoot(sourceDir() + "/content");
    int named = 0;
    for (const WeaponRecord& w : weapons::table()) {
        if (w.fire.projectile.empty()) continue;
        ++named;
        SCOPED_TRACE(w.kind);
        EXPECT_NO_THROW(engine->content().loadTemplate(w.fire.projectile));
    }
    EXPECT_EQ(named, 2);  // the shuriken's and the shotgun's
}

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
        {fists + R"(, {"kind": "x", "fire": {"barrel": "hand"}})", "weapons[1].fire.projectile"},
        {fists + R"(, {"kind": "x", "fire": {"barrel": "pistol", "width": -1}})", "weapons[1].fire.width"},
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

// A scattergun the shipped table lacks: the pistol's barrel, five pellets 10
// degrees apart. Taken, armed and fired through the same code as every gun.
class NewKindTest : public LevelFixture {};

TEST_F(NewKindTest, AKindOnlyItsRowDescribesFiresItsSpreadOfPellets) {
    std::vector<WeaponRecord> rows = weapons::table();
    WeaponRecord scattergun = weapons::record(weapons::named("pistol"));
    scattergun.kind = "scattergun";
    scattergun.player.number = int(weapons::playerNames().size());
    scattergun.enemy.number = int(weapons::enemyNames().size());
    scattergun.fire.periodFromScene = false;
    scattergun.fire.period = 10.f;  // one shot in this test
    scattergun.fire.pellets = 5;
    scattergun.fire.spread = 10.f;
    scattergun.pickEvent.clear();
    scattergun.dropEvent.clear();
    rows.push_back(scattergun);
    weapons::ScopedTable table(rows);
    const WeaponKind kind = weapons::named("scattergun");
    ASSERT_TRUE(kind.valid());

    begin();
    EnemyBody& target = addEnemy(vec3(0, 0, 20));
    finish();
    step();
    shooting->bulletCount = 4;
    player->takeGun(kind);
    EXPECT_EQ(int(player->heldWeapon), scattergun.player.number);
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
