// The shooters: the player's keeps its last bullet, an enemy's fires them
// all, both drop the empty weapon, and each weapon keeps its cadence only
// while a target is in the ring.
#include <string>
#include <vector>

#include "tests/game/level_fixture.h"

namespace rb::test {

class ShootingTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine->setFixedDeltaTime(0.02f);
    }
    void build() {
        begin();
        // Far outside every ring: the tests grant the permission themselves.
        target = &addEnemy(vec3(0, 0, 20));
        finish();
        step();
    }
    // Frames at which a copy of `tmpl` was spawned.
    std::vector<long> shotFrames(const std::string& tmpl) const {
        std::vector<long> out;
        for (auto& r : traced({"\"kind\":\"spawn\"", tmpl})) {
            auto at = r.find("\"frame\":");
            out.push_back(std::stol(r.substr(at + 8)));
        }
        return out;
    }
    std::vector<std::string> texts(const std::string& object) const {
        std::vector<std::string> out;
        for (auto& r : traced({"\"kind\":\"text\"", "\"object\":\"" + object + "\""})) {
            auto at = r.find("\"value\":\"");
            out.push_back(r.substr(at + 9, r.find('"', at + 9) - at - 9));
        }
        return out;
    }
    EnemyBody* target = nullptr;
};

TEST_F(ShootingTest, PlayerPistolWithThreeBulletsFiresTwoAndDrops) {
    build();
    armPlayer(3);
    shooting->enemy = target;
    player->canShoot = true;
    trace.clear();
    runSeconds(3.0, 0.02f);
    EXPECT_EQ(shotFrames("templates/bullet.json").size(), 2u);
    EXPECT_EQ(texts("Player/BulletText"), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(raised("player_gun_dropped"), 1);
    EXPECT_EQ(sounds("gunshot"), 2);
    EXPECT_FALSE(player->hasWeapon);
    EXPECT_EQ(shooting->bulletCount, 1);
    EXPECT_TRUE(shooting->enabled());  // the player's shooter stays on
}

TEST_F(ShootingTest, PlayerRifleDownToOneRaisesTheRifleDrop) {
    build();
    armPlayer(1, true);
    shooting->enemy = target;
    player->canShoot = true;
    step(2, 0.02f);
    EXPECT_EQ(raised("player_rifledropped"), 1);
    EXPECT_TRUE(shotFrames("templates/rifle_projectile.json").empty());
}

// Nothing hostile happens before the player's first push: an enemy armed from
// the start with the player in its ring holds its fire until the push.
TEST_F(ShootingTest, AnArmedEnemyHoldsItsFireUntilTheFirstPush) {
    build();
    target->getComponent<Shooter>()->bulletCount = 3;
    target->arm(weapons::named("pistol"));
    target->canShoot = true;
    trace.clear();
    runSeconds(3.0, 0.02f);
    EXPECT_TRUE(shotFrames("templates/bullet.json").empty());
    startMatch();
    runSeconds(3.0, 0.02f);
    EXPECT_FALSE(shotFrames("templates/bullet.json").empty());
}

TEST_F(ShootingTest, EnemyPistolWithThreeBulletsFiresThreeAndDrops) {
    build();
    startMatch();
    Shooter& s = *target->getComponent<Shooter>();
    s.bulletCount = 3;
    target->arm(weapons::named("pistol"));
    target->canShoot = true;
    trace.clear();
    runSeconds(4.0, 0.02f);
    EXPECT_EQ(shotFrames("templates/bullet.json").size(), 3u);
    EXPECT_EQ(texts("Enemy1/BulletText"), (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_FALSE(target->hasWeapon);
    EXPECT_FALSE(s.enabled());
    EXPECT_EQ(raised("player_gun_dropped"), 0);
}

TEST_F(ShootingTest, RifleFiresEveryFourthFrameAtATwentiethOfASecondCountdown) {
    build();
    armPlayer(8, true);
    shooting->shotCountdown = 0.f;
    shooting->enemy = target;
    player->canShoot = true;
    step(40, 0.02f);
    std::vector<long> f = shotFrames("templates/rifle_projectile.json");
    ASSERT_EQ(f.size(), 7u);  // 8 bullets, the last one stays
    // 0.05 s after a shot: 0.03, 0.01, -0.01 in three frames, the shot on the fourth.
    for (size_t i = 1; i < f.size(); ++i) EXPECT_EQ(f[i] - f[i - 1], 4) << i;
    EXPECT_EQ(sounds("smjshot"), 7);
}

TEST_F(ShootingTest, PistolPeriodComesFromTheSceneAndCarriesOverToTheRifle) {
    build();
    shooting->shotCountdown = 0.25f;  // the scene's period, saved at start
    armPlayer(20);
    shooting->enemy = target;
    player->canShoot = true;
    step(45, 0.02f);
    std::vector<long> f = shotFrames("templates/bullet.json");
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[2] - f[1], 14);  // 0.25 s counted down in 13 frames, fired in the 14th
    // The rifle picks up the countdown where the pistol left it.
    float left = shooting->shotCountdown;
    EXPECT_GT(left, 0.f);
    events->playerDroppedGun.raise();
    armPlayer(20, true);
    player->canShoot = true;
    step(1, 0.02f);
    EXPECT_NEAR(shooting->shotCountdown, left - 0.02f, 1e-5f);
}

TEST_F(ShootingTest, WithoutATargetNothingFiresAndTheCountdownStands) {
    build();
    armPlayer(10);
    shooting->enemy = target;
    player->canShoot = false;
    float before = shooting->shotCountdown;
    step(50, 0.02f);
    EXPECT_EQ(shooting->shotCountdown, before);
    EXPECT_TRUE(shotFrames("templates/bullet.json").empty());
}

TEST_F(ShootingTest, AnEnemyDoesNotFireOnThePlayersPermission) {
    build();
    Shooter& s = *target->getComponent<Shooter>();
    s.bulletCount = 10;
    target->arm(weapons::named("pistol"));
    target->canShoot = false;
    armPlayer(10);
    shooting->enemy = target;
    player->canShoot = true;
    float countdown = s.shotCountdown;
    step(60, 0.02f);
    EXPECT_EQ(s.bulletCount, 10);
    EXPECT_EQ(s.shotCountdown, countdown);
}

}  // namespace rb::test
