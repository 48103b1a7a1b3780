// The match controller through a small level: the first push, the first and
// the timed guns, the won flag, and sending unarmed enemies to weapons.
#include "tests/game/level_fixture.h"

namespace rb::test {

class MatchTest : public LevelFixture {
protected:
    int activeSpots() const {
        int n = 0;
        for (auto* s : spots) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(MatchTest, FirstPushStartsTheLevelOnceAndTheFirstGunFollowsASecondLater) {
    build(1);
    step(5);
    EXPECT_EQ(raised("Gamestart"), 0);
    stickTo({0.f, 1.f});
    step(1);
    ASSERT_EQ(raised("Gamestart"), 1);
    const double start = timeOf(traced({"\"name\":\"Gamestart\""})[0]);
    stickTo({0.f, 0.f});
    step(30);
    stickTo({1.f, 0.f});  // later pushes start nothing
    step(40);
    EXPECT_EQ(raised("Gamestart"), 1);
    auto spawns = traced({"\"kind\":\"event\"", "\"name\":\"onGunSpawn\""});
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_NEAR(timeOf(spawns[0]) - start, 1.0, 1.5 / 60);
    EXPECT_EQ(sounds("unlockedsfx"), 1);
    EXPECT_EQ(count({"\"kind\":\"sound\"", "\"clip\":4"}), 1);
    EXPECT_EQ(activeSpots(), 1);
}

TEST_F(MatchTest, EveryTimedGunComesFiveSecondsAfterItsCallAndNoneAfterTheWin) {
    build(1);
    step();
    gm->spawnGun();
    runSeconds(1.0);
    gm->spawnGun();
    runSeconds(3.9);
    EXPECT_EQ(raised("onGunSpawn"), 0);
    runSeconds(0.2);
    EXPECT_EQ(raised("onGunSpawn"), 1);
    runSeconds(1.0);
    EXPECT_EQ(raised("onGunSpawn"), 2);
    EXPECT_EQ(sounds("unlockedsfx"), 2);

    gm->spawnGun();
    events->gameFinished.raise();
    EXPECT_TRUE(gm->won());
    runSeconds(6.0);
    EXPECT_EQ(raised("onGunSpawn"), 2);
}

TEST_F(MatchTest, TimedGunFreesItsSpotAndRestoresTheSpawnTime) {
    beforeWake = [this] { gm->timeToSpawnGun = 7.f; };
    build(1, 1);
    step();
    spots[0]->getComponent<PickupTrigger>()->occupiedByEnemy = true;
    gm->timeToSpawnGun = 2.f;
    gm->spawnGun();
    runSeconds(5.1);
    EXPECT_FALSE(spots[0]->getComponent<PickupTrigger>()->occupiedByEnemy);
    EXPECT_FLOAT_EQ(gm->timeToSpawnGun, 7.f);
    EXPECT_TRUE(spots[0]->activeSelf());
}

TEST_F(MatchTest, NoSpotGunsMeansNoSpawnEventAndNoSound) {
    build(1, 0);
    step();
    stickTo({0.f, 1.f});
    gm->spawnGun();
    runSeconds(6.0);
    EXPECT_EQ(raised("Gamestart"), 1);
    EXPECT_EQ(raised("onGunSpawn"), 0);
    EXPECT_EQ(sounds("unlockedsfx"), 0);
}

TEST_F(MatchTest, SeekingRunsEveryFourSecondsFromTheFirstPushAndPrefersGunsToFurniture) {
    build(2, 1);
    SceneObject& chair = scene->createObject("Chair");
    chair.addComponent<MeshRenderer>();
    gm->furnitureWeapons.push_back(&chair);
    step();
    runSeconds(6.0);  // nothing is sought before the level has started
    EXPECT_FALSE(logged("Asset wepon called"));
    EXPECT_FALSE(logged("findgun called"));
    events->gameStarted.raise();
    runSeconds(0.95);
    EXPECT_FALSE(logged("findgun called"));
    runSeconds(0.1);  // 1 s after the push the first gun is out, and a gun comes before furniture
    EXPECT_TRUE(spots[0]->activeSelf());
    EXPECT_TRUE(logged("findgun called"));
    EXPECT_FALSE(logged("Asset wepon called"));
    // One of the two unarmed enemies was sent to the gun and told to stop fleeing.
    int sent = 0;
    for (auto* e : enemies)
        if (e->navAgent->destination().x == spots[0]->transform().position().x) ++sent;
    EXPECT_GE(sent, 1);
    spots[0]->setActive(false);
    runSeconds(3.8);
    EXPECT_FALSE(logged("Asset wepon called"));
    runSeconds(0.2);  // 4 s later no gun is out: furniture
    EXPECT_TRUE(logged("Asset wepon called"));
    EXPECT_EQ(count({"\"text\":\"findgun called\""}), 1);
}

TEST_F(MatchTest, AnArmedLastEnemyIsNotSent) {
    build(1, 1);
    enemies[0]->hasWeapon = true;
    enemies[0]->fleeing = true;
    step();
    spots[0]->setActive(true);
    gm->sendEnemyToGun();
    EXPECT_TRUE(enemies[0]->fleeing);
    EXPECT_FALSE(enemies[0]->navAgent->destination() == spots[0]->transform().position());
}

TEST_F(MatchTest, WithAllEnemiesGoneSeekingDoesNothingAndReportsNothing) {
    build(1, 1);
    step();
    spots[0]->setActive(true);
    scene->destroy(enemies[0]->object());
    gm->enemies.clear();
    step();
    runSeconds(9.0);
    gm->sendEnemyToGun();  // acts on the last choice, which is gone: no order, no error
    EXPECT_FALSE(logged("findgun called"));
    // The match controller's own silence: the bare enemy, destroyed above,
    // reports its missing animator, which is not what this is about.
    EXPECT_FALSE(logged("NullReferenceException: Gamemanager"));
}

TEST_F(MatchTest, ALevelWithoutPlayerRunsNoMatch) {
    scene = &emptyScene("Level1");
    SceneObject& m = scene->createObject("Managers");
    EventHub& ev = m.addComponent<EventHub>();
    MatchController& lone = m.addComponent<MatchController>();
    SceneObject& gun = scene->createObject("Gun");
    gun.addComponent<PickupTrigger>();
    lone.gunsInScene.push_back(&gun);
    SceneObject& e = scene->createObject("Enemy");
    EnemyBody& ctrl = e.addComponent<ChasingEnemy>();
    ctrl.navAgent = &e.addComponent<NavMeshAgent>();
    ctrl.setEnabled(false);
    lone.enemies.push_back(&ctrl);
    step();
    EXPECT_TRUE(logged("NullReferenceException: Gamemanager.player"));
    EXPECT_EQ(ev.gameStarted.listenerCount(), 0u);
    runSeconds(6.0);
    EXPECT_FALSE(logged("findgun called"));
    // Called directly the seek works: only the level begin was cut short.
    lone.sendEnemyToWeapon();
    EXPECT_TRUE(logged("findgun called"));
}

}  // namespace rb::test
