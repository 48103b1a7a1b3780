// Bullets in flight, what they hit and what they leave behind; breakables
// and bat hit volumes.
#include <functional>
#include <set>
#include <string>

#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "game/world/bat_hit_volume.h"
#include "game/world/breakable.h"
#include "game/world/projectile.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Fires bullets into a small test level and reads the outcome from hit points, from which objects
// are still there and from the spawn records of the run. A test sets the level up first, by
// build() or by hand, then fires and steps frames until the hit has happened. An impact shows up
// as one spawn of either of two effect templates, so effects() adds both. Where the flight itself
// does not matter, the tests call the trigger or collision callbacks directly.
class ProjectileTest : public LevelFixture {
protected:
    // Puts the enemy on the z axis, six units out, so that a shot from (0, 1, 0) along +z meets
    // it. With its agent on it could walk out of that line.
    void build() {
        begin(vec3(-10, 0, -10));
        enemy = &addEnemy(vec3(0, 0, 6), 180.f);
        enemy->getComponent<NavMeshAgent>()->setEnabled(false);  // stand still
        finish();
        step();
    }
    // A bullet at `at` flying along `dir`.
    SceneObject& fire(vec3 at, vec3 dir, const std::string& tmpl = "templates/bullet.json") {
        return spawnTemplate(tmpl, at, lookRotation(dir));
    }
    // Counts spawn records, not live objects, so an effect that has already gone still counts.
    int spawned(const std::string& what) const { return count({"\"kind\":\"spawn\"", what}); }
    int effects() const { return spawned("templates/impact_sparks.json") + spawned("templates/impact_dust.json"); }
    // Searches the roots from the back and takes the first live one that fits. rfind from position
    // 0 can match only at the start of the name, so this is a prefix test. The result is null when
    // there is none.
    SceneObject* lastEffect() const {
        for (auto it = scene->roots().rbegin(); it != scene->roots().rend(); ++it)
            if ((*it)->name().rfind("Impact", 0) == 0 && (*it)->alive()) return *it;
        return nullptr;
    }
    // Steps frame by frame until `done` holds or `seconds` have passed.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        // At 60 frames a second, 0.6 s allows 36 steps. The condition is tested before each step,
        // and once more after the last one.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    EnemyBody* enemy = nullptr;
};

TEST_F(ProjectileTest, BulletHittingAnEnemyCostsOnePointWithTheShakeAndGoes) {
    build();
    Health& h = *enemy->getComponent<Health>();
    int hp = h.hitPoints;
    Ref<SceneObject> b = &fire(vec3(0, 1, 0), vec3(0, 0, 1));
    ASSERT_TRUE(runUntil([&] { return h.hitPoints != hp; }, 0.6));
    EXPECT_EQ(h.hitPoints, hp - 1);
    EXPECT_GT(vcam->noiseAmplitudeGain, 0.f);
    // Damage and shake are read in the frame of the hit, the bullet's removal one frame later.
    step();
    EXPECT_FALSE(b);
    EXPECT_EQ(effects(), 1);
}

TEST_F(ProjectileTest, AWallStopsTheBulletWithoutDamageAndTheEffectFacesOutOfTheWall) {
    begin(vec3(-10, 0, -10));
    // The enemy stands behind this wall in the line of fire, so a bullet that got through would
    // cost it hit points.
    box("Wall", vec3(0, 1, 3), vec3(6, 2, 0.4f));
    enemy = &addEnemy(vec3(0, 0, 6), 180.f);
    finish();
    step();
    Health& h = *enemy->getComponent<Health>();
    int hp = h.hitPoints;
    Ref<SceneObject> b = &fire(vec3(0, 1, 0), vec3(0, 0, 1));
    ASSERT_TRUE(runUntil([&] { return effects() == 1; }, 0.4));
    step();
    EXPECT_FALSE(b);
    EXPECT_EQ(h.hitPoints, hp);
    SceneObject* fx = lastEffect();
    ASSERT_NE(fx, nullptr);
    // The wall is centred on z = 3 and 0.4 deep, so the face towards the shooter lies at 3 - 0.2 =
    // 2.8. The tolerance of 0.15 rules out the far face at 3.2.
    EXPECT_NEAR(fx->transform().position().z, 2.8f, 0.15f);
    // Turned by 90 degrees: its up axis is the wall's normal, towards the shooter.
    EXPECT_NEAR(glm::dot(fx->transform().up(), vec3(0, 0, -1)), 1.f, 1e-3f);
}

TEST_F(ProjectileTest, OnTheFloorTheEffectStandsUnrotated) {
    build();
    fire(vec3(-4, 2, -4), vec3(0, -1, 0));
    ASSERT_TRUE(runUntil([&] { return effects() == 1; }, 0.3));
    SceneObject* fx = lastEffect();
    ASSERT_NE(fx, nullptr);
    // The floor's normal already points up, so the effect must keep its own up axis, where the
    // wall tilts it by 90 degrees.
    EXPECT_NEAR(glm::dot(fx->transform().up(), vec3(0, 1, 0)), 1.f, 1e-4f);
    EXPECT_NEAR(fx->transform().position().y, 0.f, 0.15f);
}

TEST_F(ProjectileTest, ABulletFliesThroughABreakableAndLeavesItShattered) {
    build();
    Ref<SceneObject> crate = &spawnTemplate("templates/crate.json", vec3(0, 0, 3));
    step();
    Health& h = *enemy->getComponent<Health>();
    int hp = h.hitPoints;
    fire(vec3(0, 0.72f, 0), vec3(0, 0, 1));  // above the heap of pieces
    // Time for both hits, the crate at z = 3 and the enemy at z = 6. Waiting for the first change
    // alone would stop too early.
    runSeconds(0.6);
    EXPECT_FALSE(crate);
    EXPECT_EQ(spawned("templates/shattered_crate.json"), 1);
    EXPECT_EQ(h.hitPoints, hp - 1);  // and on to the enemy behind it
}

TEST_F(ProjectileTest, CharactersBreakBreakablesOtherTagsDoNot) {
    build();
    // Held by a Ref: once broken the crate is freed, and only a Ref can say so.
    Ref<SceneObject> crate = &spawnTemplate("templates/crate.json", vec3(5, 0, 5));
    step();
    SceneObject& rock = box("Rock", vec3(8, 0, 8), vec3(1));
    // Called by hand, as the rock stands well away from the crate. The step that follows gives a
    // removal time to take effect, so a crate still there means the rock did nothing.
    crate->getComponent<Breakable>()->onTriggerEnter(*rock.getComponent<Collider>());
    step();
    ASSERT_TRUE(crate);
    crate->getComponent<Breakable>()->onTriggerEnter(*playerObj->getComponent<Collider>());
    step();
    EXPECT_FALSE(crate);
    EXPECT_EQ(spawned("templates/shattered_crate.json"), 1);
}

TEST_F(ProjectileTest, AMissThroughAnOpeningIsRemovedOutsideTheLevel) {
    build();
    Ref<SceneObject> b = &fire(vec3(0, 1, 0), vec3(1, 0, 0));
    // Replaces the template's speed before the first step. The shot goes along +x, away from the
    // enemy.
    b->getComponent<Projectile>()->speed = 300.f;
    runSeconds(0.5);
    EXPECT_TRUE(b);
    // The two half seconds bracket the removal: still there after the first, gone by the end of
    // the second.
    runSeconds(0.5);
    EXPECT_FALSE(b);
    EXPECT_EQ(effects(), 0);
}

TEST_F(ProjectileTest, WithoutEffectsTheBulletStillGoes) {
    build();
    Ref<SceneObject> b = &fire(vec3(0, 1, 0), vec3(0, 0, 1));
    // With nothing to choose from, no effect may appear, but the removal must not depend on one.
    b->getComponent<Projectile>()->hitEffects.clear();
    runSeconds(0.6);
    EXPECT_FALSE(b);
    EXPECT_EQ(effects(), 0);
}

TEST_F(ProjectileTest, ASpeedZeroBulletStaysPut) {
    build();
    SceneObject& b = fire(vec3(-5, 1, 0), vec3(0, 0, 1));
    b.getComponent<Projectile>()->speed = 0.f;
    runSeconds(1.0);
    EXPECT_TRUE(b.alive());
    // Compared without a tolerance: neither the zero speed nor anything like gravity may move the
    // bullet within the second.
    EXPECT_EQ(b.transform().position(), vec3(-5, 1, 0));
}

TEST_F(ProjectileTest, EveryEffectGetsChosenOverManyImpacts) {
    build();
    SceneObject& wall = box("Wall", vec3(-6, 1, -6), vec3(1));
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        SceneObject& b = fire(vec3(-6, 1, -7), vec3(0, 0, 1));
        Collision c;
        c.collider = wall.getComponent<Collider>();
        c.object = &wall;
        // A made-up contact on the near face of the wall, at z = -6 - 0.5 = -6.5, with the normal
        // back towards the bullet.
        c.contacts.push_back(ContactPoint{vec3(-6, 1, -6.5f), vec3(0, 0, -1)});
        b.getComponent<Projectile>()->onCollisionEnter(c);
        step();
    }
    // An even choice would give about 20 of each in 40 impacts, so more than 5 leaves wide room
    // for chance. The exact total of 40 shows one effect for each impact.
    EXPECT_GT(spawned("templates/impact_sparks.json"), 5);
    EXPECT_GT(spawned("templates/impact_dust.json"), 5);
    EXPECT_EQ(effects(), 40);
}

TEST_F(ProjectileTest, BatVolumesHurtOnlyTheirOpponentOnEveryEntry) {
    build();
    SceneObject& vol = box("BatVolume", vec3(-8, 0, 8), vec3(1));
    BatHitVolume& hit = vol.addComponent<BatHitVolume>();
    Health& eh = *enemy->getComponent<Health>();
    int ehp = eh.hitPoints, php = health->hitPoints;
    Collider& enemyCol = *enemy->object().getComponent<Collider>();
    Collider& playerCol = *playerObj->getComponent<Collider>();

    hit.opponent = BatHitVolume::Opponent::Enemy;
    hit.onTriggerEnter(playerCol);
    // Two entries without an exit or a frame between them cost two points, so there is no pause
    // after a hit. The player's entry before them costs nothing.
    hit.onTriggerEnter(enemyCol);
    hit.onTriggerEnter(enemyCol);
    EXPECT_EQ(eh.hitPoints, ehp - 2);
    EXPECT_EQ(health->hitPoints, php);
    EXPECT_EQ(vcam->noiseAmplitudeGain, 0.f);  // no shake

    // The same volume turned round: the enemy stays at the two points lost above, and now the
    // player loses one.
    hit.opponent = BatHitVolume::Opponent::Player;
    hit.onTriggerEnter(enemyCol);
    hit.onTriggerEnter(playerCol);
    EXPECT_EQ(eh.hitPoints, ehp - 2);
    EXPECT_EQ(health->hitPoints, php - 1);
}

}  // namespace rb::test
