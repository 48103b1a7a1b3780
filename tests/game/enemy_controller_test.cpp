// The enemy controller on the navigation mesh: fleeing, chasing and
// re-targeting, weapon lookups, arming and disarming, hit reactions and the
// clean-up at destruction.
#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

class EnemyTest : public LevelFixture {
protected:
    NavMeshAgent& agentOf(EnemyBody& e) { return *e.getComponent<NavMeshAgent>(); }
    vec3 posOf(EnemyBody& e) { return e.transform().position(); }
    // Movement tests need the navigation mesh of the floor.
    bool noMesh() const { return !engine->services().nav || !engine->services().nav->hasMesh(); }
    float yawTowards(vec3 from, vec3 to) {
        vec3 d = to - from;
        return std::atan2(d.x, d.z) * kRad2Deg;
    }
};

TEST_F(EnemyTest, UnarmedEnemySeeingTheArmedPlayerFleesAndEndsFartherAway) {
    begin(vec3(-2, 0, -2));
    vec3 at(2, 0, 1);
    EnemyBody& e = addEnemy(at, yawTowards(at, vec3(-2, 0, -2)));
    finish();
    step();
    startMatch();
    if (noMesh()) GTEST_SKIP() << "no navigation mesh";
    armPlayer(20);
    ASSERT_TRUE(player->hasWeapon);
    e.fleeing = false;  // the pickup event set it; the sight rule must set it again
    step();
    EXPECT_TRUE(e.fleeing);
    float before = flatDistance(posOf(e), playerObj->transform().position());
    runSeconds(3.0);
    float after = flatDistance(posOf(e), playerObj->transform().position());
    EXPECT_GT(after, before + 2.f);
    EXPECT_FALSE(e.hasWeapon);
    EXPECT_GE(triggers("Enemy1", "running"), 1);
}

TEST_F(EnemyTest, FleeingFromAcrossTheRoomStillEndsAtTheFarWall) {
    begin(vec3(-12, 0, 0));
    EnemyBody& e = addEnemy(vec3(11, 0, 0), 90.f);
    finish();
    step();
    startMatch();
    if (noMesh()) GTEST_SKIP() << "no navigation mesh";
    armPlayer(20);  // the pickup event alone sends it running; it need not see him
    EXPECT_TRUE(e.fleeing);
    runSeconds(2.0);
    // Twice the distance lies far beyond the floor's edge at 15.
    EXPECT_GT(posOf(e).x, 13.5f);
}

TEST_F(EnemyTest, UnarmedEnemyDoesNotFleeAnUnarmedPlayer) {
    begin(vec3(-2, 0, -2));
    vec3 at(2, 0, 1);
    EnemyBody& e = addEnemy(at, yawTowards(at, vec3(-2, 0, -2)));
    finish();
    step();
    startMatch();
    runSeconds(1.0);
    EXPECT_FALSE(e.fleeing);
    EXPECT_LT(flatDistance(posOf(e), at), 0.1f);
}

TEST_F(EnemyTest, ArmedEnemyOutOfSightWalksUpStopsThreeShortAndRetargetsThreeToSevenSecondsLater) {
    begin(vec3(0, 0, 0));
    EnemyBody& e = addEnemy(vec3(0, 0, 10), 0.f);  // facing away from the player
    finish();
    step();
    startMatch();
    if (noMesh()) GTEST_SKIP() << "no navigation mesh";
    e.getComponent<Shooter>()->bulletCount = 500;
    e.arm(weapons::named("pistol"));
    EXPECT_EQ(agentOf(e).stoppingDistance, 3.f);
    EXPECT_EQ(agentOf(e).angularSpeed, 0.f);
    double arrived = -1;
    for (int i = 0; i < 60 * 8 && arrived < 0; ++i) {
        step();
        if (agentOf(e).velocity() == vec3(0.f) && flatDistance(posOf(e), vec3(0.f)) < 4.f)
            arrived = engine->time().time;
    }
    ASSERT_GE(arrived, 0.0) << "never arrived";
    EXPECT_NEAR(flatDistance(posOf(e), vec3(0.f)), 3.f, 0.5f);
    EXPECT_GE(triggers("Enemy1", "pistolrun"), 1);
    EXPECT_GE(triggers("Enemy1", "pistolidle"), 1);

    // The player steps aside; the enemy keeps its goal until a re-target falls due.
    playerObj->transform().setPosition(vec3(4, 0, 0));
    vec3 goal = agentOf(e).destination();
    double retarget = -1;
    for (int i = 0; i < 60 * 8 && retarget < 0; ++i) {
        step();
        if (flatDistance(agentOf(e).destination(), goal) > 1.f) retarget = engine->time().time;
    }
    ASSERT_GE(retarget, 0.0) << "never re-targeted";
    EXPECT_GE(retarget - arrived, 3.0 - 0.05);
    EXPECT_LE(retarget - arrived, 7.0 + 0.05);
    EXPECT_LT(flatDistance(agentOf(e).destination(), vec3(4, 0, 0)), 0.5f);
}

TEST_F(EnemyTest, BeforeTheFirstPushNoEnemyChasesOrFleesAndAfterItTheyDo) {
    begin(vec3(0, 0, 0));
    EnemyBody& armed = addEnemy(vec3(0, 0, 10), 0.f);  // facing away: it would walk up to the player
    EnemyBody& unarmed = addEnemy(vec3(6, 0, -6), 0.f);
    finish();
    step();
    if (noMesh()) GTEST_SKIP() << "no navigation mesh";
    armed.getComponent<Shooter>()->bulletCount = 500;
    armed.arm(weapons::named("pistol"));
    unarmed.fleeing = true;
    runSeconds(3.0);
    EXPECT_LT(flatDistance(posOf(armed), vec3(0, 0, 10)), 0.01f);
    EXPECT_LT(flatDistance(posOf(unarmed), vec3(6, 0, -6)), 0.01f);
    startMatch();
    runSeconds(1.0);
    EXPECT_LT(flatDistance(posOf(armed), vec3(0.f)), 9.f);
    EXPECT_GT(flatDistance(posOf(unarmed), vec3(0.f)), flatDistance(vec3(6, 0, -6), vec3(0.f)) + 1.f);
}

TEST_F(EnemyTest, FindgunSkipsInactiveAndOccupiedGunsAndFurnitureNeedsItsRenderer) {
    begin();
    addEnemy(vec3(5, 0, 5));  // a level with an enemy to send
    SceneObject& hidden = addGun(vec3(-3, 0, 3), false);
    SceneObject& taken = addGun(vec3(-3, 0, -3));
    SceneObject& free = addGun(vec3(3, 0, -3));
    SceneObject& chair = scene->createObject("Chair");
    MeshRenderer& chairLook = chair.addComponent<MeshRenderer>();
    SceneObject& lamp = scene->createObject("Lamp");
    lamp.addComponent<MeshRenderer>();
    gm->furnitureWeapons = {&chair, &lamp};
    finish();
    step();
    taken.getComponent<PickupTrigger>()->occupiedByEnemy = true;
    EXPECT_EQ(gm->findFreeGun(), &free);
    free.setActive(false);
    EXPECT_EQ(gm->findFreeGun(), nullptr);
    hidden.setActive(true);
    EXPECT_EQ(gm->findFreeGun(), &hidden);
    EXPECT_EQ(gm->findFreeFurniture(), &chair);
    chairLook.setEnabled(false);
    EXPECT_EQ(gm->findFreeFurniture(), &lamp);
}

TEST_F(EnemyTest, GotoweaponPrefersAFreeGunToFurniture) {
    begin();
    EnemyBody& e = addEnemy(vec3(5, 0, 5));
    SceneObject& chair = scene->createObject("Chair");
    chair.transform().setPosition(vec3(5, 0, -5));
    chair.addComponent<MeshRenderer>();
    gm->furnitureWeapons = {&chair};
    SceneObject& gun = addGun(vec3(-5, 0, 5));
    finish();
    step();
    startMatch();
    e.fleeing = true;
    gm->sendEnemyToWeapon();
    EXPECT_FALSE(e.fleeing);
    EXPECT_LT(flatDistance(agentOf(e).destination(), gun.transform().position()), 0.5f);
    EXPECT_TRUE(logged("findgun called"));

    gun.setActive(false);
    gm->sendEnemyToWeapon();
    EXPECT_LT(flatDistance(agentOf(e).destination(), chair.transform().position()), 0.5f);
    EXPECT_TRUE(logged("Asset wepon called"));
}

TEST_F(EnemyTest, EmptyPistolDisarmsStopsAndHidesGunRingAndLabel) {
    begin(vec3(0, 0, 0));
    EnemyBody& e = addEnemy(vec3(0, 0, 3), 180.f);
    finish();
    step();
    startMatch();
    e.getComponent<Shooter>()->bulletCount = 0;
    e.arm(weapons::named("pistol"));
    EXPECT_TRUE(e.gunInHand->activeSelf());
    EXPECT_TRUE(e.rangeRing->activeSelf());
    EXPECT_TRUE(e.bulletLabel->activeSelf());
    runSeconds(0.5);  // the player stands in its ring: the empty gun goes at once
    EXPECT_FALSE(e.hasWeapon);
    EXPECT_EQ(e.heldWeapon, EnemyBody::Weapon::None);
    EXPECT_FALSE(e.gunInHand->activeSelf());
    EXPECT_FALSE(e.rangeRing->activeSelf());
    EXPECT_FALSE(e.bulletLabel->activeSelf());
    EXPECT_FALSE(e.getComponent<Shooter>()->enabled());
    EXPECT_EQ(agentOf(e).stoppingDistance, 0.f);
    EXPECT_EQ(e.state, EnemyBody::State::Idle);
}

// An armed enemy that sees the player outside its ring closes in until he is
// inside and it fires, instead of standing there facing him.
TEST_F(EnemyTest, AnArmedEnemySeeingThePlayerOutOfRangeClosesInAndFires) {
    begin(vec3(0, 0, 0));
    EnemyBody& e = addEnemy(vec3(0, 0, 8), 180.f);  // sees him (9 m) from outside its 5 m ring
    finish();
    step();
    if (noMesh()) GTEST_SKIP() << "no navigation mesh";
    startMatch();
    e.getComponent<Shooter>()->bulletCount = 10;
    e.arm(weapons::named("pistol"));
    step();
    ASSERT_TRUE(e.sight->playerInSight);
    runSeconds(3.0);
    EXPECT_LT(flatDistance(posOf(e), vec3(0.f)), 5.f);
    EXPECT_LT(e.getComponent<Shooter>()->bulletCount, 10);
}

// With an empty gun the stare would last for ever: the gun goes and the enemy
// is one to send for another weapon.
TEST_F(EnemyTest, AGunFiredEmptyOutOfReachIsDroppedAndTheEnemyIsSentForAnother) {
    begin(vec3(0, 0, 0));
    EnemyBody& e = addEnemy(vec3(0, 0, 8), 180.f);  // sees the player, who stands outside its ring
    SceneObject& gun = addGun(vec3(-6, 0, 6));
    finish();
    step();
    startMatch();
    Shooter& shooter = *e.getComponent<Shooter>();
    shooter.bulletCount = 1;
    e.arm(weapons::named("pistol"));
    step();
    EXPECT_TRUE(e.hasWeapon);
    shooter.bulletCount = 0;  // the last shot has left
    step();
    EXPECT_FALSE(e.hasWeapon);
    EXPECT_FALSE(e.bulletLabel->activeSelf());
    EXPECT_FALSE(e.gunInHand->activeSelf());
    gm->sendEnemyToWeapon();
    EXPECT_LT(flatDistance(agentOf(e).destination(), gun.transform().position()), 0.5f);
}

TEST_F(EnemyTest, ChairHitCostsFourWithSlowMotionAndHaltsAnimationForPointEightSeconds) {
    begin();
    EnemyBody& e = addEnemy(vec3(4, 0, 4));
    finish();
    step(2);
    Health& h = *e.getComponent<Health>();
    int hp = h.hitPoints;
    e.state = EnemyBody::State::Running;
    int idles = triggers("Enemy1", "idle");
    e.takeMeleeHit(weapons::named("chair"));
    EXPECT_EQ(h.hitPoints, hp - 4);
    EXPECT_EQ(engine->time().timeScale, 0.25f);
    EXPECT_EQ(engine->time().fixedDeltaTime, 0.005f);
    EXPECT_EQ(triggers("Enemy1", "stumble"), 1);
    EXPECT_EQ(vcam->noiseAmplitudeGain, 0.f);  // no shake
    // 0.3 s of game time at quarter speed is 1.2 s of real time.
    step(int(1.1f * 60));
    EXPECT_EQ(engine->time().timeScale, 0.25f);
    step(12);
    EXPECT_EQ(engine->time().timeScale, 1.f);
    EXPECT_EQ(engine->time().fixedDeltaTime, 0.02f);
    EXPECT_TRUE(logged("reset time called"));
    EXPECT_EQ(triggers("Enemy1", "idle"), idles);  // halted
    runSeconds(0.8);
    EXPECT_EQ(triggers("Enemy1", "idle"), idles + 1);
}

TEST_F(EnemyTest, BatHitCostsTwentyWithShakeAndNoSlowMotion) {
    begin();
    EnemyBody& e = addEnemy(vec3(4, 0, 4));
    finish();
    step(2);
    Health& h = *e.getComponent<Health>();
    h.hitPoints = 30;
    e.takeMeleeHit(weapons::named("bat"));
    EXPECT_EQ(h.hitPoints, 10);
    EXPECT_EQ(sounds("batsfx"), 1);
    EXPECT_EQ(engine->time().timeScale, 1.f);
    EXPECT_EQ(triggers("Enemy1", "stumble"), 0);
    EXPECT_GT(vcam->noiseAmplitudeGain, 0.f);
}

TEST_F(EnemyTest, DestroyingThePlayersTargetClearsItAndTurnsTheRingRed) {
    begin();
    EnemyBody& target = addEnemy(vec3(8, 0, 8));
    EnemyBody& other = addEnemy(vec3(-8, 0, 8));
    finish();
    player->rangeRing->setActive(true);
    step();
    player->aimTarget = &target.transform();
    player->canShoot = true;
    player->attacking = true;
    ringSprite->color = Color(0, 1, 0, 0.85f);
    scene->destroy(other.object());
    step();
    EXPECT_FALSE(player->attacking);
    EXPECT_TRUE(player->canShoot);
    engine->setTimeScale(0.25f);
    gm->enemies.clear();  // as Health does before the destruction
    scene->destroy(target.object());
    step();
    EXPECT_EQ(player->aimTarget.get(), nullptr);
    EXPECT_FALSE(player->canShoot);
    EXPECT_EQ(engine->time().timeScale, 1.f);
    runSeconds(0.2);
    EXPECT_EQ(ringSprite->color, Color(1, 0, 0, 0.85f));
}

}  // namespace rb::test
