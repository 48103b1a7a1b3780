// The kinds added on the weapon table and the enemy policies, in a real
// arena: the shotgun (a table row, a pickup kind, its templates) and the
// thrower (the KeepDistance policy with the shuriken row's fire rule).
#include <algorithm>
#include <cmath>

#include "engine/nav/nav_world.h"
#include "game/enemies/keep_distance.h"
#include "game/world/gun_pickup.h"
#include "game/world/projectile.h"
#include "game/world/shuriken_projectile.h"
#include "tests/game/level_fixture.h"

namespace rb::test {
namespace {

class NewKinds : public LevelFixture {
protected:
    // Every sound entry, the newer kinds' included.
    void holdEveryClip() {
        while (sound->soundList->clips.size() < 16) sound->soundList->clips.push_back(std::make_shared<AudioClip>());
    }
    bool navigable() const { return engine->services().nav && engine->services().nav->hasMesh(); }
    Collider& playerCollider() { return *playerObj->getComponent<Collider>(); }
    int spawned(const std::string& tmpl) const { return count({"\"kind\":\"spawn\"", tmpl}); }
};

TEST_F(NewKinds, TheShotgunIsTakenFromItsPickupShowsInTheHandAndOnlyShotgunsRefillIt) {
    begin();
    finish();
    step();
    SceneObject& pickup = spawnTemplate("templates/shotgun_pickup.json", vec3(0, 0, -5));
    pickup.getComponent<GunPickup>()->pickUp(playerCollider());
    ASSERT_TRUE(player->hasWeapon);
    EXPECT_EQ(weapons::record(player->held()).kind, "shotgun");
    EXPECT_EQ(int(player->heldWeapon), 7);
    EXPECT_TRUE(playerObj->findChild("Hand")->findChild("Shotgun")->activeSelf());
    EXPECT_FALSE(playerObj->findChild("Hand")->findChild("Gun")->activeSelf());
    EXPECT_EQ(shooting->bulletCount, 6);
    EXPECT_FALSE(pickup.activeSelf());

    pickup.setActive(true);
    pickup.getComponent<GunPickup>()->pickUp(playerCollider());
    EXPECT_EQ(shooting->bulletCount, 12);
    SceneObject& pistol = spawnTemplate("templates/gun_pickup.json", vec3(0, 0, -8));
    pistol.getComponent<GunPickup>()->pickUp(playerCollider());
    EXPECT_EQ(shooting->bulletCount, 12);
    EXPECT_TRUE(pistol.activeSelf()) << "a pistol does not load a shotgun";
}

TEST_F(NewKinds, AShotgunBlastIsAFanOfFivePelletsThatHitsHardCloseBy) {
    begin();
    // At 2.5 m the three middle pellets reach the capsule with room to spare
    // (farther off the outer two of them only graze it, and a graze may miss).
    EnemyBody& target = addEnemy(vec3(0, 0, 2.5f), 180.f);
    finish();
    holdEveryClip();
    step();
    target.navAgent->isStopped = true;
    Health& enemyHealth = target.require<Health>();
    enemyHealth.hitPoints = 50;
    SceneObject& pickup = spawnTemplate("templates/shotgun_pickup.json", vec3(0, 0, -5));
    pickup.getComponent<GunPickup>()->pickUp(playerCollider());
    shooting->bulletCount = 6;
    trace.clear();
    // Up to the first shot (the ring lets the enemy in and the scene's own period runs out).
    for (int i = 0; i < 200 && spawned("templates/pellet.json") == 0; ++i) step(1, 0.02f);
    ASSERT_EQ(spawned("templates/pellet.json"), 5);
    EXPECT_EQ(spawned("templates/bullet.json"), 0);
    EXPECT_EQ(shooting->bulletCount, 5);  // one shell, whatever its pellets
    EXPECT_EQ(count({"\"kind\":\"sound\"", "\"op\":\"shotgunsfx\"", "\"clip\":14"}), 1);
    std::vector<float> yaws;
    for (Projectile* p : scene->findObjectsOfType<Projectile>())
        yaws.push_back(glm::degrees(std::atan2(p->transform().forward().x, p->transform().forward().z)));
    ASSERT_EQ(yaws.size(), 5u);
    std::sort(yaws.begin(), yaws.end());
    for (size_t i = 1; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i] - yaws[i - 1], 8.f, 0.01f);
    // Centred on the enemy, as the aim rig turns the gun from the hand to him.
    const vec3 muzzle = playerObj->findChild("Hand")->findChild("Shotgun")->findChild("Muzzle")->transform().position();
    const vec3 to = target.transform().position() - muzzle;
    EXPECT_NEAR(yaws[2], glm::degrees(std::atan2(to.x, to.z)), 2.f);
    runSeconds(0.5, 0.02f);
    EXPECT_LE(enemyHealth.hitPoints, 50 - 3) << "most of a blast at 2.5 m lands";
    EXPECT_TRUE(scene->findObjectsOfType<Projectile>().empty()) << "what missed is gone after its 8 m";
}

TEST_F(NewKinds, TheThrowerStartsWithShurikensAndThrowsThemAtThePlayer) {
    begin();
    EnemyBody& thrower = addEnemy(vec3(0, 0, 6), 180.f, "templates/thrower_enemy.json");
    finish();
    holdEveryClip();
    step();
    startMatch();  // nothing hostile happens before the first push
    ASSERT_TRUE(thrower.hasWeapon);
    EXPECT_EQ(weapons::record(thrower.held()).kind, "shuriken");
    EXPECT_TRUE(thrower.object().findChild("Hand")->findChild("Shuriken")->activeSelf());
    EXPECT_EQ(thrower.require<Shooter>().bulletCount, 16);
    const int before = health->hitPoints;
    trace.clear();
    runSeconds(4.0, 0.02f);
    const int thrown = spawned("templates/shuriken.json");
    EXPECT_GE(thrown, 2);
    EXPECT_LE(thrown, 5) << "one about every 1.1 s";
    EXPECT_EQ(spawned("templates/bullet.json"), 0);
    EXPECT_EQ(sounds("throwsfx"), thrown);
    EXPECT_LT(health->hitPoints, before) << "a player who stands still is hit";
    EXPECT_EQ(thrower.require<Shooter>().bulletCount, 16 - thrown);
}

TEST_F(NewKinds, TheThrowerBacksAwayFromANearPlayerAndClosesInOnAFarOne) {
    begin(vec3(0, 0, 0));
    EnemyBody& thrower = addEnemy(vec3(0, 0, 2.5f), 180.f, "templates/thrower_enemy.json");
    finish();
    step();
    if (!navigable()) GTEST_SKIP() << "no navigation mesh";
    thrower.require<Shooter>().bulletCount = 500;
    const KeepDistance& rules = static_cast<EnemyKind<KeepDistance>&>(thrower).rules;
    auto apart = [&] { return flatDistance(thrower.transform().position(), playerObj->transform().position()); };
    runSeconds(3.0, 0.02f);
    EXPECT_GE(apart(), rules.nearDistance - 0.3f);
    EXPECT_LE(apart(), rules.farDistance + 0.3f);
    thrower.navAgent->warp(vec3(0, 0, 13));
    runSeconds(5.0, 0.02f);
    EXPECT_LE(apart(), rules.farDistance + 0.3f);
    EXPECT_GE(apart(), rules.nearDistance - 0.3f);
}

TEST_F(NewKinds, AThrowerOutOfShurikensIsUnarmedAndRunsFromTheArmedPlayer) {
    begin(vec3(0, 0, 0));
    EnemyBody& thrower = addEnemy(vec3(0, 0, 6), 180.f, "templates/thrower_enemy.json");
    finish();
    step();
    startMatch();  // nothing hostile happens before the first push
    if (!navigable()) GTEST_SKIP() << "no navigation mesh";
    thrower.require<Shooter>().bulletCount = 1;
    runSeconds(3.0, 0.02f);
    EXPECT_FALSE(thrower.hasWeapon);
    EXPECT_FALSE(thrower.object().findChild("Hand")->findChild("Shuriken")->activeSelf());
    armPlayer(20);
    const float start = flatDistance(thrower.transform().position(), playerObj->transform().position());
    runSeconds(3.0, 0.02f);
    EXPECT_GT(flatDistance(thrower.transform().position(), playerObj->transform().position()), start + 2.f);
}

}  // namespace
}  // namespace rb::test
