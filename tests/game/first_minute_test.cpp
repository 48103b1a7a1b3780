// What a player sees and feels around the first moves and the first hits of
// a shipped level: the first-time hints (once, remembered in the
// preferences), the labelled vibration switch the phone obeys, the tip on
// the level-failed panel chosen from how the player died, the finish panel's
// campaign bar, and the feel of a fight: hit-stop, camera kick, the kill pop
// and the red flash of a hit on the player.
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/characters/health.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/presentation/death_tip.h"
#include "game/presentation/hit_feedback.h"
#include "game/presentation/level_ui.h"
#include "game/shared/feedback_cues.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"
#include "tests/game/game_test_support.h"
#include "tests/game/view_support.h"

namespace rb::test {

class FirstMinute : public ShippedGameTest {
protected:
    void push() {
        engine->services().input.joystick = {0.f, 0.4f};  // turns him; too little to walk
        step(2);
        engine->services().input.joystick = {0.f, 0.f};
    }
    PlayerController& player() { return *PlayerController::instance; }
    Health& playerHealth() { return *player().getComponent<Health>(); }
    HitFeedback& feel() { return *dynamic_cast<HitFeedback*>(FeedbackCues::instance.get()); }
    int records(std::initializer_list<std::string> parts) const { return int(traced(parts).size()); }
};

TEST_F(FirstMinute, EachHintShowsOnceWhenItsMomentComesAndNeverAgain) {
    enter("Level7");  // a television: its hint waits for the first
    push();
    EXPECT_EQ(records({"\"kind\":\"text\"", "IngamePanel/Hint", "attacks are automatic"}), 1);
    EXPECT_EQ(pref("hint_attack"), 1);
    EXPECT_EQ(pref("hint_tv"), -999);  // waiting its turn
    runSeconds(3.6);
    EXPECT_EQ(records({"\"kind\":\"text\"", "IngamePanel/Hint", "TV"}), 1);
    EXPECT_EQ(pref("hint_tv"), 1);
    runSeconds(3.6);
    EXPECT_EQ(records({"\"kind\":\"active\"", "IngamePanel/Hint", "false"}), 2);
    // A gun in the hand: what the ring means. Shown once, whatever comes later.
    player().getComponent<Shooter>()->bulletCount = 10;
    EventHub::instance->playerGotGun.raise();
    step();
    ASSERT_TRUE(player().hasWeapon);
    EXPECT_EQ(records({"\"kind\":\"text\"", "IngamePanel/Hint", "ring"}), 1);
    EXPECT_EQ(pref("hint_ring"), 1);
    // A key dropped by a fallen enemy: what it is for, once the ring's line has gone.
    auto key = engine->content().loadTemplate("templates/key.json");
    engine->content().instantiate(*engine->activeScene(), *key, vec3(3, 0, 3), quat(1, 0, 0, 0));
    runSeconds(3.0);
    EXPECT_EQ(pref("hint_key"), -999);
    runSeconds(1.2);
    EXPECT_EQ(records({"\"kind\":\"text\"", "IngamePanel/Hint", "A key!"}), 1);
    EXPECT_EQ(pref("hint_key"), 1);

    // The same level again, the preferences kept: nothing shows.
    trace.clear();
    enter("Level7");
    push();
    EventHub::instance->playerGotGun.raise();
    runSeconds(1.0);
    EXPECT_EQ(records({"\"kind\":\"active\"", "IngamePanel/Hint", "true"}), 0);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(FirstMinute, TheVibrationSwitchIsStoredAndThePhoneObeysIt) {
    engine->services().vibration->isMobile = true;
    enter("Level1");
    Vibration& phone = *engine->services().vibration;
    playerHealth().takeDamage(true, 1);
    EXPECT_EQ(phone.count(), 1);
    engine->services().input.pressedOperation = "showsettingspanel";
    step();
    engine->services().input.pressedOperation = "vibrationtoggle";
    step();
    EXPECT_EQ(pref("vibrate"), 0);
    EXPECT_FALSE(phone.enabled);
    playerHealth().takeDamage(true, 1);
    EXPECT_EQ(phone.count(), 1);  // switched off: no buzz
    // A new level begins with the stored setting.
    phone.enabled = true;
    enter("Level2");
    EXPECT_FALSE(phone.enabled);
    playerHealth().takeDamage(true, 1);
    EXPECT_EQ(phone.count(), 1);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(FirstMinute, TheLosePanelsTipFollowsHowThePlayerDied) {
    const DeathTip tips;
    struct Case {
        const char* name;
        bool armed, ranDry;
        HitSource from;
        const std::string* tip;
    } cases[] = {
        {"unarmed, hit by a bat", false, false, HitSource::Bat, &tips.unarmed},
        {"his gun ran dry", false, true, HitSource::Shot, &tips.outOfBullets},
        {"armed, hit by a bat", true, false, HitSource::Bat, &tips.bat},
        {"armed, shot", true, false, HitSource::Shot, &tips.shot},
        {"armed, smashed", true, false, HitSource::Smash, &tips.smash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        enter("Level1");
        push();
        player().getComponent<Shooter>()->bulletCount = 10;
        if (c.armed || c.ranDry) EventHub::instance->playerGotGun.raise();
        step();
        if (c.ranDry) EventHub::instance->playerDroppedGun.raise();
        step();
        playerHealth().hitPoints = 1;
        playerHealth().takeDamage(false, 1, c.from);
        runSeconds(1.6);
        auto tip = traced({"\"kind\":\"text\"", "LevelFailedPanel/Card/Hint"});
        ASSERT_EQ(tip.size(), 1u);
        EXPECT_NE(tip[0].find("\"value\":\"" + *c.tip + "\""), std::string::npos) << tip[0];
    }
}

// A kill and the player's blows hold the game still and kick the camera; the
// design's own slow motion carries on under a hit-stop, it is not cut short.
TEST_F(FirstMinute, BlowsAndKillsStopTheGameForAMomentAndKickTheCameraOnTopOfTheSlowMotion) {
    enter("Level1");
    push();
    runSeconds(2.0);
    VirtualCamera* rig = VirtualCamera::live();
    ASSERT_TRUE(rig);
    // A lamp smash sets the slow motion; the blow lands in the same moment.
    engine->setTimeScale(0.25f);
    feel().meleeLanded(vec3(0, 0, 1));
    EXPECT_EQ(records({"\"kind\":\"feel\"", "\"cue\":\"hitstop\""}), 1);
    EXPECT_EQ(records({"\"kind\":\"feel\"", "\"cue\":\"kick\""}), 1);
    const double before = engine->time().time;
    step();
    EXPECT_EQ(engine->time().time, before);  // held still
    EXPECT_GT(glm::length(rig->kick), 0.2f);
    runSeconds(feel().meleeStop + 0.02);
    EXPECT_GT(engine->time().time, before);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.25f);
    runSeconds(0.2);
    EXPECT_EQ(rig->kick, vec3(0.f));
    engine->setTimeScale(1.f);

    // A kill: a longer stop and a "+1" over the fallen enemy, which rises and goes.
    EnemyBody& enemy = *dynamic_cast<EnemyBody*>(MatchController::instance->enemies.at(0).get());
    const vec3 at = enemy.transform().position();
    Health& h = *enemy.getComponent<Health>();
    h.hitPoints = 1;
    h.takeDamage(false, 1);
    EXPECT_EQ(records({"\"kind\":\"feel\"", "\"cue\":\"hitstop\"", "\"seconds\":0.1000"}), 1);
    auto pops = traced({"\"kind\":\"spawn\"", "templates/kill_pop.json"});
    ASSERT_EQ(pops.size(), 1u);
    SceneObject* pop = engine->activeScene()->findByName("KillPop");
    ASSERT_TRUE(pop);
    EXPECT_GT(pop->transform().position().y, at.y + 2.f);  // over the head
    runSeconds(1.2);
    EXPECT_EQ(records({"\"kind\":\"destroy\"", "templates/kill_pop.json"}), 1);
    EXPECT_THAT(errors(), IsEmpty());
}

// A shot's muzzle flash is seen on a phone: at the play distance its biggest
// spark is over 20 of 960 pixels across, and it lasts several frames.
TEST_F(FirstMinute, MuzzleFlashesReadAtPhoneSize) {
    enter("Level1");
    push();
    runSeconds(2.5);  // the start zoom is over
    ParticleSystem& flash = *player().getComponent<Shooter>()->muzzleFlash;
    player().gunInHand->setActive(true);
    flash.play();
    auto* renderer = dynamic_cast<NullRenderer*>(engine->services().renderer.get());
    ASSERT_TRUE(renderer);
    const vec3 up = Camera::main()->transform().up();
    int framesSeen = 0;
    float biggest = 0.f;
    for (int f = 0; f < 30; ++f) {
        step();
        renderer->render(*engine, {540, 960}, 1.f / 60.f);
        bool seen = false;
        for (const ParticleItem& p : renderer->lastFrame().particles) {
            const float px = std::fabs(ndcOf(*engine, p.position + up * p.size).y - ndcOf(*engine, p.position).y) * 480.f;
            biggest = std::max(biggest, px);
            seen = seen || px >= 8.f;
        }
        framesSeen += seen;
    }
    EXPECT_GT(biggest, 20.f);
    EXPECT_GE(framesSeen, 5);
}

// The end of a level closes in on a figure: the rings, markers, bars and
// bullet counts that read at the play distance are not drawn there (they
// would be thick arcs and huge digits), while the rules under them go on.
TEST_F(FirstMinute, TheCloseUpsDrawTheFiguresWithoutRingsBarsOrCounts) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        enter("Level1");
        push();
        player().getComponent<Shooter>()->bulletCount = 10;
        EventHub::instance->playerGotGun.raise();
        step();
        auto* renderer = dynamic_cast<NullRenderer*>(engine->services().renderer.get());
        auto marks = [&] {
            renderer->render(*engine, {540, 960}, 1.f / 60.f);
            const DrawList& frame = renderer->lastFrame();
            return frame.sprites.size() + frame.labels.size();
        };
        auto characterMarks = [&] {
            renderer->render(*engine, {540, 960}, 1.f / 60.f);
            size_t n = 0;
            for (const SpriteItem& sp : renderer->lastFrame().sprites)
                n += sp.object && sp.object->getComponentInParent<Character>() != nullptr;
            for (const LabelItem& l : renderer->lastFrame().labels)
                n += l.object && l.object->getComponentInParent<Character>() != nullptr;
            return n;
        };
        ASSERT_GT(characterMarks(), 3u);  // rings, bars, the bullet count
        const size_t before = marks();
        if (won) {
            EventHub::instance->gameFinished.raise();
        } else {
            MatchController::instance->attackingEnemy = &MatchController::instance->enemies.at(0)->transform();
            EventHub::instance->playerDied.raise();
        }
        step();
        EXPECT_EQ(characterMarks(), 0u);
        EXPECT_LT(marks(), before);
        for (const SpriteItem& sp : renderer->lastFrame().sprites)  // nor the pickups' floor markers
            EXPECT_FALSE(sp.onGround) << sp.object->path();
        EXPECT_EQ(records({"\"kind\":\"feel\"", "\"cue\":\"closeup\""}), 1);
        trace.clear();
    }
}

TEST_F(FirstMinute, AHitOnThePlayerFlashesTheScreenRedForAMoment) {
    enter("Level1");
    push();
    CanvasGroup& flash = *feel().hurtFlash;
    EXPECT_FALSE(flash.object().activeSelf());
    playerHealth().takeDamage(true, 1);
    EXPECT_TRUE(flash.object().activeSelf());
    step();
    EXPECT_GT(flash.alpha, 0.8f);
    runSeconds(feel().flashTime + 0.05);
    EXPECT_FALSE(flash.object().activeSelf());
    EXPECT_EQ(records({"\"kind\":\"active\"", "UI/HurtFlash", "true"}), 1);
    EXPECT_EQ(records({"\"kind\":\"active\"", "UI/HurtFlash", "false"}), 1);
}

}  // namespace rb::test
