// A level as a designer writes it from docs/levels.md alone
// (tests/data/designer/TwoRooms.json): two rooms joined only by a locked door,
// the key carried by the enemy of the first room, two enemies that start
// armed behind the door, the weapon timer on the HUD. The bot wins it; the
// door holds the second room until the key opens it; nothing is hit, shot or
// seen through the partition or the closed door; the armed enemies start
// holding their weapons; the content check passes it.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/content_check.h"
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "game/characters/melee_range.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_sight.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"
#include "game/world/sliding_door.h"
#include "game/world/weapon_timer_ring.h"
#include "tests/game/game_test_support.h"
#include "tests/game/scratch_content.h"
#include "tools/playbot/bot.h"

namespace rb::test {

namespace {

nlohmann::json fixture() {
    std::ifstream in(sourceDir() + "/tests/data/designer/TwoRooms.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

nlohmann::json& placed(nlohmann::json& level, const std::string& name) {
    for (auto& o : level["objects"])
        if (o.value("name", "") == name) return o;
    throw std::runtime_error("no object " + name);
}

}  // namespace

class TwoRooms : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        folder.copyShippedKit();  // the images too
        std::ifstream home(sourceDir() + "/content/scenes/Home.json");
        std::stringstream text;
        text << home.rdbuf();
        folder.write("scenes/Home.json", text.str());
        folder.write("build.json", R"({"scenes": ["Home", "TwoRooms"]})");
    }
    // Enters the level (the fixture, or a changed copy); false when it is refused.
    bool enter(const nlohmann::json& level = fixture()) {
        folder.write("scenes/TwoRooms.json", level.dump(1));
        engine->content().setRoot(folder.root());
        engine->content().forgetLoaded();
        engine->content().loadBuildList();
        trace.clear();
        return engine->scenes().loadNow("TwoRooms");
    }
    SceneObject& named(const std::string& name) {
        for (SceneObject* o : engine->activeScene()->allObjects())
            if (o->path() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    EnemyBody& enemy(const std::string& name) { return named(name).require<EnemyBody>(); }
    PlayerController& player() { return *PlayerController::instance; }
    SlidingDoor& door() { return *engine->activeScene()->findObjectOfType<SlidingDoor>(); }
    // Where a character stands and faces, its agent (if any) held there.
    void standAt(SceneObject& who, vec3 at, float yaw) {
        if (auto* agent = who.getComponent<NavMeshAgent>()) {
            agent->speed = 0.f;
            agent->warp(at);
        }
        who.transform().setPosition(at);
        who.transform().setEulerAngles(vec3(0.f, yaw, 0.f));
    }
    // The player, holding the key, walks into the door's volume (from outside it).
    void openTheDoor() {
        standAt(player().object(), vec3(1.f, 0.05f, 0.f), 270.f);
        step(3);
        player().hasKey = true;
        standAt(player().object(), vec3(-1.8f, 0.05f, 0.f), 270.f);
        runSeconds(1.0);
    }
    bool ended() const {
        return !traced({"\"kind\":\"event\"", "Gamefinish"}).empty() ||
               !traced({"\"kind\":\"event\"", "playerDies"}).empty();
    }
    ScratchContent folder;
};

// The bot takes a weapon, kills the key's carrier, takes the key, opens the
// door and wins against the two armed enemies behind it. The run logs no
// error and, with the debug channel off as in the game, none of the rules'
// chatter.
TEST_F(TwoRooms, TheBotWinsTheLevel) {
    engine->setDebugLog(false);
    ASSERT_TRUE(enter()) << engine->scenes().lastError();
    for (int f = 0; f < 120 * 60 && !ended(); ++f) {
        if (f % 6 == 0) engine->services().input.joystick = playbot::goalSeekingStick(*engine);
        step();
    }
    EXPECT_EQ(traced({"\"kind\":\"event\"", "\"name\":\"Gamefinish\""}).size(), 1u);
    EXPECT_TRUE(traced({"\"kind\":\"event\"", "\"name\":\"playerDies\""}).empty());
    EXPECT_TRUE(door().isOpen());
    EXPECT_THAT(errors(), IsEmpty());
    EXPECT_THAT(traced({"\"kind\":\"log\"", "Colliding with"}), IsEmpty());
    EXPECT_THAT(traced({"\"kind\":\"log\"", "called"}), IsEmpty());
}

// The door is the only way into the second room: before the key nobody
// crosses it, after it the enemies come through.
TEST_F(TwoRooms, TheLockedDoorHoldsTheSecondRoomUntilTheKeyOpensIt) {
    ASSERT_TRUE(enter()) << engine->scenes().lastError();
    auto crossed = [&] {
        int n = 0;
        for (const char* e : {"Enemy2", "Enemy3"}) n += named(e).transform().position().x > -2.6f;
        return n;
    };
    // The player starts the level and stands still by the door, in the first room.
    engine->services().input.joystick = vec2(0.f, 0.3f);
    step(3);
    engine->services().input.joystick = vec2(0.f);
    standAt(player().object(), vec3(-0.5f, 0.05f, 0.f), 270.f);
    for (int i = 0; i < 20 * 60; ++i) {
        step();
        ASSERT_EQ(crossed(), 0) << "through the closed door at " << engine->time().time << " s";
    }
    EXPECT_FALSE(door().isOpen());
    // With the key he walks into the door's volume: it opens, and they come.
    openTheDoor();
    ASSERT_TRUE(door().isOpen());
    standAt(player().object(), vec3(2.f, 0.05f, 0.f), 270.f);
    int most = 0;
    for (int i = 0; i < 15 * 60 && most < 2 && !ended(); ++i) {
        step();
        most = std::max(most, crossed());
    }
    EXPECT_GE(most, 1) << "no enemy came through the open door";
}

// Across the partition or the closed door nobody is in melee reach, no gun
// fires and no enemy sees the player; through the open door all of it works.
TEST_F(TwoRooms, NothingIsHitShotOrSeenThroughAWallOrAClosedDoor) {
    ASSERT_TRUE(enter()) << engine->scenes().lastError();
    engine->services().input.joystick = vec2(0.f, 0.3f);
    step(3);
    engine->services().input.joystick = vec2(0.f);
    EnemyBody& gunner = enemy("Enemy2");
    EnemyBody& swinger = enemy("Enemy3");
    struct Look {
        bool reach, seen;
        int shots;
    };
    // The player at `z` on the first room's side, the two enemies facing him
    // from the other side, 1.6 and 2 m away: his reach, the gunner's sight,
    // then the shots of a second and a half of play.
    auto look = [&](float z) {
        standAt(player().object(), vec3(-2.2f, 0.05f, z), 270.f);
        standAt(swinger.object(), vec3(-3.8f, 0.f, z), 90.f);
        standAt(gunner.object(), vec3(-4.2f, 0.f, z + 0.8f), 90.f);
        step(2);
        const Ref<Transform> p = &player().transform();
        Look l{MeleeRange::inCone(melee_range::player, p, &swinger.transform(), 60.f, 2.2f),
               EnemySight::canSee(&gunner.transform(), p, 60.f, 9.f), 0};
        const size_t before = traced({"\"kind\":\"spawn\"", "templates/bullet.json"}).size();
        runSeconds(1.5);
        l.shots = int(traced({"\"kind\":\"spawn\"", "templates/bullet.json"}).size() - before);
        return l;
    };
    for (float z : {-3.5f, 0.5f}) {  // the partition, then the closed door
        SCOPED_TRACE(z);
        const Look closed = look(z);
        EXPECT_FALSE(closed.reach);
        EXPECT_FALSE(closed.seen);
        EXPECT_EQ(closed.shots, 0);
        EXPECT_TRUE(gunner.canShoot) << "the ring itself reaches through, the shot does not";
    }
    openTheDoor();
    ASSERT_TRUE(door().isOpen());
    const Look open = look(0.5f);
    EXPECT_TRUE(open.reach);
    EXPECT_TRUE(open.seen);
    EXPECT_GT(open.shots, 0);
}

// An enemy placed with Weapon and hasweapon starts holding the weapon as one
// that took it, for every kind that fires or swings; what cannot be held is
// refused with the field named.
TEST_F(TwoRooms, EnemiesStartHoldingTheirWeapons) {
    struct Case {
        const char* weapon;
        const char* model;  // in the hand, "" for none (an enemy shows no bat)
        bool fires, smashes;
        int bullets;  // what one taken gun of the kind brings
    } cases[] = {
        {"gun", "Hand/Gun", true, false, 10},          {"riffle", "Hand/Rifle", true, false, 10},
        {"shotgun", "Hand/Shotgun", true, false, 6},   {"shuriken", "Hand/Shuriken", true, false, 12},
        {"bat", "", false, false, 0},                  {"chair", "Hand/ChairInHand", false, true, 0},
        {"lamp", "Hand/LampInHand", false, true, 0},   {"plantpot", "Hand/PlantInHand", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        nlohmann::json level = fixture();
        placed(level, "Enemy3")["set"]["EnemyV2"] = {{"Weapon", c.weapon}, {"hasweapon", true}};
        ASSERT_TRUE(enter(level)) << engine->scenes().lastError();
        step(2);
        EnemyBody& e = enemy("Enemy3");
        EXPECT_TRUE(e.hasWeapon);
        EXPECT_EQ(e.heldRecord().enemy.stored, c.weapon);
        for (const char* m : {"Hand/Gun", "Hand/Rifle", "Hand/Shotgun", "Hand/Shuriken", "Hand/ChairInHand",
                              "Hand/LampInHand", "Hand/PlantInHand"})
            EXPECT_EQ(named("Enemy3/" + std::string(m)).activeSelf(), std::string(m) == c.model) << m;
        EXPECT_EQ(e.rangeRing->activeSelf(), c.fires);
        EXPECT_EQ(e.bulletLabel->activeSelf(), c.fires);
        Shooter& shooter = e.object().require<Shooter>();
        EXPECT_EQ(shooter.enabled(), c.fires);
        if (c.fires) {
            EXPECT_EQ(shooter.bulletCount, c.bullets) << "the bullets a taken gun brings";
            EXPECT_EQ(e.bulletLabelText->text(), std::to_string(c.bullets));
            EXPECT_EQ(e.navAgent->stoppingDistance, 3.f);
        }
        EXPECT_EQ(e.meleeRangeImage().activeSelf(), c.smashes);
        EXPECT_THAT(errors(), IsEmpty());
    }
    struct Refused {
        nlohmann::json set;
        const char* message;
    } refused[] = {
        {{{"Weapon", "nothing"}, {"hasweapon", true}}, "hasweapon with Weapon 'nothing'"},
        {{{"Weapon", "bat"}}, "Weapon 'bat' without hasweapon: the enemy would swing it with empty hands"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.message);
        nlohmann::json level = fixture();
        placed(level, "Enemy3")["set"]["EnemyV2"] = r.set;
        EXPECT_FALSE(enter(level));
        const std::string& why = engine->scenes().lastError();
        for (const char* part : {"scenes/TwoRooms.json", "object 'Enemy3'", "component EnemyV2", "field 'Weapon'"})
            EXPECT_NE(why.find(part), std::string::npos) << why;
        EXPECT_NE(why.find(r.message), std::string::npos) << why;
    }
}

// The weapon timer comes from templates/gun_timer.json, placed with a
// component added (its animator) and a child switched off: it runs.
TEST_F(TwoRooms, ThePlacedWeaponTimerRuns) {
    ASSERT_TRUE(enter()) << engine->scenes().lastError();
    runSeconds(2.5);
    WeaponTimerRing* ring = engine->activeScene()->findObjectOfType<WeaponTimerRing>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->object().path(), "TimerCanvas/WeaponTimer");
    EXPECT_NEAR(ring->fillImage->fillAmount, 0.5f, 0.02f);
    EXPECT_FALSE(named("TimerCanvas/WeaponTimer/Icon").activeSelf());
}

// roombrawl --check-content passes the level: no error.
TEST_F(TwoRooms, TheContentCheckPassesIt) {
    ASSERT_TRUE(enter()) << engine->scenes().lastError();
    EXPECT_THAT(reviewContent(*engine).errors, IsEmpty());
}

}  // namespace rb::test
