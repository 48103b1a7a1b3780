// Aiming through the character's rig: the shipped player stands still with an
// enemy off his facing in his ring. The pistol, turned by the rig's aim
// constraints, hits it; the rifle keeps firing along the body's facing.
#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "game/enemies/enemy_melee.h"
#include "game/world/projectile.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

namespace {

class AimTest : public LevelFixture {
protected:
    // The arena with the shipped player template facing +z at the origin and
    // one enemy from the shipped template, held in place, at `bearing`
    // degrees off that facing and `distance` away (inside the ring of 6).
    void build(float bearingDegrees, float distance = 4.f) {
        startScene("Arena");
        buildFloor(30.f);
        buildManagers();
        playerObj = &spawnTemplate("templates/player.json", vec3(0.f), 0.f);
        player = playerObj->getComponent<PlayerController>();
        player->joystick = stick;
        shooting = playerObj->getComponent<Shooter>();
        const float a = bearingDegrees * kDeg2Rad;
        const vec3 at = vec3(std::sin(a), 0.f, std::cos(a)) * distance;
        target = &addEnemy(at, 180.f);
        target->getComponent<EnemyMelee>()->playerTransform = &playerObj->transform();
        finish();
        step();
        // Awake, then neither walking nor fleeing: the test is about where the shots go.
        target->setEnabled(false);
        target->getComponent<NavMeshAgent>()->setEnabled(false);
    }
    int enemyHitPoints() const {
        Health* h = target ? target->getComponent<Health>() : nullptr;
        return h ? h->hitPoints : 0;
    }
    // The flying projectiles of a template and their directions of flight.
    std::vector<vec3> flying(const std::string& tmpl) const {
        std::vector<vec3> out;
        for (Projectile* p : scene->findObjectsOfType<Projectile>())
            if (p->object().templateName() == tmpl) out.push_back(p->transform().forward());
        return out;
    }
    EnemyBody* target = nullptr;
};

struct PistolCase {
    float bearing;
};

class AimPistol : public AimTest, public ::testing::WithParamInterface<PistolCase> {};

TEST_P(AimPistol, StandingPlayerHitsAnEnemyOffHisFacing) {
    build(GetParam().bearing);
    const int before = enemyHitPoints();
    const quat facing = playerObj->transform().rotation();
    armPlayer(10);
    runSeconds(1.2);
    // The body did not turn: the rig did the aiming.
    EXPECT_LT(vectorAngle(playerObj->transform().forward(), facing * vec3(0, 0, 1)), 0.5f);
    EXPECT_GE(count({"\"kind\":\"spawn\"", "templates/bullet.json"}), 2);
    EXPECT_LT(enemyHitPoints(), before - 1) << "two of the shots hit";
    // The pistol itself points at the enemy, level with the hand.
    vec3 toEnemy = target->transform().position() - shooting->gun->position();
    toEnemy.y = 0.f;
    EXPECT_LT(vectorAngle(shooting->gun->forward(), toEnemy), 1.f);
    EXPECT_THAT(errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bearings, AimPistol, ::testing::Values(PistolCase{30.f}, PistolCase{-30.f}, PistolCase{50.f}),
                         [](const auto& info) {
                             return std::string(info.param.bearing < 0 ? "Left" : "Right") +
                                    std::to_string(int(std::fabs(info.param.bearing)));
                         });

TEST_F(AimTest, AimLimitStopsThePistolShortOfATargetBeside) {
    // 90 degrees off the facing, beyond the constraints' reach (30 on the hand
    // at 0.3, then 60 on the gun): the pistol turns as far as it may, no more.
    build(90.f);
    armPlayer(10);
    runSeconds(0.5);
    const float turned = vectorAngle(shooting->gun->forward(), playerObj->transform().forward());
    EXPECT_GT(turned, 60.f);
    EXPECT_LT(turned, 72.f);
}

TEST_F(AimTest, WithoutATargetThePistolPointsAlongTheFacing) {
    build(30.f, 20.f);  // outside the ring
    armPlayer(10);
    runSeconds(0.5);
    EXPECT_FALSE(player->canShoot);
    EXPECT_LT(vectorAngle(shooting->gun->forward(), playerObj->transform().forward()), 1.f);
}

TEST_F(AimTest, AnArmedEnemyAimsItsPistolAtThePlayerOffItsFacing) {
    // The enemy at 30 degrees off the player's facing faces straight down -z:
    // the player stands 30 degrees off the enemy's facing too.
    build(30.f);
    startMatch();
    Shooter& gun = *target->getComponent<Shooter>();
    gun.bulletCount = 10;
    target->arm(weapons::named("pistol"));
    target->canShoot = true;
    Health& life = *playerObj->getComponent<Health>();
    const int before = life.hitPoints;
    runSeconds(2.0);
    vec3 toPlayer = playerObj->transform().position() - gun.gun->position();
    toPlayer.y = 0.f;
    EXPECT_LT(vectorAngle(gun.gun->forward(), toPlayer), 1.f);
    EXPECT_LT(vectorAngle(target->transform().forward(), vec3(0, 0, -1)), 0.5f) << "the body did not turn";
    EXPECT_LT(life.hitPoints, before - 1) << "two of the enemy's shots hit";
}

TEST_F(AimTest, RifleStillFiresAlongTheShootersForward) {
    build(30.f);
    armPlayer(10, true);
    runSeconds(0.4);
    std::vector<vec3> dirs = flying("templates/rifle_projectile.json");
    ASSERT_FALSE(dirs.empty());
    for (vec3 d : dirs) EXPECT_LT(vectorAngle(d, playerObj->transform().forward()), 0.5f);
}

}  // namespace

}  // namespace rb::test
