// Whom the player's melee goes for and whether that enemy can be hit: the
// closest-enemy search and the cone-and-radius test with its colour.
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "tests/game/melee_arena.h"

namespace rb::test {

class TargetSelection : public MeleeArena {};

TEST_F(TargetSelection, DeadTargetFallsBackToTheFirstEnemyThenTheClosestOneSearchLater) {
    begin();
    EnemyBody& far = enemyAt(vec3(0, 0, 8));
    EnemyBody& near = enemyAt(vec3(0, 0, 5));
    EnemyBody& nearest = enemyAt(vec3(0, 0, 3));
    finish();
    EXPECT_EQ(melee->closestEnemy.get(), &nearest.transform());
    kill(nearest);
    step();
    runSeconds(0.3);  // the next search
    EXPECT_EQ(melee->closestEnemy.get(), &far.transform());
    runSeconds(0.3);
    EXPECT_EQ(melee->closestEnemy.get(), &near.transform());
}

TEST_F(TargetSelection, EqualDistancesKeepTheCurrentTarget) {
    begin();
    EnemyBody& left = enemyAt(vec3(-4, 0, 0));
    EnemyBody& right = enemyAt(vec3(4, 0, 0));
    finish();
    for (EnemyBody* current : {&left, &right}) {
        close->closest = &current->transform();
        EXPECT_EQ(close->findClosest().get(), &current->transform());
    }
}

TEST_F(TargetSelection, ConeAndRadiusTest) {
    begin();
    EnemyBody& target = enemyAt(vec3(3, 0, 3));  // 45 degrees to the right, 4.24 away
    finish();
    Ref<Transform> self = &playerObj->transform();
    Ref<Transform> aim = &target.transform();
    const vec3 d = glm::normalize(target.transform().position() - self->position());
    const float edge = vectorAngle(vec3(d.x, 0, d.z), self->forward());
    struct Case {
        const char* what;
        float angle, radius;
        bool inRange;
    } cases[] = {
        {"on the cone's edge", edge, 5.f, true},
        {"just outside the cone", edge - 0.01f, 5.f, false},
        {"beyond the radius", 90.f, 3.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MeleeRange::inCone(melee_range::player, self, aim, c.angle, c.radius), c.inRange);
    }
    // Any enemy collider inside the sphere lets a far target in, if it is in the cone.
    enemyAt(vec3(-1, 0, -1));
    step();
    EXPECT_TRUE(MeleeRange::inCone(melee_range::player, self, aim, 90.f, 2.f));
    EXPECT_FALSE(MeleeRange::inCone(melee_range::player, self, aim, 30.f, 2.f));
}

TEST_F(TargetSelection, OnlyTheFirstTenCollidersAreExamined) {
    // The floor and the player's capsule come first, then the clutter, then the enemy.
    for (int before : {9, 10}) {
        SCOPED_TRACE(before);
        begin();
        for (int i = 0; i < before - 2; ++i) {
            SceneObject& box = scene->createObject("Clutter" + std::to_string(i));
            box.transform().setPosition(vec3(0.2f * float(i) - 0.8f, 0.5f, -1.f));
            box.addComponent<BoxCollider>().size = vec3(0.2f);
        }
        EnemyBody& target = enemyAt(vec3(0, 0, 1.5f));
        finish();
        EXPECT_EQ(MeleeRange::inCone(melee_range::player, &playerObj->transform(), &target.transform(), 30.f, 2.f),
                  before < 10);
    }
}

TEST_F(TargetSelection, RangeImageTweensOnlyWhenTheResultChanges) {
    begin();
    EnemyBody& target = enemyAt(vec3(0, 0, 1.5f));
    target.getComponent<EnemyMelee>()->setEnabled(false);  // its own range image tweens too
    finish();
    // In range since the first frame: green, reached in 0.11 s (and the
    // level's opening tweens are over by the count below).
    runSeconds(0.5);
    EXPECT_TRUE(melee->inRange);
    EXPECT_EQ(gizmos->shownColor, MeleeRange::RangeColor::Green);
    EXPECT_LT(glm::distance(gizmos->rangeImage->color, gizmos->greenColor), 1e-5f);
    const size_t tweens = engine->tweens().activeCount();
    step(10);
    EXPECT_EQ(engine->tweens().activeCount(), tweens);
    target.transform().setPosition(vec3(0, 0, -1.5f));  // behind the player
    step();
    EXPECT_FALSE(melee->inRange);
    EXPECT_EQ(engine->tweens().activeCount(), tweens + 1);
    runSeconds(0.2);
    EXPECT_LT(glm::distance(gizmos->rangeImage->color, gizmos->redColor), 1e-5f);
}

}  // namespace rb::test
