// Melee and sight near walls, over every level of the build list: on a grid
// of walkable points, an armed player with an enemy one step in front of him
// finds it with his melee range test, and the enemy, facing him, sees him
// and finds him with its melee range test. The tests look at a limited
// number of the colliders around them, so a level whose floor and walls are
// many small pieces can hide a character next to a wall. Only the level's
// static geometry stays: nothing that moves stands in between.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "game/characters/melee_range.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_sight.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "tests/game/game_test_support.h"

namespace rb::test {
namespace {

// Levels whose geometry still fills the tests' collider slots near walls.
// Empty this list when their geometry is rebuilt from fewer, larger pieces;
// the test says when a listed level has started to pass.
const std::set<std::string> kExpectedToFail = {};

constexpr float kGridStep = 0.5f;  // metres between grid points
constexpr float kStep = 1.0f;      // the enemy stands this far in front of the player
const vec3 kFacings[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

class MeleeSightGrid : public ShippedGameTest {
protected:
    // A walkable point right under (x, z), if there is one.
    bool walkable(const NavWorld& nav, float x, float z, float y, vec3& out) const {
        return nav.nearestPoint(vec3(x, y, z), out, vec3(0.05f, 3.f, 0.05f)) &&
               glm::length(vec2(out.x - x, out.z - z)) < 0.02f;
    }
};

struct Tally {
    int cases = 0, melee = 0, sight = 0, enemyMelee = 0;
    double pct(int n) const { return cases ? 100.0 * n / cases : 0.0; }
    bool all() const { return cases > 0 && melee == cases && sight == cases && enemyMelee == cases; }
};

TEST_F(MeleeSightGrid, AnEnemyOneStepAheadIsFoundEverywhereOnEveryLevel) {
    const auto& list = engine->content().buildList();
    ASSERT_GT(list.size(), 1u);
    for (size_t i = 1; i < list.size(); ++i) {
        const std::string level = list[i];
        SCOPED_TRACE(level);
        ASSERT_TRUE(engine->scenes().loadNow(level)) << engine->scenes().lastError();
        step(2);
        NavWorld* nav = engine->services().nav.get();
        ASSERT_TRUE(nav && nav->hasMesh());
        PlayerController* player = PlayerController::instance.get();
        ASSERT_TRUE(player && !MatchController::instance->enemies.empty());
        EnemyBody* enemy = dynamic_cast<EnemyBody*>(MatchController::instance->enemies.front().get());
        ASSERT_TRUE(enemy);
        // Armed: the gun and its ring are out, as in a fight.
        EventHub::instance->playerGotGun.raise();
        ASSERT_TRUE(player->hasWeapon);
        const PlayerMeleeRange& reach = player->object().require<PlayerMeleeRange>();
        const EnemySight& eyes = enemy->object().require<EnemySight>();
        const EnemyMeleeRange& enemyReach = enemy->object().require<EnemyMeleeRange>();
        Ref<Transform> p = &player->transform(), e = &enemy->transform();
        // The level's own geometry only: whatever moves (the other enemies,
        // furniture, pickups) goes, so no placement puts a body in between.
        for (SceneObject* root : std::vector<SceneObject*>(engine->activeScene()->roots()))
            if (root != &player->object() && root != &enemy->object() && root->getComponentInChildren<Rigidbody>())
                root->setActive(false);

        vec3 lo(1e9f), hi(-1e9f);
        for (const auto& poly : nav->debugPolygons())
            for (const vec3& v : poly) lo = glm::min(lo, v), hi = glm::max(hi, v);
        const float probeY = hi.y + 1.f;
        Tally t;
        for (float x = lo.x; x <= hi.x; x += kGridStep)
            for (float z = lo.z; z <= hi.z; z += kGridStep) {
                vec3 at, ahead;
                if (!walkable(*nav, x, z, probeY, at)) continue;
                for (vec3 d : kFacings) {
                    if (!walkable(*nav, x + d.x * kStep, z + d.z * kStep, probeY, ahead)) continue;
                    p->setPosition(at);
                    p->setRotation(lookRotation(d));
                    e->setPosition(ahead);
                    e->setRotation(lookRotation(-d));
                    ++t.cases;
                    t.melee += MeleeRange::inCone(reach.kind(), p, e, reach.maxAngle, reach.radius);
                    t.sight += EnemySight::canSee(e, p, eyes.maxAngle, eyes.radius);
                    t.enemyMelee += MeleeRange::inCone(enemyReach.kind(), e, p, enemyReach.maxAngle, enemyReach.radius);
                }
            }
        std::printf(
            "%s: %d placements; player melee finds the enemy in %.1f%%, enemy sight sees the player in "
            "%.1f%%, enemy melee finds the player in %.1f%%\n",
            level.c_str(), t.cases, t.pct(t.melee), t.pct(t.sight), t.pct(t.enemyMelee));
        EXPECT_GT(t.cases, 100) << "the grid found next to no walkable ground";
        if (kExpectedToFail.count(level)) {
            if (t.all()) std::printf("%s passes now: take it off kExpectedToFail\n", level.c_str());
            continue;
        }
        EXPECT_EQ(t.melee, t.cases);
        EXPECT_EQ(t.sight, t.cases);
        EXPECT_EQ(t.enemyMelee, t.cases);
    }
}

}  // namespace
}  // namespace rb::test
