// The key, the television, the sliding doors and the moving walls: in a small
// level with the real physics triggers, and as they ship in their level, where
// the key falls from Enemy2's ragdoll, unlocks the television, flies to it and
// opens the door between the pillars while the panel keeps sliding.
#include <cmath>

#include "engine/core/math.h"
#include "engine/runtime/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/world/fan.h"
#include "game/world/level_key.h"
#include "game/world/sliding_door.h"
#include "game/world/sliding_wall.h"
#include "game/world/television.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Builds the small level with a key in it. The key is taken through the physics trigger, so a test
// moves the player and then steps; nothing calls the key directly.
class KeyDoorTest : public LevelFixture {
protected:
    // A key trigger at `at`, a collecting point far off, and optionally the television.
    void buildKeyLevel(vec3 at, bool withTelevision) {
        // Runs during build, before the components wake, so the collecting point and the two
        // screens are already set when the key and the television start.
        beforeWake = [=, this] {
            SceneObject& point = scene->createObject("KeyPoint");
            point.transform().setPosition(vec3(20.f, 5.f, 20.f));
            gm->keyCollectPoint = &point.transform();
            if (withTelevision) {
                SceneObject& tvObj = scene->createObject("Television");
                tv = &tvObj.addComponent<Television>();
                // The screens begin in the locked state, the unlocked one off and the locked one
                // on, so a later swap can be seen on both.
                tv->unlockedScreen = &child(tvObj, "Unlocked", false);
                tv->lockedScreen = &child(tvObj, "Locked", true);
            }
            keyObj = &scene->createObject("Key");
            keyObj->transform().setPosition(at);
            auto& trigger = keyObj->addComponent<SphereCollider>();
            trigger.isTrigger = true;
            trigger.radius = 0.5f;
            key = &keyObj->addComponent<LevelKey>();
        };
        build();
    }
    // Only moves the player. The trigger notices him at the next physics step, so callers have to
    // step before checking anything.
    void touchKey() { playerObj->transform().setPosition(keyObj->transform().position()); }

    Television* tv = nullptr;
    // A Ref, because the key destroys its object at the end of its flight and the tests check for
    // that. The plain pointer key below may only be used while this still holds an object.
    Ref<SceneObject> keyObj;
    LevelKey* key = nullptr;
};

// The flight is watched from both sides: 0.6 s after the touch the key must still exist and be
// past x = 15, having covered more than 9 of the 14 units from 6 to 20, and by 0.7 s it must be
// gone.
TEST_F(KeyDoorTest, TouchGivesTheKeyUnlocksTheTelevisionAndTheKeyFliesOff) {
    buildKeyLevel(vec3(6.f, 1.f, 0.f), true);
    step(3);
    EXPECT_FALSE(player->hasKey);
    touchKey();
    step(2);  // one physics step at least
    EXPECT_TRUE(player->hasKey);
    EXPECT_TRUE(tv->unlockedScreen->activeSelf());
    EXPECT_FALSE(tv->lockedScreen->activeSelf());
    EXPECT_EQ(sounds("unlockedsfx"), 1);
    const double collectedAt = gameTime();
    while (gameTime() < collectedAt + 0.6) step();
    ASSERT_TRUE(keyObj);
    const vec3 flying = keyObj->transform().position();
    EXPECT_GT(flying.x, 15.f);  // most of the way to the collecting point
    while (gameTime() < collectedAt + 0.7) step();
    EXPECT_FALSE(keyObj);
    EXPECT_EQ(sounds("unlockedsfx"), 1);  // collected once only
}

TEST_F(KeyDoorTest, WithoutATelevisionTheKeyIsStillTakenChimesAndFliesOff) {
    buildKeyLevel(vec3(6.f, 1.f, 0.f), false);
    step(3);
    touchKey();
    step(2);
    EXPECT_TRUE(player->hasKey);
    EXPECT_EQ(sounds("unlockedsfx"), 1);
    EXPECT_THAT(errors(), IsEmpty());
    runSeconds(0.7);
    EXPECT_FALSE(keyObj);
}

// The intruder stands right in the key with a body and a collider of its own, so the key has every
// chance to react to it.
TEST_F(KeyDoorTest, EnemiesDoNotTakeTheKey) {
    buildKeyLevel(vec3(6.f, 1.f, 0.f), true);
    SceneObject& enemy = scene->createObject("Intruder");
    enemy.setTag("enemy");
    enemy.transform().setPosition(vec3(6.f, 1.f, 0.f));
    auto& body = enemy.addComponent<Rigidbody>();
    // Without this it would fall out of the key during the half second.
    body.useGravity = false;
    enemy.addComponent<CapsuleCollider>();
    runSeconds(0.5);
    EXPECT_FALSE(player->hasKey);
    EXPECT_FALSE(tv->unlockedScreen->activeSelf());
    EXPECT_TRUE(keyObj);
}

// Each physics step adds bobAmplitude * sin(bobSpeed * clock) to the rest point, so the drift
// accumulates and is no offset from a fixed height. At a clock of 0.5 s the step adds 0.01 *
// sin(1), about 0.0084.
TEST_F(KeyDoorTest, TheRestPointDriftsBySineOfTheFixedClockAndTheKeyFollows) {
    buildKeyLevel(vec3(6.f, 1.f, 0.f), true);
    key->bobAmplitude = 0.01f;
    key->bobSpeed = 2.f;
    step();  // set-up
    double expectY = key->restPoint.y;
    for (int i = 0; i < 30; ++i) {
        // Read before the step, because the step moves the clock on and the drift uses the value
        // from before.
        const double clock = engine->time().fixedTime;
        const float before = keyObj->transform().position().y;
        step(1, engine->time().fixedDeltaTime);  // exactly one physics step
        expectY += 0.01 * std::sin(2.0 * clock);
        EXPECT_NEAR(key->restPoint.y, expectY, 1e-4);
        // The key follows the rest point already moved in this step and closes 0.02 * 14 = 0.28 of
        // the gap: a gap of 0.01 moves it by 0.0028. The 0.02 is the length of a physics step.
        const float pulled = before + (key->restPoint.y - before) * 0.02f * 14.f;
        EXPECT_NEAR(keyObj->transform().position().y, pulled, 1e-4);
    }
}

// The player starts inside the door's trigger, so the first physics step after buildDoor counts as
// his entry. hasKey must therefore be set before the clock runs.
class DoorTest : public LevelFixture {
protected:
    // A door trigger around the player's start, leaves one unit either side.
    void buildDoor(bool x, bool z) {
        beforeWake = [=, this] {
            SceneObject& doorObj = scene->createObject("Door");
            doorObj.transform().setPosition(vec3(0.f, 1.f, 0.f));
            auto& trigger = doorObj.addComponent<BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = vec3(3.f);
            door = &doorObj.addComponent<SlidingDoor>();
            door->slideAlongX = x;
            door->slideAlongZ = z;
            door->slideDistance = 1.5f;
            door->slideTime = 0.5f;
            left = &child(doorObj, "Left");
            // The leaves differ in x and in z, so one layout serves both slide axes.
            left->transform().setPosition(vec3(-1.f, 1.f, -1.f));
            right = &child(doorObj, "Right");
            right->transform().setPosition(vec3(1.f, 1.f, 1.f));
            door->leftLeaf = left;
            door->rightLeaf = right;
        };
        build();
    }
    SlidingDoor* door = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

// The left leaf moves by leftMove and the right one by its opposite. With the key and x, the left
// goes from -1 to 0.5 and the right from 1 to -0.5; without an axis or without the key both stay.
TEST_F(DoorTest, LeavesSlideApartOnlyForAPlayerWithTheKey) {
    struct Case {
        bool x, z, haskey;
        vec3 leftMove;
    } cases[] = {
        {true, false, false, vec3(0.f)},           {true, false, true, vec3(1.5f, 0.f, 0.f)},
        {false, true, true, vec3(0.f, 0.f, 1.5f)}, {true, true, true, vec3(1.5f, 0.f, 0.f)},  // x wins
        {false, false, true, vec3(0.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " z " << c.z << " key " << c.haskey);
        buildDoor(c.x, c.z);
        player->hasKey = c.haskey;
        const vec3 l0 = left->transform().position(), r0 = right->transform().position();
        runSeconds(0.25);
        // Linear: half way at half the time (within a physics step of the entry).
        const float half = glm::length(c.leftMove) > 0.f ? 0.5f : 0.f;
        // Half way is -1 + 0.75 = -0.25 for the left leaf along x. The leaf travels 3 units per
        // second, so 0.12 allows for 0.04 s of delay before the entry is noticed.
        EXPECT_NEAR(left->transform().position().x, l0.x + c.leftMove.x * half, 0.12f);
        EXPECT_NEAR(left->transform().position().z, l0.z + c.leftMove.z * half, 0.12f);
        runSeconds(0.5);
        EXPECT_NEAR(glm::distance(left->transform().position(), l0 + c.leftMove), 0.f, 1e-4f);
        EXPECT_NEAR(glm::distance(right->transform().position(), r0 - c.leftMove), 0.f, 1e-4f);
    }
}

// A slide starts from where the leaves stand, not from their first places: the left leaf goes from
// -1 to 0.5 and then to 2, the right one from 1 to -0.5 and then to -2.
TEST_F(DoorTest, EachEntryWithTheKeyOpensTheLeavesFurther) {
    buildDoor(true, false);
    player->hasKey = true;
    runSeconds(1.0);
    EXPECT_NEAR(left->transform().position().x, 0.5f, 1e-4f);
    // The trigger reaches 1.5 units from the door's centre, so z = 8 is well outside. The time
    // that follows lets physics see him leave; without that, coming back would be no new entry.
    playerObj->transform().setPosition(vec3(0.f, 1.f, 8.f));
    runSeconds(0.2);
    playerObj->transform().setPosition(vec3(0.f, 1.f, 0.f));
    runSeconds(1.0);
    EXPECT_NEAR(left->transform().position().x, 2.f, 1e-4f);
    EXPECT_NEAR(right->transform().position().x, -2.f, 1e-4f);
}

// The door slides along its own axis, so a door turned in the level opens
// along its leaves: they move apart, never into each other.
TEST_F(DoorTest, ATurnedDoorOpensAlongItsLeaves) {
    for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
        SCOPED_TRACE(::testing::Message() << "yaw " << yaw);
        buildDoor(true, false);
        SceneObject& doorObj = *left->parent();
        doorObj.transform().setRotation(fromEuler(vec3(0.f, yaw, 0.f)));
        // Set in the door's own frame after the turn, which replaces the world positions given by
        // buildDoor and puts both leaves on the axis they slide along.
        left->transform().setLocalPosition(vec3(1.f, 0.f, 0.f));  // the left leaf on the door's own +x
        right->transform().setLocalPosition(vec3(-1.f, 0.f, 0.f));
        player->hasKey = true;
        const vec3 centre = doorObj.transform().position();
        // The expected move is 1.5 along the door's own x, turned into the world: at a yaw of 90
        // it lies along the world's z.
        const vec3 along = rotate(doorObj.transform().rotation(), vec3(1.5f, 0.f, 0.f));
        const vec3 l0 = left->transform().position(), r0 = right->transform().position();
        runSeconds(1.0);
        EXPECT_NEAR(glm::distance(left->transform().position(), l0 + along), 0.f, 1e-4f);
        EXPECT_NEAR(glm::distance(right->transform().position(), r0 - along), 0.f, 1e-4f);
        // The leaf starts 1 unit from the centre and ends 2.5 away. Had it moved inwards it would
        // end only 0.5 away, on the other side.
        EXPECT_GT(glm::distance(left->transform().position(), centre), glm::distance(l0, centre) + 1.f);
    }
}

// The wall needs neither player nor managers, so it runs alone in an empty scene, starting at the
// origin.
class WallTest : public EngineTest {
protected:
    SceneObject& wall(bool x, bool z) {
        Scene& s = emptyScene();
        SceneObject& w = s.createObject("Wall");
        auto& m = w.addComponent<SlidingWall>();
        m.moveAlongX = x;
        m.moveAlongZ = z;
        m.legDistance = 2.f;
        m.legTime = 1.f;
        // A test may build several walls on one engine, so runTo counts from this reading and not
        // from the engine's zero.
        t0 = engine->time().time;
        return w;
    }
    // Runs the clock to `t` seconds after the wall's scene began.
    void runTo(double t) {
        while (engine->time().time - t0 + 1e-6 < t) step();
    }
    double t0 = 0.0;
};

// The first leg covers 2 units in 1 s, from 0 to +2. Each later one covers 4 units in 2 s, so the
// wall passes 0 at 2 s, reaches -2 at 3 s and is back at +2 at 5 s.
TEST_F(WallTest, SwingsFromStartToPlusVThenAcrossTheWholeRange) {
    for (int axis : {0, 2}) {
        SCOPED_TRACE(axis);
        SceneObject& w = wall(axis == 0, axis == 2);
        const int other = axis == 0 ? 2 : 0;
        struct Sample {
            double t;
            float at;
        } samples[] = {{0.5, 1.f}, {1.0, 2.f}, {2.0, 0.f}, {3.0, -2.f}, {4.0, 0.f}, {5.0, 2.f}, {7.0, -2.f}};
        for (const Sample& s : samples) {
            runTo(s.t);
            // Each leg may begin a frame after the last one ended: a frame's travel per leg.
            const int legs = s.t < 1.0 ? 0 : 1 + int((s.t - 1.0) / 2.0);
            // At 2 units per second a frame of 1/60 s is about 0.033 units. At 5 s legs is 1 +
            // int(4 / 2) = 3, which allows 0.01 + 4 * 0.034 = 0.146.
            EXPECT_NEAR(w.transform().position()[axis], s.at, 0.01f + 0.034f * float(legs + 1)) << "at " << s.t;
            EXPECT_FLOAT_EQ(w.transform().position()[other], 0.f);
        }
        // The first leg only covers half the range, so the distance is doubled once, from 2 to 4,
        // and the flag records that this has been done.
        EXPECT_TRUE(w.getComponent<SlidingWall>()->legsDoubled);
        EXPECT_FLOAT_EQ(w.getComponent<SlidingWall>()->legDistance, 4.f);
    }
}

TEST_F(WallTest, KeepsTimeOverManyLegs) {
    SceneObject& w = wall(true, false);
    // One leg of 1 s out, then twenty of 2 s across: back at +2 at 41 s,
    // within a frame's travel (2 units/s over 1/60 s), not a frame per leg late.
    runTo(41.0);
    // An even number of crossings ends on the side where they began. If each of the twenty started
    // a frame late, the wall would be about 0.67 units off by now, far beyond the one frame
    // allowed here.
    EXPECT_NEAR(w.transform().position().x, 2.f, 2.f / 60.f + 1e-3f);
    runTo(42.0);
    EXPECT_NEAR(w.transform().position().x, 0.f, 2.f / 60.f + 1e-3f);
}

TEST_F(WallTest, WithoutAnAxisTheWallNeverMoves) {
    SceneObject& w = wall(false, false);
    // Away from the origin, so a wall that was put back to a start of zero would be noticed too.
    w.transform().setPosition(vec3(1.f, 0.f, 1.f));
    runTo(3.0);
    EXPECT_EQ(w.transform().position(), vec3(1.f, 0.f, 1.f));
    EXPECT_EQ(engine->tweens().activeCount(), 0u);
}

// Runs against a complete level loaded by name, so objects are looked up by the names they have
// there, and expected positions are relative to where they were found.
class WorldContent : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useContent("");
        // The level with the key, the television, a door, a moving wall and fans.
        ASSERT_TRUE(engine->scenes().loadNow("Level14")) << engine->scenes().lastError();
        step(5);
        scene = engine->activeScene();
    }
    // Throws instead of returning null, so an object missing from the level fails the test with
    // its name and not with a crash at the first use.
    SceneObject& named(const std::string& name) {
        SceneObject* o = scene->findByName(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Three frames of 1/60 s contain at least two physics steps, so the triggers at the new place
    // have been noticed on return.
    void putPlayer(vec3 at) {
        PlayerController::instance->transform().setPosition(at);
        step(3);
    }
    Scene* scene = nullptr;
};

TEST_F(WorldContent, TheKeyFromItsEnemyUnlocksTheTelevisionAndOpensTheDoor) {
    Television* tv = scene->findObjectOfType<Television>();
    ASSERT_NE(tv, nullptr);
    EXPECT_TRUE(tv->lockedScreen->activeSelf());
    EXPECT_FALSE(tv->unlockedScreen->activeSelf());
    ASSERT_TRUE(MatchController::instance->keyCollectPoint);

    EnemyBody* keeper = nullptr;  // the first enemy of the grid carries the key
    // The list holds a more general type, and the cast gives null if the object of that name is no
    // EnemyBody; the check after the loop catches that as well as a missing name.
    for (auto& e : MatchController::instance->enemies)
        if (e->object().name() == "Enemy1") keeper = dynamic_cast<EnemyBody*>(e.get());
    ASSERT_NE(keeper, nullptr);
    Health& h = *keeper->getComponent<Health>();
    h.takeDamage(true, 1000);
    h.takeDamage(true, 1);  // the hit after the hit points run out kills
    ASSERT_FALSE(h.living);
    // The key does not appear at the moment of death but some time within the next second, so it
    // is looked for once before and once after.
    EXPECT_EQ(scene->findObjectOfType<LevelKey>(), nullptr);
    runSeconds(1.0);
    LevelKey* key = scene->findObjectOfType<LevelKey>();
    ASSERT_NE(key, nullptr) << "the ragdoll drops the key";
    // Taken before the touch, because the key is destroyed after its flight and the pointer key
    // must not be used from then on.
    Ref<SceneObject> keyObj = &key->object();

    putPlayer(key->transform().position() - vec3(0.f, 0.5f, 0.f));
    EXPECT_TRUE(PlayerController::instance->hasKey);
    EXPECT_TRUE(tv->unlockedScreen->activeSelf());
    EXPECT_FALSE(tv->lockedScreen->activeSelf());
    runSeconds(0.7);
    EXPECT_FALSE(keyObj);

    SceneObject& left = named("LeftLeaf");
    SceneObject& right = named("RightLeaf");
    // Measured before the player is moved, since the door may already begin to slide during the
    // steps inside putPlayer.
    const float l0 = left.transform().position().x, r0 = right.transform().position().x;
    putPlayer(named("Door1").transform().position() + vec3(0.f, 0.05f, 1.2f));
    runSeconds(1.0);
    // The leaves of this level slide 2 units along x, the left one up and the right one down.
    EXPECT_NEAR(left.transform().position().x, l0 + 2.f, 1e-3f);
    EXPECT_NEAR(right.transform().position().x, r0 - 2.f, 1e-3f);
    EXPECT_THAT(errors(), IsEmpty());
}

// The player goes to the same spot that opens the door in the test above, so the key is the only
// thing he lacks. The starting values are read before he is moved.
TEST_F(WorldContent, WithoutTheKeyTheDoorStaysShutAndThePanelAndFansKeepMoving) {
    SceneObject& left = named("LeftLeaf");
    const float l0 = left.transform().position().x;
    SceneObject& panel = named("MovingWall1");
    const float p0 = panel.transform().position().x;
    SceneObject& fan = named("Fan1");
    const vec3 f0 = fan.transform().forward();
    putPlayer(named("Door1").transform().position() + vec3(0.f, 0.05f, 1.2f));
    runSeconds(0.6);
    EXPECT_FLOAT_EQ(left.transform().position().x, l0);
    EXPECT_GT(std::abs(panel.transform().position().x - p0), 0.3f);
    // Both directions have length 1, so a product below 0.99 means that the fan has turned by more
    // than about 8 degrees.
    EXPECT_LT(glm::dot(fan.transform().forward(), f0), 0.99f);
    EXPECT_THAT(errors(), IsEmpty());
}

}  // namespace rb::test
