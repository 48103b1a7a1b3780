// Enemies swinging what they carry at the player: one swing per piece of
// furniture, which breaks at the impact; a bat swings again and again, one
// stun, one sound and one hit per swing.
#include "game/enemies/enemy_bat_volume.h"
#include "tests/game/melee_arena.h"

namespace rb::test {

class EnemyMeleeTest : public MeleeArena {
protected:
    // An enemy 1.5 in front of the player, facing him: in his cone and radius.
    EnemyBody& facingEnemy() { return enemyAt(vec3(0.5f, 0, 1.5f), 200.f); }
    int playerHp() const { return health->hitPoints; }
};

struct Swing {
    EnemyBody::Weapon kind;
    const char* trigger;
    const char* broken;
    int damage;       // the player's chair or lamp reaction
    int chairSounds;  // at the swing, and for the lamp and plant pot at the impact too
};
void PrintTo(const Swing& s, std::ostream* os) { *os << s.broken; }

class EnemyFurnitureSwing : public EnemyMeleeTest, public ::testing::WithParamInterface<Swing> {};

TEST_P(EnemyFurnitureSwing, OneSwingStunsThenBreaksAndHitsThePlayer) {
    const Swing s = GetParam();
    begin();
    EnemyBody& enemy = facingEnemy();
    finish();
    arm(enemy, s.kind);
    const int before = playerHp();
    step();
    EXPECT_EQ(triggers("Enemy1", s.trigger), 1);
    EXPECT_EQ(logs("chait attck called times"), s.kind == EnemyBody::Weapon::Chair ? 1 : 0);
    EXPECT_TRUE(player->stunned);
    EXPECT_EQ(sounds("chairsfx"), 1);
    EXPECT_TRUE(enemy.attacking);

    // The frame of the impact: pieces one unit from the enemy towards the
    // player, smoke two units on from the hand and one lower.
    vec3 hand;
    SceneObject* pieces = stepUntilSpawned(s.broken, *enemy.chairInHand, hand);
    ASSERT_NE(pieces, nullptr);
    const vec3 at = enemy.transform().position();
    const vec3 u = glm::normalize(playerObj->transform().position() - at);
    EXPECT_LT(glm::distance(pieces->transform().position(), at + u), 1e-3f);
    ParticleSystem& smoke = *enemy.getComponent<EnemyMelee>()->smoke;
    EXPECT_EQ(smoke.playCount(), 1);
    EXPECT_LT(glm::distance(smoke.playPosition(), hand + 2.f * u - vec3(0, 1, 0)), 1e-3f);
    EXPECT_GT(glm::dot(playerObj->transform().forward(), -u), 0.999f);  // he faces the enemy

    runSeconds(2.0);  // slow motion, then the stun's release
    EXPECT_EQ(triggers("Enemy1", s.trigger), 1);
    EXPECT_EQ(before - playerHp(), s.damage);
    EXPECT_EQ(sounds("chairsfx"), s.chairSounds);
    EXPECT_FALSE(player->stunned);
    EXPECT_FALSE(enemy.hasWeapon);
    EXPECT_FALSE(enemy.attacking);
    EXPECT_EQ(enemy.heldWeapon, EnemyBody::Weapon::None);
    EXPECT_FALSE(enemy.chairInHand->activeSelf() || enemy.lampInHand->activeSelf() ||
                 enemy.plantPotInHand->activeSelf());
    EXPECT_FALSE(enemy.getComponent<EnemyMeleeRange>()->rangeImage->object().activeSelf());
    EXPECT_THAT(errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Furniture, EnemyFurnitureSwing,
                         ::testing::Values(Swing{EnemyBody::Weapon::Chair, "cattack", "BrokenChair", 4, 1},
                                           Swing{EnemyBody::Weapon::Lamp, "lattack", "BrokenLamp", 10, 2},
                                           Swing{EnemyBody::Weapon::PlantPot, "pattack", "BrokenPot", 10, 2}),
                         [](const auto& info) { return std::string(info.param.broken); });

TEST_F(EnemyMeleeTest, EachBatSwingStunsSoundsAndHitsOnce) {
    begin();
    EnemyBody& enemy = facingEnemy();
    finish();
    arm(enemy, EnemyBody::Weapon::Bat);
    const int before = playerHp();
    runSeconds(0.25);  // in range every frame, before the first impact
    EXPECT_EQ(triggers("Enemy1", "wattack"), 1);
    EXPECT_EQ(sounds("batsfx"), 1);
    EXPECT_TRUE(player->stunned);

    runSeconds(2.75);
    const int swings = triggers("Enemy1", "wattack");
    const int hits = (before - playerHp()) / 20;
    EXPECT_GE(swings, 4);  // the next swing follows each one's end
    EXPECT_TRUE(swings == hits || swings == hits + 1) << swings << " swings, " << hits << " hits";
    EXPECT_EQ(sounds("batsfx"), swings + hits);  // one at each swing, one at each hit
    EXPECT_TRUE(enemy.hasWeapon);
    EXPECT_EQ(enemy.heldWeapon, EnemyBody::Weapon::Bat);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(EnemyMeleeTest, NothingSwingsOutOfRangeOrWithAGun) {
    struct Case {
        const char* what;
        EnemyBody::Weapon kind;
        vec3 at;
    } cases[] = {
        {"a gun in range", EnemyBody::Weapon::Gun, vec3(0.5f, 0, 1.5f)},
        {"a chair behind the player", EnemyBody::Weapon::Chair, vec3(0.5f, 0, -1.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        EnemyBody& enemy = enemyAt(c.at);
        finish();
        enemy.hasWeapon = true;
        enemy.heldWeapon = c.kind;
        trace.clear();
        runSeconds(1.0);
        for (const char* t : {"wattack", "cattack", "lattack", "pattack"}) EXPECT_EQ(triggers("Enemy1", t), 0) << t;
        EXPECT_FALSE(player->stunned);
    }
}

// Once the player is gone an armed enemy in range stops swinging, and a swing
// that was under way lands on nobody: no null reference is logged.
TEST_F(EnemyMeleeTest, NoSwingAndNoErrorOnceThePlayerIsGone) {
    for (EnemyBody::Weapon kind : {EnemyBody::Weapon::Bat, EnemyBody::Weapon::Chair}) {
        SCOPED_TRACE(int(kind));
        begin();
        EnemyBody& enemy = facingEnemy();
        finish();
        arm(enemy, kind);
        step();  // in range: the first swing starts
        scene->destroyImmediate(*playerObj);
        trace.clear();
        runSeconds(2.0);
        for (const char* t : {"wattack", "cattack"}) EXPECT_EQ(triggers("Enemy1", t), 0) << t;
        EXPECT_THAT(errors(), IsEmpty());
    }
}

TEST_F(EnemyMeleeTest, BatVolumeFlagsThePlayerOnly) {
    begin();
    SceneObject& volume = scene->createObject("BatVolume");
    volume.transform().setPosition(vec3(6, 1, 6));
    volume.addComponent<SphereCollider>().isTrigger = true;
    EnemyBatVolume& bat = volume.addComponent<EnemyBatVolume>();
    SceneObject& shot = scene->createObject("Shot");
    shot.setTag("bullet");
    shot.transform().setPosition(vec3(-6, 1, -6));
    shot.addComponent<SphereCollider>().radius = 0.2f;
    finish();
    shot.transform().setPosition(vec3(6, 1, 6));
    step(3);
    EXPECT_FALSE(bat.playerInside);
    playerObj->transform().setPosition(vec3(6, 0.5f, 6));
    step(3);
    EXPECT_TRUE(bat.playerInside);
    shot.transform().setPosition(vec3(-6, 1, -6));
    step(3);
    EXPECT_TRUE(bat.playerInside);
    playerObj->transform().setPosition(vec3(0, 0.05f, 0));
    step(3);
    EXPECT_FALSE(bat.playerInside);
}

}  // namespace rb::test
