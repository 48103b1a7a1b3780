// Weapon pickups: what the player or an enemy ends up with, what is left
// lying, and how many guns are asked for, touch by touch.
#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/world/bat_pickup.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Drives weapon pickups against a player or an enemy in a small arena and checks who ends up
// armed, how many bullets they have, whether the pickup still lies there and how many gun spawn
// events follow. A test builds the arena with one of the set-up methods, puts a weapon in
// someone's hands, and then fires the pickup's trigger handler directly through touch. Set-up has
// to come first, because the enemy and bat pointers are null until then. Spawn requests show up
// only as time passes, so they are counted last, over a simulated wait. The player's gun cases are
// rows of a table, while enemies, bats, a stray bullet, real contact and spinning have tests of
// their own.
enum class Holding { nothing, pistol, rifle, bat, chair, lamp, plantpot };

class PickupTest : public LevelFixture {
protected:
    // The arena with one pickup at (3, 0, 3) and one more, inactive, spot gun.
    SceneObject& setUp(const std::string& tmpl) {
        begin();
        enemy = &addEnemy(vec3(-6, 0, -6));
        SceneObject& p = addGun(vec3(3, 0, 3), true, tmpl);
        addGun(vec3(-3, 0, 3), false);
        finish();
        step();
        return p;
    }
    // Guns come with 5 bullets through armPlayer. The other weapons only have their two fields
    // set, so the bullet count stays as it was and no hand model is switched on.
    void hold(Holding h) {
        switch (h) {
            case Holding::nothing: break;
            case Holding::pistol: armPlayer(5); break;
            case Holding::rifle: armPlayer(5, true); break;
            default:
                player->hasWeapon = true;
                player->heldWeapon = h == Holding::bat     ? PlayerController::Weapon::Bat
                                     : h == Holding::chair ? PlayerController::Weapon::Chair
                                     : h == Holding::lamp  ? PlayerController::Weapon::Lamp
                                                           : PlayerController::Weapon::PlantPot;
        }
    }
    // Calls the handler without moving anything or stepping physics, so the result can be checked
    // at once. Both objects are dereferenced unchecked: the pickup needs a PickupTrigger and the
    // toucher a Collider.
    void touch(SceneObject& pickup, SceneObject& who) {
        pickup.getComponent<PickupTrigger>()->onTriggerEnter(*who.getComponent<Collider>());
    }
    // Counts only events raised during the wait, since the earlier total is subtracted. The extra
    // 0.1 s lets a request due at five seconds land inside the window.
    int respawnsAfterFiveSeconds() {
        int before = raised("onGunSpawn");
        runSeconds(5.1);
        return raised("onGunSpawn") - before;
    }
    EnemyBody* enemy = nullptr;
};

// One row: what the player holds at the touch, and what must be true afterwards. A taken pickup
// also implies ten more bullets.
struct PlayerCase {
    const char* name;
    const char* tmpl;
    Holding holding;
    bool taken;
    int respawns;
    PlayerController::Weapon after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlayerCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const PlayerCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface rather than TestWithParam because the fixture already brings in the
// GoogleTest Test base.
class PlayerPickups : public PickupTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerPickups, TakesAddsAndAsksForGuns) {
    const PlayerCase& c = GetParam();
    SceneObject& pickup = setUp(c.tmpl);
    hold(c.holding);
    // Read after hold, which may load the gun. RifleAbsorbsPistol starts from 5, so both the count
    // and the label must reach 15.
    int bullets = shooting->bulletCount;
    touch(pickup, *playerObj);
    EXPECT_EQ(!pickup.activeSelf(), c.taken);
    EXPECT_EQ(shooting->bulletCount, bullets + (c.taken ? 10 : 0));
    if (c.taken) {
        EXPECT_EQ(playerLabel->text(), std::to_string(bullets + 10));
    }
    EXPECT_TRUE(player->hasWeapon == (c.holding != Holding::nothing || c.taken));
    // The held weapon means something only while armed. Each row of the present table ends armed,
    // so the check runs for all of them.
    if (player->hasWeapon) {
        EXPECT_EQ(player->heldWeapon, c.after);
    }
    EXPECT_EQ(respawnsAfterFiveSeconds(), c.respawns);
}

// Three outcomes: empty hands take the gun and two spawns follow, a gun absorbs its own kind or a
// rifle absorbs a pistol and one follows, and anything else leaves the pickup with none. Names
// become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pickup, PlayerPickups,
                         ::testing::Values(PlayerCase{"UnarmedTakesPistol", "templates/gun_pickup.json",
                                                      Holding::nothing, true, 2, PlayerController::Weapon::Gun},
                                           PlayerCase{"UnarmedTakesRifle", "templates/rifle_pickup.json",
                                                      Holding::nothing, true, 2, PlayerController::Weapon::Rifle},
                                           PlayerCase{"RifleAbsorbsPistol", "templates/gun_pickup.json", Holding::rifle,
                                                      true, 1, PlayerController::Weapon::Rifle},
                                           PlayerCase{"PistolAbsorbsPistol", "templates/gun_pickup.json",
                                                      Holding::pistol, true, 1, PlayerController::Weapon::Gun},
                                           PlayerCase{"RifleAbsorbsRifle", "templates/rifle_pickup.json",
                                                      Holding::rifle, true, 1, PlayerController::Weapon::Rifle},
                                           PlayerCase{"PistolLeavesRifle", "templates/rifle_pickup.json",
                                                      Holding::pistol, false, 0, PlayerController::Weapon::Gun},
                                           PlayerCase{"BatLeavesPistol", "templates/gun_pickup.json", Holding::bat,
                                                      false, 0, PlayerController::Weapon::Bat},
                                           PlayerCase{"ChairLeavesRifle", "templates/rifle_pickup.json", Holding::chair,
                                                      false, 0, PlayerController::Weapon::Chair},
                                           PlayerCase{"LampLeavesPistol", "templates/gun_pickup.json", Holding::lamp,
                                                      false, 0, PlayerController::Weapon::Lamp},
                                           PlayerCase{"PlantLeavesPistol", "templates/gun_pickup.json",
                                                      Holding::plantpot, false, 0, PlayerController::Weapon::PlantPot}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, UnarmedEnemyTakesThePistolWithTenBulletsAndTwoRequests) {
    SceneObject& pickup = setUp("templates/gun_pickup.json");
    Shooter& s = *enemy->getComponent<Shooter>();
    touch(pickup, enemy->object());
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_TRUE(enemy->hasWeapon);
    EXPECT_EQ(enemy->heldWeapon, EnemyBody::Weapon::Gun);
    EXPECT_EQ(s.bulletCount, 10);
    EXPECT_EQ(enemy->bulletLabelText->text(), "10");  // what the gun holds, not the 0 it was armed with
    EXPECT_EQ(sounds("recoil"), 1);
    // Counts cannot be negative, so a zero sum means neither of the player's pickup events was
    // raised.
    EXPECT_EQ(raised("player_havethe_gun") + raised("weoponpicked"), 0);
    EXPECT_EQ(respawnsAfterFiveSeconds(), 2);
}

TEST_F(PickupTest, UnarmedEnemyTakesTheRifle) {
    SceneObject& pickup = setUp("templates/rifle_pickup.json");
    touch(pickup, enemy->object());
    EXPECT_EQ(enemy->heldWeapon, EnemyBody::Weapon::Rifle);
    EXPECT_TRUE(enemy->rifleInHand->activeSelf());
    EXPECT_FALSE(pickup.activeSelf());
}

// Unlike the player, who leaves a pistol while holding a bat, the enemy uses up the pickup: ten
// bullets go to the Shooter, but the bat stays in hand and no recoil sound plays.
TEST_F(PickupTest, EnemyWithABatAbsorbsThePistol) {
    SceneObject& pickup = setUp("templates/gun_pickup.json");
    enemy->hasWeapon = true;
    enemy->heldWeapon = EnemyBody::Weapon::Bat;
    touch(pickup, enemy->object());
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_EQ(enemy->heldWeapon, EnemyBody::Weapon::Bat);
    EXPECT_EQ(enemy->getComponent<Shooter>()->bulletCount, 10);
    EXPECT_EQ(sounds("recoil"), 0);
    EXPECT_EQ(respawnsAfterFiveSeconds(), 1);
}

TEST_F(PickupTest, ABulletPassingThroughChangesNothing) {
    SceneObject& pickup = setUp("templates/gun_pickup.json");
    SceneObject& round = spawnTemplate("templates/bullet.json", vec3(3, 1, 3));
    touch(pickup, round);
    EXPECT_TRUE(pickup.activeSelf());
    EXPECT_EQ(respawnsAfterFiveSeconds(), 0);
}

// The one gun test that goes through real overlap instead of touch. Each event must come exactly
// once, although the player stays on the spot for three steps.
TEST_F(PickupTest, WalkingIntoThePickupTakesIt) {
    SceneObject& pickup = setUp("templates/gun_pickup.json");
    playerObj->transform().setPosition(vec3(3, 0, 3));
    step(3);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_TRUE(player->hasWeapon);
    EXPECT_EQ(raised("player_havethe_gun"), 1);
    EXPECT_EQ(raised("weoponpicked"), 1);
}

TEST_F(PickupTest, PickupsSpinOneDegreePerPhysicsStepUnlessTold) {
    SceneObject& spinning = setUp("templates/gun_pickup.json");
    // The second gun from setUp, inactive until now. It is told to stand still before it is
    // activated, so it never gets a step in which to turn.
    SceneObject& still = *gm->spotGuns[1];
    still.getComponent<PickupTrigger>()->standStill = true;
    still.setActive(true);
    float yaw0 = spinning.transform().eulerAngles().y;
    quat still0 = still.transform().rotation();
    // Matching the physics step to the frame step gives one physics step per frame, so 25 frames
    // turn the pickup 25 degrees. The plain subtraction below relies on the yaw not wrapping in
    // between.
    engine->setFixedDeltaTime(0.02f);
    step(25, 0.02f);
    EXPECT_NEAR(spinning.transform().eulerAngles().y - yaw0, 25.f, 0.01f);
    EXPECT_EQ(still.transform().rotation(), still0);
}

// Adds a bat in place of the guns. Its tests look at the renderer, collider and glow separately
// rather than at whether the object is active.
class BatTest : public PickupTest {
protected:
    BatPickup* bat = nullptr;
    MeshRenderer* look = nullptr;
    BoxCollider* volume = nullptr;
    SpriteRenderer* glow = nullptr;  // shows exactly while the bat lies there
    SceneObject& setUpBat() {
        begin();
        enemy = &addEnemy(vec3(-6, 0, -6));
        SceneObject& b = spawnTemplate("templates/bat_pickup.json", vec3(3, 0, 3));
        finish();
        step();
        bat = b.getComponent<BatPickup>();
        look = b.getComponent<MeshRenderer>();
        volume = b.getComponent<BoxCollider>();
        glow = b.findChild("Glow")->getComponent<SpriteRenderer>();
        return b;
    }
};

TEST_F(BatTest, PlayerTakesTheBatWhichComesBackFiveSecondsLater) {
    SceneObject& b = setUpBat();
    SceneObject& image = gizmos->rangeImage->object();
    touch(b, *playerObj);
    EXPECT_TRUE(player->hasWeapon);
    EXPECT_EQ(player->heldWeapon, PlayerController::Weapon::Bat);
    EXPECT_TRUE(player->batInHand->activeSelf());
    EXPECT_TRUE(image.activeSelf());
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(volume->enabled());
    // No time has passed since the touch, so the glow is still on; it goes out during the run that
    // follows.
    EXPECT_TRUE(glow->enabled());
    runSeconds(0.2);
    EXPECT_FALSE(glow->enabled()) << "an empty spot does not glow";
    EXPECT_GT(image.transform().localScale().x, 1.05f);  // the pulse swells
    runSeconds(0.4);
    EXPECT_NEAR(image.transform().localScale().x, 1.f, 1e-3f);  // and springs back
    // Brings the total to 0.2 + 0.4 + 4.5 = 5.1 s, just past the return. The glow gets a further
    // 0.1 s to follow.
    runSeconds(4.5);
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(volume->enabled());
    runSeconds(0.1);
    EXPECT_TRUE(glow->enabled());
    EXPECT_FALSE(player->hasWeapon);
    EXPECT_EQ(raised("weoponpicked") + raised("player_havethe_gun"), 0);
}

TEST_F(BatTest, EnemyTakesTheBatForGood) {
    SceneObject& b = setUpBat();
    touch(b, enemy->object());
    EXPECT_TRUE(enemy->hasWeapon);
    EXPECT_EQ(enemy->heldWeapon, EnemyBody::Weapon::Bat);
    // Longer than the five seconds after which a bat taken by the player is back.
    runSeconds(6.0);
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(volume->enabled());
    EXPECT_FALSE(glow->enabled());
}

// One bat serves both halves, because the player's refused touch must leave it lying there for the
// enemy.
TEST_F(BatTest, AnArmedCharacterLeavesTheBat) {
    SceneObject& b = setUpBat();
    armPlayer(5);
    touch(b, *playerObj);
    EXPECT_EQ(player->heldWeapon, PlayerController::Weapon::Gun);
    EXPECT_TRUE(look->enabled());
    enemy->hasWeapon = true;
    enemy->heldWeapon = EnemyBody::Weapon::Gun;
    touch(b, enemy->object());
    EXPECT_EQ(enemy->heldWeapon, EnemyBody::Weapon::Gun);
    EXPECT_TRUE(look->enabled());
}

}  // namespace rb::test
