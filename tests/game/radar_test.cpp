// Shooting-range rings: entry, exit and hiding, on the player's ring and on
// an enemy's, and the shuriken ring's smaller part.
#include "engine/tween/tween.h"
#include "game/characters/range_ring.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Sends characters in and out of range rings and checks what a ring gives its owner: the
// permission to shoot, a target and the colour of its sprite. SetUp places two enemies far out and
// arms the player, after which entries and exits are made by calling the trigger callbacks, except
// in the one test that moves an enemy through the physics. Permission and target change within the
// call, but the colour fades over several frames, so a test must let time pass before it compares
// the final colour.
class RadarTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        begin();
        // Both enemies start as far out as the spot the physics test uses for outside the ring, so
        // that no real entry mixes with the calls made by hand.
        a = &addEnemy(vec3(12, 0, 12));
        b = &addEnemy(vec3(-12, 0, 12));
        finish();
        step();
        armPlayer(20);  // shows the player's ring
        step();
    }
    Collider& colliderOf(SceneObject& o) { return *o.getComponent<Collider>(); }
    void enters(EnemyBody& e) { ring->onTriggerEnter(colliderOf(e.object())); }
    void leaves(EnemyBody& e) { ring->onTriggerExit(colliderOf(e.object())); }
    EnemyBody* a = nullptr;
    EnemyBody* b = nullptr;
    // The two differ only in red and green. Tests compare them exactly, so they must wait until
    // the fade is over.
    const Color green{0, 1, 0, 0.85f};
    const Color red{1, 0, 0, 0.85f};
};

TEST_F(RadarTest, EnemyEnteringThePlayersRingTurnsItGreenAndMakesItTheTarget) {
    // Set beforehand, so that the false checked below can only come from the entry.
    player->called = true;
    enters(*a);
    EXPECT_TRUE(player->canShoot);
    EXPECT_EQ(shooting->enemy.get(), a);
    EXPECT_EQ(player->aimTarget.get(), &a->transform());
    EXPECT_FALSE(player->called);
    EXPECT_TRUE(a->fleeing);
    step(3);  // 0.05 s into the 0.11 s fade
    EXPECT_GT(ringSprite->color.g, 0.f);
    EXPECT_LT(ringSprite->color.g, 1.f);
    // Together with the three steps this makes 0.15 s, past the end of the fade.
    runSeconds(0.1);
    EXPECT_EQ(ringSprite->color, green);

    leaves(*a);
    EXPECT_FALSE(player->canShoot);
    EXPECT_EQ(player->aimTarget.get(), nullptr);
    EXPECT_EQ(shooting->enemy.get(), a);  // the shooter keeps its last target
    runSeconds(0.15);
    EXPECT_EQ(ringSprite->color, red);
}

TEST_F(RadarTest, WithTwoInsideTheFirstToLeaveWithdrawsThePermission) {
    enters(*a);
    enters(*b);
    EXPECT_EQ(shooting->enemy.get(), b);  // the last one in is the target
    leaves(*a);
    // b is still inside, yet the permission goes: it is a single flag and not a count of those
    // inside. Entering a, entering b and leaving a gives true, true, false.
    EXPECT_FALSE(player->canShoot);
    enters(*a);
    EXPECT_TRUE(player->canShoot);
    EXPECT_EQ(shooting->enemy.get(), a);
}

TEST_F(RadarTest, HidingTheRingWithAnOpponentInsideWithdrawsThePermissionAndKeepsTheColour) {
    enters(*a);
    runSeconds(0.2);
    // No exit callback is called here; switching the ring off must itself withdraw the permission
    // and the target.
    player->rangeRing->setActive(false);
    EXPECT_FALSE(player->canShoot);
    EXPECT_EQ(player->aimTarget.get(), nullptr);
    // Longer than the 0.11 s fade, so a fade back to red would have shown by now.
    runSeconds(0.2);
    EXPECT_EQ(ringSprite->color, green);
}

TEST_F(RadarTest, OtherTagsAreIgnored) {
    // The melee range images may still be fading in from level begin.
    const size_t tweens = engine->tweens().activeCount();
    ring->onTriggerEnter(colliderOf(*playerObj));
    EXPECT_FALSE(player->canShoot);
    // No frame runs between the two counts, so an equal number means that no fade was started.
    EXPECT_EQ(engine->tweens().activeCount(), tweens);
}

TEST_F(RadarTest, AnEnemyTaggedObjectWithoutAControllerLeavesNoTarget) {
    SceneObject& dummy = box("Dummy", vec3(20, 0, 20), vec3(1));
    dummy.setTag("enemy");
    // Gives the shooter a real target first, so the null checked below shows that the dummy's
    // entry cleared it.
    enters(*a);
    // The call runs under the scene's error handling, and the failure is then looked for in the
    // log. Permission and aim target are still set, although the shooter is left without an enemy.
    scene->guarded(*ring, "onTriggerEnter", [&] { ring->onTriggerEnter(colliderOf(dummy)); });
    EXPECT_TRUE(player->canShoot);
    EXPECT_EQ(shooting->enemy.get(), nullptr);
    EXPECT_EQ(player->aimTarget.get(), &dummy.transform());
    EXPECT_TRUE(logged("NullReferenceException: rADARTRIGGER.EnemyV2 is missing"));
    EXPECT_TRUE(player->called == false);
}

TEST_F(RadarTest, PlayerEnteringAnEnemysRingLetsItShootAndMakesItTheAttacker) {
    a->getComponent<Shooter>()->bulletCount = 30;
    a->arm(weapons::named("pistol"));
    step();
    // The trigger is looked up from the ring's object downwards, while the sprite it colours sits
    // on the ring's object itself.
    RangeRing& enemyRing = *a->rangeRing->getComponentInChildren<GunRangeRing>();
    SpriteRenderer& sprite = *a->rangeRing->getComponent<SpriteRenderer>();
    EXPECT_EQ(enemyRing.opponentTag, "player");
    enemyRing.onTriggerEnter(colliderOf(*playerObj));
    EXPECT_TRUE(a->canShoot);
    EXPECT_EQ(gm->attackingEnemy.get(), &a->transform());
    runSeconds(0.15);
    EXPECT_EQ(sprite.color, green);
    enemyRing.onTriggerExit(colliderOf(*playerObj));
    EXPECT_FALSE(a->canShoot);
    // The exit has already taken the permission away, so the player enters again to give the
    // hiding something to withdraw.
    enemyRing.onTriggerEnter(colliderOf(*playerObj));
    a->rangeRing->setActive(false);
    EXPECT_FALSE(a->canShoot);
}

TEST_F(RadarTest, WalkingIntoTheRingIsSeenByThePhysics) {
    // With the agent on, the enemy could walk away from the positions set by hand.
    a->object().getComponent<NavMeshAgent>()->setEnabled(false);
    a->transform().setPosition(vec3(2, 0, 2));
    // A few frames for the physics to notice the overlap and call the ring; the same wait follows
    // the move back out.
    step(3);
    EXPECT_TRUE(player->canShoot);
    EXPECT_EQ(player->aimTarget.get(), &a->transform());
    a->transform().setPosition(vec3(12, 0, 12));
    step(3);
    EXPECT_FALSE(player->canShoot);
}

TEST_F(RadarTest, AnEnemysShurikenRingOnlyChangesColour) {
    // Built by hand in the layout of the gun ring: the sprite on a holder, the trigger on a child
    // of it.
    SceneObject& holder = scene->createObject("ShurikenRing", &a->object());
    SpriteRenderer& sprite = holder.addComponent<SpriteRenderer>();
    SceneObject& trig = scene->createObject("Trigger", &holder);
    ShurikenRangeRing& st = trig.addComponent<ShurikenRangeRing>();
    st.ownerObject = &a->object();
    step();
    st.onTriggerEnter(colliderOf(*playerObj));
    // Unlike the gun ring in an enemy's hands, this one gives neither the permission nor an
    // attacker to the game manager; only the colour follows.
    EXPECT_FALSE(a->canShoot);
    EXPECT_EQ(gm->attackingEnemy.get(), nullptr);
    runSeconds(0.15);
    EXPECT_EQ(sprite.color, green);
}

TEST_F(RadarTest, ThePlayersShurikenRingGrantsTheThrowAndHandsOverNoTarget) {
    SceneObject& holder = scene->createObject("ShurikenRing", playerObj);
    holder.addComponent<SpriteRenderer>();
    SceneObject& trig = scene->createObject("Trigger", &holder);
    ShurikenRangeRing& st = trig.addComponent<ShurikenRangeRing>();
    // Makes enemies the ones that count; the enemy's ring above reacts to the player without this
    // setting.
    st.opponent = RangeRing::Opponent::Cpu;
    st.ownerObject = playerObj;
    step();
    st.onTriggerEnter(colliderOf(a->object()));
    EXPECT_TRUE(player->canShoot);
    EXPECT_EQ(shooting->enemy.get(), nullptr);
    EXPECT_EQ(player->aimTarget.get(), nullptr);
    player->aimTarget = &b->transform();  // the gun ring's, left alone on leaving
    st.onTriggerExit(colliderOf(a->object()));
    EXPECT_FALSE(player->canShoot);
    EXPECT_EQ(player->aimTarget.get(), &b->transform());
    st.onTriggerEnter(colliderOf(a->object()));
    // Switching off the holder reaches the trigger below it. The permission goes, while the aim
    // target, which this ring never set, stays.
    holder.setActive(false);
    EXPECT_FALSE(player->canShoot);
    EXPECT_EQ(player->aimTarget.get(), &b->transform());
}

}  // namespace rb::test
