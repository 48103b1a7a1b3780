// The shipped key, television, door and moving wall in their level: the key
// falls from Enemy2's ragdoll, unlocks the television, flies to it, and opens
// the door between the pillars; the panel keeps sliding; nothing logs errors.
#include "game/enemies/enemy_controller.h"
#include "game/flow/match_controller.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/world/level_key.h"
#include "game/world/television.h"
#include "game/world/sliding_wall.h"
#include "game/world/fan.h"
#include "tests/game/game_test_support.h"

namespace rb::test {

// Plays through the loaded "Level3" by acting on its real objects: it kills an enemy through
// Health, teleports the player, and lets game time run before it reads positions and active
// states. SetUp loads the level and keeps its scene, which the tests search by name or type. The
// first test is one chain in which each step needs the one before it: kill, key, television, door.
// The second stands at the same door without the key as the counterpart.
class WorldContent : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useContent("");
        ASSERT_TRUE(engine->scenes().loadNow("Level3")) << engine->scenes().lastError();
        step(5);
        scene = engine->activeScene();
    }
    SceneObject& named(const std::string& name) {
        SceneObject* o = scene->findByName(name);
        // Throwing lets the function return a reference, and a renamed object fails the test with
        // its name instead of a null access.
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    void putPlayer(vec3 at) {
        PlayerController::_instance->transform().setPosition(at);
        // Three frames let the triggers at the new place notice the player before a test looks at
        // the result.
        step(3);
    }
    bool anyError() const {
        return logged("NullReferenceException") || logged("Exception in") || logged("Spawn failed");
    }
    Scene* scene = nullptr;
};

TEST_F(WorldContent, TheKeyFromEnemy2UnlocksTheTelevisionAndOpensThePillarDoor) {
    Television* tv = scene->findObjectOfType<Television>();
    ASSERT_NE(tv, nullptr);
    EXPECT_TRUE(tv->locked->activeSelf());
    EXPECT_FALSE(tv->unlocked->activeSelf());
    ASSERT_TRUE(MatchController::_instance->keymoveingpoint);

    EnemyController* enemy2 = nullptr;
    for (auto& e : MatchController::_instance->enemies)
        if (e->object().name() == "Enemy2") enemy2 = e.get();
    ASSERT_NE(enemy2, nullptr);
    Health& h = *enemy2->getComponent<Health>();
    h.deducthealth(true, 1000);
    h.deducthealth(true, 1);  // the hit after the hit points run out kills
    ASSERT_FALSE(h.isalive);
    // No frame has run since the kill, so the key cannot come from the kill itself; it appears
    // during the second that follows.
    EXPECT_EQ(scene->findObjectOfType<LevelKey>(), nullptr);
    runSeconds(1.0);
    LevelKey* key = scene->findObjectOfType<LevelKey>();
    ASSERT_NE(key, nullptr) << "the ragdoll drops the key";
    // A Ref turns false once its object is destroyed, which is how the end of the key is checked
    // below. The raw key pointer must not be used after that.
    Ref<SceneObject> keyObj = &key->object();

    putPlayer(key->transform().position() - vec3(0.f, 0.5f, 0.f));
    EXPECT_TRUE(PlayerController::_instance->haskey);
    EXPECT_TRUE(tv->unlocked->activeSelf());
    EXPECT_FALSE(tv->locked->activeSelf());
    runSeconds(0.7);
    EXPECT_FALSE(keyObj);

    SceneObject& left = named("LeftLeaf");
    SceneObject& right = named("RightLeaf");
    // Start positions are recorded so that the test measures the slide: the leaves move 2 units
    // each, in opposite directions along x.
    const float l0 = left.transform().position().x, r0 = right.transform().position().x;
    putPlayer(vec3(-0.5f, 0.05f, -4.8f));
    runSeconds(1.0);
    EXPECT_NEAR(left.transform().position().x, l0 + 2.f, 1e-3f);
    EXPECT_NEAR(right.transform().position().x, r0 - 2.f, 1e-3f);
    EXPECT_FALSE(anyError());
}

TEST_F(WorldContent, WithoutTheKeyTheDoorStaysShutAndThePanelAndFansKeepMoving) {
    SceneObject& left = named("LeftLeaf");
    const float l0 = left.transform().position().x;
    SceneObject& panel = named("SlidingPanel");
    const float p0 = panel.transform().position().x;
    SceneObject& fan = named("FanWest");
    const vec3 f0 = fan.transform().forward();
    putPlayer(vec3(-0.5f, 0.05f, -4.8f));
    runSeconds(0.6);
    EXPECT_FLOAT_EQ(left.transform().position().x, l0);
    // The absolute value accepts a slide in either direction, since the panel's phase at this
    // moment does not matter.
    EXPECT_GT(std::abs(panel.transform().position().x - p0), 0.3f);
    // A dot product below 0.99 means that the fan has turned by more than about 8 degrees.
    EXPECT_LT(glm::dot(fan.transform().forward(), f0), 0.99f);
    EXPECT_FALSE(anyError());
}

}  // namespace rb::test
