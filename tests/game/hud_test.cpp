// The HUD of a shipped level beyond the design's panels: the held weapon's
// icon and name, the bat's time ring, the level number and the first
// level's goal line.
#include "engine/core/services.h"
#include "engine/runtime/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/player_controller.h"
#include "game/presentation/level_intro.h"
#include "game/presentation/weapon_hud.h"
#include "tests/game/game_test_support.h"

namespace rb::test {

class HudTest : public ShippedGameTest {
protected:
    void enter(const std::string& level) {
        ShippedGameTest::enter(level);
        hud = engine->activeScene()->findObjectOfType<WeaponHud>();
        ASSERT_TRUE(hud);
    }
    const Image& ring() const { return *hud->timerRing; }
    WeaponHud* hud = nullptr;
};

TEST_F(HudTest, TheCornerShowsWhatThePlayerHolds) {
    enter("Level2");
    using Weapon = PlayerController::Weapon;
    struct Case {
        Weapon weapon;
        bool held;
        const char* sprite;
        const char* name;
    } cases[] = {
        {Weapon::Gun, true, "images/pistol.png", "PISTOL"},
        {Weapon::Rifle, true, "images/rifle.png", "RIFLE"},
        {Weapon::Chair, true, "images/chair.png", "CHAIR"},
        {Weapon::Lamp, true, "images/lamp.png", "LAMP"},
        {Weapon::PlantPot, true, "images/plantpot.png", "PLANT POT"},
        {Weapon::Gun, false, "images/fist.png", ""},  // the last weapon's kind stays behind when he drops it
    };
    PlayerController& player = *PlayerController::instance;
    for (const Case& c : cases) {
        player.heldWeapon = c.weapon;
        player.hasWeapon = c.held;
        step();
        EXPECT_EQ(hud->icon->sprite, c.sprite) << c.name;
        EXPECT_EQ(hud->label->text(), c.name);
        EXPECT_FALSE(ring().object().activeSelf()) << c.name;
    }
    EXPECT_EQ(traced({"\"kind\":\"text\"", "GunIndicator/Name", "\"PLANT POT\""}).size(), 1u);
}

TEST_F(HudTest, TheBatsRingEmptiesOverItsFiveSecondsAndWarnsInTheLast) {
    enter("Level1");
    // Left onto the bat, three cells beside him, as a player would.
    engine->services().input.joystick = {-1.f, 0.f};
    for (int i = 0; i < 60 && hud->label->text() != "BAT"; ++i) step();
    engine->services().input.joystick = {0.f, 0.f};
    ASSERT_EQ(hud->label->text(), "BAT");
    ASSERT_TRUE(ring().object().activeSelf());
    runSeconds(2.5);
    EXPECT_NEAR(ring().fillAmount, 0.5f, 0.02f);
    EXPECT_GT(ring().color.g, 0.5f);  // gold: time enough
    EXPECT_FLOAT_EQ(hud->icon->transform().localScale().x, 1.f);
    runSeconds(1.4);
    EXPECT_LT(ring().color.g, 0.5f);  // red: the last 1.5 s
    float biggest = 1.f;
    for (int i = 0; i < 30; ++i) {
        step();
        biggest = std::max(biggest, hud->icon->transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.08f);  // the icon pulses
    // He still stands on its spot: the bat leaves his hand and he takes it
    // again at once, and its time starts over.
    runSeconds(0.8);
    EXPECT_EQ(hud->label->text(), "BAT");
    EXPECT_GT(ring().fillAmount, 0.9f);
    EXPECT_GT(ring().color.g, 0.5f);
    // Away from the spot, the next five seconds end it for good: back to the fist, no ring.
    engine->services().input.joystick = {0.f, -1.f};
    runSeconds(0.4);
    engine->services().input.joystick = {0.f, 0.f};
    runSeconds(5.0);
    EXPECT_EQ(hud->label->text(), "");
    EXPECT_EQ(hud->icon->sprite, "images/fist.png");
    EXPECT_FALSE(ring().object().activeSelf());
    EXPECT_FLOAT_EQ(hud->icon->transform().localScale().x, 1.f);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(HudTest, TheLevelNumberShowsAndTheGoalLineOnlyOnTheFirstLevelUntilAfterTheFirstMove) {
    enter("Level1");
    EXPECT_EQ(traced({"\"kind\":\"text\"", "IngamePanel/LevelLabel", "\"LEVEL 1\""}).size(), 1u);
    LevelIntro* intro = engine->activeScene()->findObjectOfType<LevelIntro>();
    ASSERT_TRUE(intro && intro->goal);
    SceneObject* goal = &intro->goal->object();
    runSeconds(3);
    EXPECT_TRUE(goal->activeSelf());  // it waits for the player
    engine->services().input.joystick = {0.f, 1.f};
    step();
    engine->services().input.joystick = {0.f, 0.f};
    runSeconds(2.4);
    EXPECT_FLOAT_EQ(goal->getComponent<CanvasGroup>()->alpha, 1.f);
    runSeconds(0.4);
    float alpha = goal->getComponent<CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.f);
    EXPECT_LT(alpha, 1.f);
    runSeconds(0.4);
    EXPECT_FALSE(goal->activeSelf());

    enter("Level2");
    EXPECT_EQ(traced({"\"kind\":\"text\"", "IngamePanel/LevelLabel", "\"LEVEL 2\""}).size(), 1u);
    EXPECT_FALSE(engine->activeScene()->findObjectOfType<LevelIntro>()->goal->object().activeSelf());
    EXPECT_THAT(errors(), IsEmpty());
}

}  // namespace rb::test
