// The player's melee swings: the bat swings again while the enemy stays in
// range until its five seconds are over; furniture breaks after one swing.
#include "tests/game/melee_arena.h"

namespace rb::test {

class PlayerMeleeTest : public MeleeArena {};

TEST_F(PlayerMeleeTest, BatSwingsLandAndRepeatUntilTheBatTimeEnds) {
    begin();
    EnemyBody& enemy = enemyAt(vec3(0, 0, 1.5f));
    SceneObject& pickup = spawnTemplate("templates/bat_pickup.json", vec3(8, 0, 8));
    finish();
    // As the bat pickup arms the player.
    player->heldWeapon = PlayerController::Weapon::Bat;
    player->hasWeapon = true;
    player->batInHand->setActive(true);
    player->startHandTimer(weapons::named("bat"), pickup.getComponent<BoxCollider>(), pickup.getComponent<MeshRenderer>());
    const int before = hp(enemy);

    runSeconds(0.25);  // in range every frame, before the first impact
    EXPECT_EQ(triggers("Player", "wattack"), 1);
    EXPECT_EQ(player->state, PlayerController::State::BatAttack);
    EXPECT_TRUE(player->attacking);
    EXPECT_EQ(hp(enemy), before);

    runSeconds(4.7);  // just short of the bat's end
    const int swings = triggers("Player", "wattack");
    const int hits = (before - hp(enemy)) / 20;
    EXPECT_GE(swings, 6);
    EXPECT_TRUE(swings == hits || swings == hits + 1) << swings << " swings, " << hits << " hits";
    EXPECT_TRUE(player->batInHand->activeSelf());

    runSeconds(1.5);
    EXPECT_FALSE(player->hasWeapon);
    EXPECT_FALSE(player->batInHand->activeSelf());
    EXPECT_FALSE(gizmos->rangeImage->object().activeSelf());
    const int after = triggers("Player", "wattack");
    runSeconds(1.0);
    EXPECT_EQ(triggers("Player", "wattack"), after);
    EXPECT_THAT(errors(), IsEmpty());
}

struct Furniture {
    PlayerController::Weapon kind;
    const char* trigger;
    const char* broken;  // root name of the spawned pieces
    int damage;          // lamp and plant pot both land as a lamp
};
void PrintTo(const Furniture& f, std::ostream* os) { *os << f.broken; }

class FurnitureSwing : public PlayerMeleeTest, public ::testing::WithParamInterface<Furniture> {};

TEST_P(FurnitureSwing, BreaksAfterOneSwingTowardsTheEnemy) {
    const Furniture f = GetParam();
    begin();
    EnemyBody& enemy = enemyAt(vec3(1.f, 0, 1.5f), 210.f);
    finish();
    arm(f.kind);
    const int before = hp(enemy);
    // The frame of the impact. The player was turned to the enemy at the
    // swing: pieces one unit in front of him, smoke two units on from the
    // hand and one lower, the enemy turned to face him.
    vec3 hand;
    SceneObject* pieces = stepUntilSpawned(f.broken, *player->chairInHand, hand);
    ASSERT_NE(pieces, nullptr);
    const vec3 self = playerObj->transform().position();
    const vec3 u = glm::normalize(enemy.transform().position() - self);
    EXPECT_LT(glm::distance(pieces->transform().position(), self + u), 1e-3f);
    ParticleSystem& smoke = *melee->smoke;
    EXPECT_EQ(smoke.playCount(), 1);
    EXPECT_LT(glm::distance(smoke.playPosition(), hand + 2.f * u - vec3(0, 1, 0)), 1e-3f);
    EXPECT_GT(glm::dot(enemy.transform().forward(), -u), 0.999f);

    runSeconds(1.5);  // 0.3 s of game time at a quarter speed
    EXPECT_EQ(triggers("Player", f.trigger), 1);
    EXPECT_EQ(logs("playe chair attack called times"), f.kind == PlayerController::Weapon::Chair ? 1 : 0);
    EXPECT_EQ(before - hp(enemy), f.damage);
    EXPECT_EQ(sounds("chairsfx"), 1);
    EXPECT_TRUE(logged("reset time called"));  // every break is seen slowed down
    EXPECT_GE(count({"\"kind\":\"timescale\"", "\"scale\":0.2500"}), 1);
    EXPECT_FALSE(player->hasWeapon);
    EXPECT_FALSE(player->attacking);
    EXPECT_EQ(player->heldWeapon, PlayerController::Weapon::None);
    EXPECT_FALSE(gizmos->rangeImage->object().activeSelf());
    EXPECT_FALSE(player->chairInHand->activeSelf() || player->lampInHand->activeSelf() ||
                 player->plantInHand->activeSelf());
    EXPECT_THAT(errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Furniture, FurnitureSwing,
                         ::testing::Values(Furniture{PlayerController::Weapon::Chair, "cattack", "BrokenChair", 4},
                                           Furniture{PlayerController::Weapon::Lamp, "lattack", "BrokenLamp", 10},
                                           Furniture{PlayerController::Weapon::PlantPot, "pattack", "BrokenPot", 10}),
                         [](const auto& info) { return std::string(info.param.broken); });

TEST_F(PlayerMeleeTest, ABreakWhoseTargetIsGoneStillBreaksAndUnarms) {
    begin();
    EnemyBody& enemy = enemyAt(vec3(0, 0, 1.5f));
    finish();
    arm(PlayerController::Weapon::Chair);
    step();  // the swing starts
    ASSERT_EQ(triggers("Player", "cattack"), 1);
    kill(enemy);
    runSeconds(1.0);
    EXPECT_THAT(errors(), IsEmpty());
    SceneObject* pieces = scene->findByName("BrokenChair");
    ASSERT_NE(pieces, nullptr);
    const vec3 self = playerObj->transform().position();
    EXPECT_LT(glm::distance(pieces->transform().position(), self + playerObj->transform().forward()), 1e-3f);
    EXPECT_FALSE(player->hasWeapon);
    EXPECT_EQ(player->heldWeapon, PlayerController::Weapon::None);
    EXPECT_EQ(sounds("chairsfx"), 1);
}

TEST_F(PlayerMeleeTest, AStunnedPlayerStillSwings) {
    begin();
    enemyAt(vec3(0, 0, 1.5f));
    finish();
    player->stunned = true;
    arm(PlayerController::Weapon::Lamp);
    step();
    EXPECT_EQ(triggers("Player", "lattack"), 1);
}

}  // namespace rb::test
