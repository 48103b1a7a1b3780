// The in-game UI of a shipped level: the settings panel and sound toggle,
// restart, the finish panel with its bar, count-up and pulsing control, the
// failed panel, the kill counter and the tutorial hand.
#include "engine/audio/audio_source.h"
#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/characters/health.h"
#include "game/player/player_controller.h"
#include "game/presentation/hit_feedback.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/sound_manager.h"
#include "game/presentation/tutorial_hand.h"
#include "tests/game/game_test_support.h"

namespace rb::test {

// Each test enters a shipped level, acts on it through named control operations, joystick input or
// damage, and checks the widgets, the saved preferences and the trace. enter() comes before the
// other helpers, because it fills gui and items from the level's LevelUi; a preference the level
// should start with is stored before that call. Waits run on while the game is paused, so panel
// animations can be followed at time scale 0. Where a test counts records, it clears the trace
// after the setup or allows for the earlier ones in its totals.
class LevelUiTest : public ShippedGameTest {
protected:
    // Hides the base enter(), hence the qualified call. A failed ASSERT in here leaves this helper
    // but not the test that called it.
    void enter(const std::string& level = "Level1") {
        ShippedGameTest::enter(level);
        ASSERT_TRUE(LevelUi::instance);
        gui = LevelUi::instance.get();
        items = &gui->items;
    }
    // Sets the operation a control is bound to and takes one step to deliver it; with no control
    // available for it, the press ends in a log line.
    void press(const std::string& op) {
        engine->services().input.pressedOperation = op;
        step();
    }
    // Repeats the hit until living goes false, so it does not depend on one hit being enough; the
    // target must be able to take damage.
    static void kill(Health& h) {
        while (h.living) h.takeDamage(true, 1000);
    }
    void killAllEnemies() {
        // A copy, so the loop stays valid even if a death changes the controller's own list.
        auto enemies = MatchController::instance->enemies;
        for (auto& e : enemies) kill(*e->object().getComponent<Health>());
    }
    SceneObject& knob() const { return items->images.soundToggleKnob->object(); }
    Color toggleColor() const { return knob().parent()->getComponent<Image>()->color; }
    // Turns the trace's writes of the "vol" preference into a list of 0s and 1s, oldest first, so
    // tests can compare whole sequences; it is empty if nothing was written.
    std::vector<int> volWrites() const {
        std::vector<int> out;
        for (auto& l : traced({"\"kind\":\"prefs\"", "\"key\":\"vol\""}))
            out.push_back(l.find("\"value\":0") != std::string::npos ? 0 : 1);
        return out;
    }
    // Over two cycles the control reaches 1.15 times its scene scale (1) and comes back.
    void expectPulse(RectTransform& rect) {
        // Both start outside the expected range, so the first sample replaces them.
        float lo = 10.f, hi = 0.f;
        // 96 steps are the two cycles, 48 steps each.
        for (int i = 0; i < 96; ++i) {
            step();
            lo = std::min(lo, rect.transform().localScale().x);
            hi = std::max(hi, rect.transform().localScale().x);
        }
        EXPECT_GT(hi, 1.149f);
        EXPECT_LT(hi, 1.2f);  // OutBack overshoots a little, and the pulse does not creep
        EXPECT_LT(lo, 1.01f);
        EXPECT_GT(lo, 0.9f);
    }
    // Skips the four characters of the "t": key; stod then stops at the first character that is
    // not part of the number. The record must contain that key.
    static double stamp(const std::string& record) { return std::stod(record.substr(record.find("\"t\":") + 4)); }

    // Not owned: both point into the level entered last, so they must not be used once another
    // scene has replaced it.
    LevelUi* gui = nullptr;
    UiItems* items = nullptr;
};

TEST_F(LevelUiTest, LevelBeginFadesTheOverlayAndShowsTheCounts) {
    enter();
    CanvasGroup& overlay = *items->images.transition;
    EXPECT_TRUE(overlay.object().activeSelf());
    EXPECT_EQ(items->indicators.remainingKillsText->text(), std::to_string(MatchController::instance->enemies.size()));
    // About the middle of the fade, hence the wide band around 0.5; 0.2 s later the overlay is not
    // just transparent but inactive.
    runSeconds(0.15);
    EXPECT_GT(overlay.alpha, 0.3f);
    EXPECT_LT(overlay.alpha, 0.7f);
    runSeconds(0.2);
    EXPECT_FALSE(overlay.object().activeSelf());
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(LevelUiTest, TheGunIndicatorDimsAndComesBackToItsStartColour) {
    enter();
    Image& fill = *items->indicators.gunFillBackground;
    Image& icon = *items->indicators.gunIcon;
    // A copy, because dimming overwrites the icon's colour.
    const Color start = icon.color;
    // A partly filled gauge, so that the reset to 1 by dimming can be seen.
    fill.fillAmount = 0.3f;
    gui->dimGunIndicator();
    EXPECT_EQ(fill.color, Color(0, 0, 0, 0.2f));
    EXPECT_EQ(icon.color, Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(fill.fillAmount, 1.f);
    gui->brightenGunIndicator();
    EXPECT_EQ(fill.color, Color(0, 0, 0, 1));
    // Red, green and blue come back from the start colour, but alpha is set to 1 whatever it was
    // before.
    EXPECT_EQ(icon.color, Color(start.r, start.g, start.b, 1.f));
}

// The toggle's look for one stored value: 1 puts the knob at -99 on green with sound on, 0 puts it
// at 95 on red and muted.
struct StoredSound {
    int vol;
    float knobX;
    Color background;
    bool muted;
};

TEST_F(LevelUiTest, TheSettingsPanelPausesAndDrawsTheStoredSoundState) {
    for (StoredSound c : {StoredSound{1, -99.f, {0, 1, 0, 1}, false}, StoredSound{0, 95.f, {1, 0, 0, 1}, true}}) {
        SCOPED_TRACE(c.vol);
        engine->prefs().setInt("vol", c.vol);
        enter();
        // Leaves the write made by opening the panel as the one to be found.
        trace.clear();
        press("showsettingspanel");
        EXPECT_FLOAT_EQ(engine->time().timeScale, 0.f);
        EXPECT_EQ(volWrites(), std::vector<int>{c.vol});  // the stored state is written again
        runSeconds(0.5);                                  // real time: the panel animates while the game stands still
        EXPECT_FLOAT_EQ(engine->time().timeScale, 0.f);
        for (auto& g : items->panels.settingsCanvasGroups) {
            EXPECT_FLOAT_EQ(g->alpha, 1.f);
            EXPECT_NEAR(g->transform().localScale().x, 1.f, 1e-3f);
        }
        EXPECT_FLOAT_EQ(knob().transform().localPosition().x, c.knobX);
        EXPECT_EQ(toggleColor(), c.background);
        EXPECT_EQ(SoundManager::instance->muted, c.muted);
    }
}

// No "vol" is stored first and the sound starts on, so three presses write 0, 1, 0 and end muted.
TEST_F(LevelUiTest, VolumeToggleAlternatesAndResumeLocksTheHiddenControls) {
    enter();
    press("showsettingspanel");
    // Opening the panel writes "vol" too, which would put an extra entry at the front of the list.
    trace.clear();
    press("volumetoggle");
    EXPECT_TRUE(SoundManager::instance->muted);
    press("volumetoggle");
    EXPECT_FALSE(SoundManager::instance->muted);
    press("volumetoggle");
    // Time for the knob to slide to its muted position.
    runSeconds(0.2);
    EXPECT_EQ(volWrites(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(pref("vol"), 0);
    EXPECT_FLOAT_EQ(knob().transform().localPosition().x, 95.f);
    EXPECT_EQ(items->images.muteIcon->color, Color(0, 0, 0, 1));
    EXPECT_EQ(items->images.unmuteIcon->color, Color(0.5f, 0.5f, 0.5f, 1));

    press("resume");
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.f);  // until the fade-out ends
    runSeconds(0.12);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.f);
    runSeconds(0.5);
    for (auto& g : items->panels.settingsCanvasGroups) {
        EXPECT_FLOAT_EQ(g->alpha, 0.f);
        EXPECT_NEAR(g->transform().localScale().x, 0.5f, 1e-3f);
    }
    // The invisible toggle no longer takes presses.
    press("volumetoggle");
    EXPECT_TRUE(logged("No control bound to volumetoggle"));
    // A press that got through would have switched the stored 0 back to 1.
    EXPECT_EQ(pref("vol"), 0);
}

TEST_F(LevelUiTest, RestartFromThePausedPanelRunsTheGameAndReloadsAfterTheFade) {
    enter();
    // Differs from the running Level1 on purpose: restart must reload the active scene, not the
    // saved level, and leave the saved number alone.
    engine->prefs().setInt("lvl", 2);
    press("showsettingspanel");
    trace.clear();
    press("restart");
    // Time runs again at the press itself, whereas resume waits for the panel to fade out.
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.f);
    EXPECT_TRUE(items->images.transition->object().activeSelf());
    // The overlay is nearly opaque but the scene is not yet replaced; 0.1 s later exactly one load
    // is in the trace.
    runSeconds(0.25);
    EXPECT_TRUE(traced({"\"kind\":\"scene\""}).empty());
    EXPECT_GT(items->images.transition->alpha, 0.7f);
    runSeconds(0.1);
    auto scenes = traced({"\"kind\":\"scene\""});
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_NE(scenes[0].find("\"Level1\""), std::string::npos);
    EXPECT_EQ(pref("lvl"), 2);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(LevelUiTest, AWinHidesTheGameAtOnceThenShowsTheFinishPanelAndCountsTheReward) {
    engine->prefs().setInt("diamond", 10);
    enter();
    auto& fin = items->panels.levelFinishPanel;
    SceneObject& ingame = *items->panels.inGamePanel;
    killAllEnemies();
    EXPECT_EQ(items->indicators.remainingKillsText->text(), "0");
    EXPECT_FALSE(ingame.activeSelf());
    EXPECT_EQ(pref("diamond"), 30);  // Level1 pays 20
    // Drops the level's own text writes and those of the kills, so the count-up can be counted
    // exactly.
    trace.clear();
    // The kill holds the game still for a moment; the panel's 2 s are game time.
    HitFeedback* feel = dynamic_cast<HitFeedback*>(FeedbackCues::instance.get());
    // The cue instance is held under a base type; the cast must succeed, because killStop is read
    // from it next.
    ASSERT_TRUE(feel);
    runSeconds(feel->killStop);
    // Brackets the 2 s delay: hidden at 1.95 s, shown by 2.05 s.
    runSeconds(1.95);
    EXPECT_FALSE(fin.panel->activeSelf());
    runSeconds(0.1);
    ASSERT_TRUE(fin.panel->activeSelf());
    runSeconds(0.3);  // the spring and the 0.1 s fade are over
    EXPECT_NEAR(fin.panel->transform().localScale().x, 0.6f, 1e-3f);
    for (auto& g : fin.canvasGroups) EXPECT_FLOAT_EQ(g->alpha, 1.f);
    // The bar waits 0.2 s after the fade, then grows for 0.5 s: from the
    // balance before the reward to the one after, of the cheapest look's 40.
    EXPECT_FLOAT_EQ(fin.gunProgressScale, 30.f / 40.f);
    runSeconds(0.2);
    // The panel opens at about 2.0 s, its fade ends at 2.1 and the bar grows from 2.3 to 2.8. This
    // sample falls near 2.55, between 0.25 and 0.75; the next, near 2.9, is past the end.
    float bar = fin.gunProgress->transform().localScale().x;
    EXPECT_GT(bar, 10.f / 40.f);
    EXPECT_LT(bar, fin.gunProgressScale);
    runSeconds(0.35);
    EXPECT_FLOAT_EQ(fin.gunProgress->transform().localScale().x, fin.gunProgressScale);

    runSeconds(0.6);
    auto counts = traced({"\"kind\":\"text\"", "LevelFinishPanel/Diamonds"});
    // The count-up writes both ends, 0 through 20, which makes 21 texts for a reward of 20.
    ASSERT_EQ(counts.size(), 21u);
    EXPECT_NE(counts.front().find("\"value\":\"0\""), std::string::npos);
    EXPECT_NE(counts.back().find("\"value\":\"20\""), std::string::npos);
    // 21 texts have 20 gaps, so 0.4 s in all; the tolerance is one and a half frames at 60 per
    // second.
    EXPECT_NEAR(stamp(counts.back()) - stamp(counts.front()), 20 * 0.02, 1.5 / 60);  // a step every 0.02 s
    // The continue control pulses between its scene scale and 1.15 times it.
    expectPulse(*fin.continueButton);

    // Continue: the next level shows the new balance.
    press("loadnxtlvl");
    step(2);
    // gui, items and fin belonged to Level1, so from here the test reads the scene name and the
    // trace.
    EXPECT_EQ(activeScene(), "Level2");
    EXPECT_EQ(traced({"\"kind\":\"text\"", "IngamePanel/Diamonds", "\"30\""}).size(), 1u);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(LevelUiTest, ALossKeepsTheGameFor1_5sThenShowsTheFailedPanelWithAPulsingRetry) {
    enter();
    auto& failed = items->panels.levelFailedPanel;
    kill(*PlayerController::instance->getComponent<Health>());
    // Brackets the 1.5 s delay with 1.45 and 1.55 s; unlike after a win, the in-game panel stays
    // up until then.
    runSeconds(1.45);
    EXPECT_TRUE(items->panels.inGamePanel->activeSelf());
    EXPECT_FALSE(failed.panel->activeSelf());
    runSeconds(0.1);
    EXPECT_FALSE(items->panels.inGamePanel->activeSelf());
    ASSERT_TRUE(failed.panel->activeSelf());
    runSeconds(0.6);
    EXPECT_NEAR(failed.panel->transform().localScale().x, 0.65f, 1e-3f);
    for (auto& g : failed.canvasGroups) EXPECT_FLOAT_EQ(g->alpha, 1.f);
    expectPulse(*failed.retryButton);
    // The entry into Level1 at the start must not be counted as the reload.
    trace.clear();
    press("restart");
    runSeconds(0.35);
    EXPECT_EQ(traced({"\"kind\":\"scene\"", "\"Level1\""}).size(), 1u);
    EXPECT_THAT(errors(), IsEmpty());
}

// The music loop: from level begin, off and on again with the sound toggle,
// and gone at the win, whose finish panel arrives with the jingle.
TEST_F(LevelUiTest, MusicLoopsFromLevelBeginFollowsTheToggleAndGivesWayToTheWinJingle) {
    enter();
    SoundManager& sound = *SoundManager::instance;
    ASSERT_TRUE(sound.musicLoopSource);
    // The trace is not cleared in this test, so the later expected counts of 2 include this first
    // start.
    EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"op\":\"playmusic\"", "\"clip\":12"}).size(), 1u);
    EXPECT_TRUE(sound.musicLoopSource->isPlaying());
    EXPECT_TRUE(sound.musicLoopSource->loop);
    press("showsettingspanel");
    press("volumetoggle");
    // One more step after the press, for the music source to follow the toggle.
    step();
    EXPECT_FALSE(sound.musicLoopSource->isPlaying());
    EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"op\":\"stopmusic\""}).size(), 1u);
    press("volumetoggle");
    step();
    EXPECT_TRUE(sound.musicLoopSource->isPlaying());
    EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"op\":\"playmusic\""}).size(), 2u);
    press("resume");
    // Lets the fade-out finish so that time runs again; the win's delay is counted in game time.
    runSeconds(0.2);

    killAllEnemies();
    step();
    EXPECT_FALSE(sound.musicLoopSource->isPlaying());
    EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"op\":\"stopmusic\""}).size(), 2u);
    // The jingle is due at 2 s: absent after 1.9, present after 2.1. The kill's short stop is not
    // added here, so it has to fit into the spare time.
    runSeconds(1.9);
    EXPECT_TRUE(traced({"\"op\":\"winjingle\""}).empty());
    runSeconds(0.2);
    auto jingle = traced({"\"kind\":\"sound\"", "\"op\":\"winjingle\"", "\"clip\":13"});
    ASSERT_EQ(jingle.size(), 1u);
    // Equal stamps mean that jingle and panel come in the same frame; at(0) throws, and so fails
    // the test, if the panel was never shown.
    EXPECT_EQ(stamp(jingle[0]), stamp(traced({"\"kind\":\"active\"", "\"UI/LevelFinishPanel\"", "true"}).at(0)));
    runSeconds(3);
    EXPECT_EQ(traced({"\"op\":\"playmusic\""}).size(), 2u);  // no music over the panel
    EXPECT_THAT(errors(), IsEmpty());
}

// The mute is stored before the level is entered, so the music must not start even briefly; the
// toggle then gives the first and single start.
TEST_F(LevelUiTest, AStoredMuteKeepsTheMusicOffUntilSoundIsSwitchedOn) {
    engine->prefs().setInt("vol", 0);
    enter();
    runSeconds(0.5);
    EXPECT_TRUE(traced({"\"op\":\"playmusic\""}).empty());
    EXPECT_FALSE(SoundManager::instance->musicLoopSource->isPlaying());
    press("showsettingspanel");
    press("volumetoggle");
    step();
    EXPECT_EQ(traced({"\"op\":\"playmusic\""}).size(), 1u);
}

TEST_F(LevelUiTest, TheHandLoopsAlongItsMarkersUntilTheFirstPush) {
    enter();
    SceneObject& h = *items->panels.handGesture;
    TutorialHand& path = *h.getComponent<TutorialHand>();
    ASSERT_GE(path.pathMarkers.size(), 4u);
    for (size_t i = 0; i < path.pathMarkers.size(); ++i)
        EXPECT_EQ(path.pathPositions[i], path.pathMarkers[i]->transform().position());
    // The hand sets out from the second position on the path, not the first.
    vec3 start = path.pathPositions[1];
    EXPECT_LT(glm::distance(h.transform().position(), start), 10.f);
    // Half of a two-second loop, where the hand must be well away from its start; another second
    // brings it back.
    runSeconds(1.0);
    EXPECT_GT(glm::distance(h.transform().position(), start), 50.f);
    runSeconds(1.0);  // one loop: back where the path begins
    EXPECT_LT(glm::distance(h.transform().position(), start), 10.f);
    // The push stays held for both steps, and the hand is switched off, not just stopped.
    engine->services().input.joystick = vec2(0.f, 1.f);
    step(2);
    EXPECT_FALSE(h.activeSelf());
}

}  // namespace rb::test
