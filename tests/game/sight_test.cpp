// The enemy's sight and melee in-range tests against real colliders.
#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/characters/melee_range.h"
#include "game/characters/sight_geometry.h"
#include "game/enemies/enemy_sight.h"
#include "tests/engine/test_support.h"

namespace rb::test {

// Places sphere and box colliders in an empty scene and asks EnemySight::canSee whether a watcher
// at the origin sees a target, then asks EnemyMeleeRange::checkInRange whether an enemy stands in
// front of the player. SightTest supplies the objects and the sees helper, SightCases runs that
// helper over a table of positions, and InRangeTest adds a tagged player, an enemy and a sprite to
// the same scene. The direct queries answer at once, while the sight component's flag and the
// sprite's colour change only as frames run.
class SightTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = &emptyScene();
        watcher = &scene->createObject("Watcher");  // at the origin, facing +z
        target = &sphere("Target", vec3(0, 0, 5), 0.5f);
    }
    SceneObject& sphere(const std::string& name, vec3 at, float radius) {
        SceneObject& o = scene->createObject(name);
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>().radius = radius;
        return o;
    }
    SceneObject& wall(vec3 at, vec3 size) {
        SceneObject& o = scene->createObject("Wall");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // The angle is measured from the watcher's forward direction to either side, so 45 spans 90
    // degrees in all.
    bool sees(float maxAngle = 45.f, float radius = 10.f) {
        return EnemySight::canSee(Ref<Transform>(&watcher->transform()), Ref<Transform>(&target->transform()), maxAngle,
                                  radius);
    }
    // Uses the sight code's own helpers, so the result can serve as an exact cone limit without a
    // rounding difference.
    float angleToTarget() const {
        vec3 u = sight::horizontalDirection(watcher->transform().position(), target->transform().position());
        return sight::vectorAngle(u, watcher->transform().forward());
    }
    Scene* scene = nullptr;
    SceneObject* watcher = nullptr;
    SceneObject* target = nullptr;
};

struct SightCase {
    const char* name;
    vec3 target;
    float maxAngle;
    float radius;
    bool seen;
};

// GoogleTest finds this by overload and prints the case's name in failures instead of the struct's
// raw bytes.
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class SightCases : public SightTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightCases, ConeRadiusAndHeight) {
    target->transform().setPosition(GetParam().target);
    EXPECT_EQ(sees(GetParam().maxAngle, GetParam().radius), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Sight, SightCases,
    ::testing::Values(SightCase{"Ahead", {0, 0, 5}, 45, 10, true}, SightCase{"Behind", {0, 0, -5}, 45, 10, false},
                      SightCase{"OutsideTheCone", {5, 0, 2}, 45, 10, false},
                      SightCase{"BeyondTheRadius", {0, 0, 12}, 45, 10, false},
                      // A zero-width cone still holds a target dead ahead: the edge counts as inside.
                      SightCase{"ZeroConeDeadAhead", {0, 0, 5}, 0, 10, true},
                      // Straight above: no horizontal direction, angle 0, the ray decides.
                      SightCase{"StraightAbove", {0, 4, 0}, 5, 10, true},
                      SightCase{"StraightBelow", {0, -4, 0}, 5, 10, true},
                      // Higher than ahead: the flattened direction is short but still ahead.
                      SightCase{"AboveAndAhead", {0, 3, 3}, 10, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SightTest, ConeEdgeIsInclusive) {
    // About 36.9 degrees off forward and 5 away, well within the radius, so only the angle
    // decides.
    target->transform().setPosition(vec3(3, 0, 4));
    float edge = angleToTarget();
    EXPECT_TRUE(sees(edge));
    EXPECT_FALSE(sees(edge - 0.01f));
}

TEST_F(SightTest, WallBetweenHidesTheTargetAndEachRayHitIsLogged) {
    EXPECT_TRUE(sees());
    EXPECT_EQ(traced({"\"kind\":\"log\"", "Colliding with "}).size(), 1u);
    wall(vec3(0, 0, 2.5f), vec3(4, 4, 0.2f));
    EXPECT_FALSE(sees());
    EXPECT_EQ(traced({"\"kind\":\"log\"", "Colliding with "}).size(), 2u);
}

// The first thing the ray meets must be the target itself: the other sphere's surface is at z 2,
// the target's at 4.5.
TEST_F(SightTest, AnotherCharacterInTheWayHidesTheTarget) {
    sphere("Other", vec3(0, 0, 2.5f), 0.5f);
    EXPECT_FALSE(sees());
}

TEST_F(SightTest, OnlyTheFirstTenCollidersAreExamined) {
    // Ten colliders created before the target fill the query buffer.
    for (int i = 0; i < 10; ++i) sphere("Clutter" + std::to_string(i), vec3(-3.f + 0.6f * float(i), 0, -2.f), 0.2f);
    // Recreating the target puts it eleventh in creation order. The clutter lies within the radius
    // but behind the watcher, so it takes up buffer places without blocking the ray; removing one
    // sphere moves the target up to tenth and it is seen again.
    scene->destroyImmediate(*target);
    target = &sphere("Target", vec3(0, 0, 5), 0.5f);
    EXPECT_FALSE(sees());
    scene->destroyImmediate(*scene->findByName("Clutter0"));
    EXPECT_TRUE(sees());
}

// A 180 degree limit admits every direction, so the empty reference alone accounts for the
// refusal.
TEST_F(SightTest, MissingTargetIsNeverSeen) {
    EXPECT_FALSE(EnemySight::canSee(Ref<Transform>(&watcher->transform()), Ref<Transform>(), 180.f, 10.f));
}

TEST_F(SightTest, ComponentRefreshesItsFlagEveryFrame) {
    EnemySight& eyes = watcher->addComponent<EnemySight>();
    eyes.radius = 10.f;
    eyes.maxAngle = 45.f;
    eyes.playerTransform = &target->transform();
    step();
    EXPECT_TRUE(eyes.playerInSight);
    // Turns the watcher's back on the target; the flag must fall again, not stay set after one
    // sighting.
    watcher->transform().setEulerAngles(vec3(0, 180, 0));
    step();
    EXPECT_FALSE(eyes.playerInSight);
}

// The melee in-range test: the player is the apex, the enemy the other end.
class InRangeTest : public SightTest {
protected:
    void SetUp() override {
        SightTest::SetUp();
        playerObj = &sphere("Player", vec3(0, 0, 0), 0.4f);
        playerObj->setTag("player");
        enemyObj = &sphere("Enemy", vec3(0, 0, 1.5f), 0.4f);
        enemyObj->setTag("enemy");
        SceneObject& img = scene->createObject("MeleeRange", enemyObj);
        sprite = &img.addComponent<SpriteRenderer>();
        range = &enemyObj->addComponent<EnemyMeleeRange>();
        range->radius = 2.f;
        range->maxAngle = 30.f;
        range->redColor = Color(1, 0, 0, 1);
        range->greenColor = Color(0, 1, 0, 1);
        range->rangeImage = sprite;
        range->other = &playerObj->transform();
        step();
    }
    SceneObject* playerObj = nullptr;
    SceneObject* enemyObj = nullptr;
    SpriteRenderer* sprite = nullptr;
    EnemyMeleeRange* range = nullptr;
};

TEST_F(InRangeTest, InFrontOfThePlayerTurnsGreenOnceAndBackToRed) {
    size_t before = engine->tweens().activeCount();
    EXPECT_TRUE(range->check());
    EXPECT_EQ(range->shownColor, MeleeRange::RangeColor::Green);
    step(1);
    EXPECT_TRUE(range->check());  // unchanged result: no second tween
    EXPECT_EQ(engine->tweens().activeCount(), before + 1);
    runSeconds(0.2);
    EXPECT_EQ(sprite->color, range->greenColor);

    enemyObj->transform().setPosition(vec3(0, 0, -1.5f));  // behind the player's facing
    EXPECT_FALSE(range->check());
    EXPECT_EQ(range->shownColor, MeleeRange::RangeColor::Red);
    runSeconds(0.2);
    EXPECT_EQ(sprite->color, range->redColor);
}

TEST_F(InRangeTest, AnyEnemyNearThePlayerCountsButNotThroughAWall) {
    // This enemy is beyond the radius, but another enemy stands by the player:
    // the cone only looks at the facing.
    enemyObj->transform().setPosition(vec3(0, 0, 6));
    sphere("Other", vec3(1.0f, 0, -1.0f), 0.3f).setTag("enemy");
    EXPECT_TRUE(range->check());
    // A wall between the player and this enemy: nobody is in reach through it.
    wall(vec3(0, 0, 3), vec3(4, 4, 0.2f));
    EXPECT_FALSE(range->check());
    EXPECT_FALSE(logged("Colliding with ")) << "the line check is no sight ray";
}

// The player's reach measures its cone with the engine's angle, an enemy's
// range with the sight's single-precision one; at the cone's edge they can
// disagree in the last bit. A target where they do pins each kind's own.
TEST_F(InRangeTest, EachKindMeasuresItsConeWithItsOwnAngle) {
    const Ref<Transform> apex = &playerObj->transform();
    SceneObject& mark = scene->createObject("Mark");
    const Ref<Transform> target = &mark.transform();
    float exact = 0.f, single = 0.f;
    for (int i = 1; i < 2000 && exact == single; ++i) {
        const float a = 0.0137f * float(i);
        mark.transform().setPosition(vec3(std::sin(a), 0.3f, std::cos(a)) * 1.7f);
        const vec3 u = sight::horizontalDirection(apex->position(), target->position());
        exact = vectorAngle(u, apex->forward());
        single = sight::vectorAngle(u, apex->forward());
    }
    ASSERT_NE(exact, single) << "no placement where the two angles differ";
    EXPECT_TRUE(MeleeRange::inCone(melee_range::player, apex, target, exact, 2.f));
    EXPECT_FALSE(MeleeRange::inCone(melee_range::player, apex, target, std::nextafter(exact, 0.f), 2.f));
    EXPECT_TRUE(MeleeRange::inCone(melee_range::enemy, apex, target, single, 2.f));
    EXPECT_FALSE(MeleeRange::inCone(melee_range::enemy, apex, target, std::nextafter(single, 0.f), 2.f));
}

TEST_F(InRangeTest, WithoutThePlayerTheLastResultStays) {
    EXPECT_TRUE(range->check());
    scene->destroyImmediate(*playerObj);
    enemyObj->transform().setPosition(vec3(0, 0, -6));
    EXPECT_TRUE(range->check());
}

}  // namespace rb::test
