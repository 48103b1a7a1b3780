/*
 * Runs the level's screen UI by reacting to hub events and to operations called by name. Start
 * clears the transition overlay and subscribes to the events; a win or a death then opens its
 * panel after a delay, and each animation starts the next from its completion callback. The
 * settings panel stops game time, so its tweens run in real time, while the other panels animate
 * in game time. The match controller and the event hub must exist before start runs.
 */
#include "game/presentation/level_ui.h"

#include <string>

#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/diamond_balance.h"
#include "game/flow/event_hub.h"
#include "game/flow/level_manager.h"
#include "game/flow/match_controller.h"
#include "game/presentation/sound_manager.h"
#include "game/shared/instance.h"

namespace rb {

namespace {
constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
}  // namespace

Ref<LevelUi> LevelUi::instance = instanceSlot<LevelUi>("GuiManager._instance");

// Names the nested references for null-reference messages.
LevelUi::LevelUi() {
    // These strings spell the scene-file paths that the describe functions build, not the C++
    // member names, so a renamed scene field has to be changed in both places.
    UiIndicators& i = items.indicators;
    i.gunFillBackground.setFieldName("Ui_items.indicators.gunFillbg");
    i.gunIcon.setFieldName("Ui_items.indicators.gunimg");
    i.remainingKillsText.setFieldName("Ui_items.indicators.remainingkillstxt");
    UiPanels& p = items.panels;
    p.inGamePanel.setFieldName("Ui_items.panels.IngamePanel");
    p.handGesture.setFieldName("Ui_items.panels.handgesture");
    p.levelFinishPanel.panel.setFieldName("Ui_items.panels.levelfinish_Panel.panel");
    p.levelFinishPanel.gunProgress.setFieldName("Ui_items.panels.levelfinish_Panel.gunprogrees");
    p.levelFinishPanel.continueButton.setFieldName("Ui_items.panels.levelfinish_Panel.continuebtn");
    p.levelFailedPanel.panel.setFieldName("Ui_items.panels.levelfailedPanel.panel");
    p.levelFailedPanel.retryButton.setFieldName("Ui_items.panels.levelfailedPanel.retryBtn");
    UiImages& m = items.images;
    m.soundToggleKnob.setFieldName("Ui_items.Images.mutebtn");
    m.muteIcon.setFieldName("Ui_items.Images.muteimg");
    m.unmuteIcon.setFieldName("Ui_items.Images.unmuteImg");
    m.transition.setFieldName("Ui_items.Images.transition");
}

// LevelProgress::start looks this instance up; setting it in start instead would make that lookup
// depend on which component starts first.
void LevelUi::awake() { instance = this; }

void LevelUi::start() {
    // Keeps the scene's icon colour before dimGunIndicator can overwrite it; brightenGunIndicator
    // restores from this copy.
    m_gunIconColor = items.indicators.gunIcon->color;
    subscribeToEvents();

    // The overlay fades from opaque to clear as the level begins.
    CanvasGroup& overlay = *items.images.transition;
    overlay.object().setActive(true);
    // The callbacks outlive this function, so they capture a Ref by value and not the local
    // reference.
    Ref<CanvasGroup> group = &overlay;
    engine()
        .tweens()
        .value(&overlay.object(), 1.f, 0.f, 0.3f, [group](float a) { group->alpha = a; })
        .onComplete([group] { group->object().setActive(false); });

    // Seeds the counter with the full enemy list; later values come in through setRemainingKills.
    items.indicators.remainingKillsText->setText(std::to_string(MatchController::instance->enemies.size()));
}

void LevelUi::subscribeToEvents() {
    // A win hides the in-game panel at once and opens the finish panel 2 s later. A death waits
    // 1.5 s, and showLevelFailedPanel hides the in-game panel itself. The invoked names must match
    // the operations in registerType.
    EventHub& ev = *EventHub::instance;
    ev.gameStarted.subscribe(this, [this] { items.panels.handGesture->setActive(false); });
    ev.gameFinished.subscribe(this, [this] { invoke("show_levelfinish_Panel", 2.f); });
    ev.playerDied.subscribe(this, [this] { invoke("show_level_Failed_Panel", 1.5f); });
    ev.gameFinished.subscribe(this, [this] { items.panels.inGamePanel->setActive(false); });
}

void LevelUi::setRemainingKills(int number) { items.indicators.remainingKillsText->setText(std::to_string(number)); }

// Plays the opening fade backwards, from clear to opaque. The overlay has to be activated first
// because start's fade switched it off, and the retry waits for the fade to end so that the scene
// changes behind a fully opaque overlay.
void LevelUi::restart() {
    CanvasGroup& overlay = *items.images.transition;
    overlay.object().setActive(true);
    // Restarting from the paused settings panel must not leave the fade frozen.
    engine().setTimeScale(1.f);
    Ref<CanvasGroup> group = &overlay;
    engine().tweens().value(&overlay.object(), 0.f, 1.f, 0.3f, [group](float a) { group->alpha = a; }).onComplete([] {
        LevelManager::instance->retry();
    });
}

// Gun indicator -----------------------------------------------------------------

void LevelUi::dimGunIndicator() {
    // Leaves a full but faint gauge: black at 20% opacity behind a half-transparent white icon.
    // The icon's own colour is lost here and comes back from m_gunIconColor.
    Image& fill = *items.indicators.gunFillBackground;
    fill.color = Color(0.f, 0.f, 0.f, 0.2f);
    items.indicators.gunIcon->color = Color(1.f, 1.f, 1.f, 0.5f);
    fill.fillAmount = 1.f;
}

void LevelUi::brightenGunIndicator() {
    items.indicators.gunFillBackground->color = kBlack;
    // Only the hue comes from the scene; alpha is forced to 1, so an icon laid out half
    // transparent still ends up opaque.
    Color c = m_gunIconColor;
    c.a = 1.f;
    items.indicators.gunIcon->color = c;
}

void LevelUi::resetGunFill() { items.indicators.gunFillBackground->fillAmount = 1.f; }

// Settings panel and sound toggle -------------------------------------------------

void LevelUi::settingsStep(float alpha, float scale, float springTime) {
    // Runs on each step of the caller's 0.1 s fade, so alpha follows the fade directly while the
    // scale is sent towards the same target again each time. Real time is needed because game time
    // is stopped while the panel opens and closes.
    for (const Ref<CanvasGroup>& g : items.panels.settingsCanvasGroups) {
        g->alpha = alpha;
        engine().tweens().scale(g->object(), vec3(scale), springTime).setEase(Ease::Spring).setRealTime();
    }
}

// The settings parts take presses only while shown, so their invisible
// controls cannot resume, restart or toggle sound during play.
void LevelUi::lockSettings(bool usable) {
    for (const Ref<CanvasGroup>& ref : items.panels.settingsCanvasGroups)
        if (CanvasGroup* g = ref.get()) {
            g->interactable = usable;
            g->blocksRaycasts = usable;
        }
}

void LevelUi::showSettingsPanel() {
    // Game time stops before the fade begins, so without setRealTime the fade would not advance
    // and the panel would stay invisible.
    engine().setTimeScale(0.f);
    lockSettings(true);
    engine().tweens().value(&object(), 0.f, 1.f, 0.1f, [this](float a) { settingsStep(a, 1.f, 0.28f); }).setRealTime();
    // A missing "vol" counts as sound on, as the sound manager creates it.
    int vol = engine().prefs().getInt("vol", 1);
    // Calling mute or unmute with the value already stored changes no setting; it brings the knob,
    // the colours and the sound manager in line with it.
    if (vol == 0) mute();
    else if (vol == 1) unmute();
}

void LevelUi::resume() {
    // Locking comes first, so a second press during the fade cannot reach the controls. Game time
    // returns only when the 0.1 s fade completes, which is why that fade must run in real time: in
    // stopped game time it would never finish and the game would stay paused.
    lockSettings(false);
    engine()
        .tweens()
        .value(&object(), 1.f, 0.f, 0.1f, [this](float a) { settingsStep(a, 0.5f, 0.4f); })
        .setRealTime()
        .onComplete([this] { engine().setTimeScale(1.f); });
}

void LevelUi::toggleSound() {
    // The default of 1 matches showSettingsPanel, so the first toggle without a stored value
    // mutes. A value other than 0 or 1 changes nothing.
    int vol = engine().prefs().getInt("vol", 1);
    if (vol == 1) mute();
    else if (vol == 0) unmute();
}

// The knob must sit directly under the object that carries the background Image; a missing parent
// or Image reaches require as null.
Image& LevelUi::toggleBackground() {
    SceneObject* holder = items.images.soundToggleKnob->object().parent();
    return require(holder ? holder->getComponent<Image>() : nullptr, "mutebtn parent Image");
}

void LevelUi::mute() {
    // Stores the choice, applies it to the sound manager and then redraws the toggle: knob to 95
    // on local axis 0, red background, mute icon black and the other grey. The slide uses real
    // time because the toggle is used while the game is paused.
    engine().prefs().setInt("vol", 0);
    SoundManager::instance->muted = true;
    engine()
        .tweens()
        .moveLocalAxis(items.images.soundToggleKnob->object(), 0, 95.f, 0.1f)
        .setRealTime()
        .setEase(Ease::InCirc);
    toggleBackground().color = Color(1.f, 0.f, 0.f, 1.f);
    items.images.muteIcon->color = kBlack;
    items.images.unmuteIcon->color = kGrey;
}

void LevelUi::unmute() {
    // Mirrors mute, with the knob at -99 and a green background. The two must set the same
    // properties, or a toggle would leave part of the previous look behind.
    engine().prefs().setInt("vol", 1);
    SoundManager::instance->muted = false;
    engine()
        .tweens()
        .moveLocalAxis(items.images.soundToggleKnob->object(), 0, -99.f, 0.1f)
        .setRealTime()
        .setEase(Ease::OutCirc);
    toggleBackground().color = Color(0.f, 1.f, 0.f, 1.f);
    items.images.muteIcon->color = kGrey;
    items.images.unmuteIcon->color = kBlack;
}

// Level-finish and level-failed panels ----------------------------------------------

Tween LevelUi::fadeInPanel(SceneObject& root, float scale, const std::vector<Ref<CanvasGroup>>& groups) {
    // The spring and the fade start together. The returned tween is the 0.1 s fade, so a callback
    // chained to it fires while the 0.28 s spring is still moving.
    root.setActive(true);
    engine().tweens().scale(root, vec3(scale), 0.28f).setEase(Ease::Spring);
    const std::vector<Ref<CanvasGroup>>* parts = &groups;  // lives in Ui_items, as long as this component
    return engine().tweens().value(&object(), 0.f, 1.f, 0.1f, [parts](float a) {
        for (const Ref<CanvasGroup>& g : *parts) g->alpha = a;
    });
}

void LevelUi::showLevelFinishPanel() {
    LevelFinishPanel& p = items.panels.levelFinishPanel;
    // Counted from the win, the bar is full after about 2 + 0.1 + 0.2 + 0.5 = 2.8 s: the delay
    // before this call, the fade, this wait and the fill. LevelStars lights its stars at 2.9 s by
    // default, so a longer step here needs a longer showDelay there.
    fadeInPanel(*p.panel, 0.6f, p.canvasGroups).onComplete([this] { invoke("gunprogress", 0.2f); });
    // The panel arrives with its jingle (a level without a sound manager stays silent).
    if (SoundManager* sound = SoundManager::instance.get()) sound->playWinJingle();
}

void LevelUi::showGunProgress() {
    LevelFinishPanel& p = items.panels.levelFinishPanel;
    Ref<LevelUi> self = this;
    // The target scale is the one LevelProgress wrote, or the scene's own value outside the
    // campaign. The reward count and the pulsing continue button wait for the bar to fill; the
    // match controller's object must carry a DiamondBalance.
    engine().tweens().scaleAxis(p.gunProgress->object(), 0, p.gunProgressScale, 0.5f).onComplete([self] {
        LevelUi& gui = *self;
        MatchController::instance->object().require<DiamondBalance>().countUpReward();
        gui.grow(*gui.items.panels.levelFinishPanel.continueButton);
    });
}

void LevelUi::showLevelFailedPanel() {
    items.panels.inGamePanel->setActive(false);
    LevelFailedPanel& p = items.panels.levelFailedPanel;
    fadeInPanel(*p.panel, 0.65f, p.canvasGroups).onComplete([this] {
        grow(*items.panels.levelFailedPanel.retryButton);
    });
}

// Endless pulse of a control between its scene scale and 1.15 times it.
void LevelUi::grow(RectTransform& rect) {
    // Grow and shrink start each other from their completion callbacks, 0.4 s each, so a scale of
    // 1 goes to 1.15 and back every 0.8 s. Nothing here ends the cycle, so call it once per
    // control: a second call would start from a scale in mid-pulse.
    Ref<LevelUi> self = this;
    Ref<RectTransform> r = &rect;
    engine()
        .tweens()
        .scale(rect.object(), rect.transform().localScale() * 1.15f, 0.4f)
        .setEase(Ease::OutBack)
        .onComplete([self, r] { self->shrink(*r); });
}

void LevelUi::shrink(RectTransform& rect) {
    Ref<LevelUi> self = this;
    Ref<RectTransform> r = &rect;
    // Divides by the factor that grow multiplied by; if the two differed, the control would drift
    // in size with each pulse.
    engine()
        .tweens()
        .scale(rect.object(), rect.transform().localScale() / 1.15f, 0.4f)
        .setEase(Ease::OutBack)
        .onComplete([self, r] { self->grow(*r); });
}

// Registration ------------------------------------------------------------------------

void UiIndicators::describe(RecordBuilder<UiIndicators>& b) {
    b.field("gunFillbg", &UiIndicators::gunFillBackground)
        .field("gunimg", &UiIndicators::gunIcon)
        .field("remainingkillstxt", &UiIndicators::remainingKillsText);
}

void LevelFinishPanel::describe(RecordBuilder<LevelFinishPanel>& b) {
    // The strings are the scene file's keys and must keep their spelling. On campaign levels
    // LevelProgress replaces the loaded Gun_progressscale.
    b.field("panel", &LevelFinishPanel::panel)
        .field("sunrays", &LevelFinishPanel::sunRays)
        .field("canvasGroups", &LevelFinishPanel::canvasGroups)
        .field("gunprogrees", &LevelFinishPanel::gunProgress)
        .field("Gun_progressscale", &LevelFinishPanel::gunProgressScale)
        .field("continuebtn", &LevelFinishPanel::continueButton);
}

void LevelFailedPanel::describe(RecordBuilder<LevelFailedPanel>& b) {
    b.field("panel", &LevelFailedPanel::panel)
        .field("canvasGroups", &LevelFailedPanel::canvasGroups)
        .field("retryBtn", &LevelFailedPanel::retryButton);
}

void UiPanels::describe(RecordBuilder<UiPanels>& b) {
    b.field("IngamePanel", &UiPanels::inGamePanel)
        .field("resetbtn", &UiPanels::resetButton)
        .field("handgesture", &UiPanels::handGesture)
        .field("shurikencount", &UiPanels::shurikenCount)
        .field("Settings_canvasGroups", &UiPanels::settingsCanvasGroups)
        .record("levelfinish_Panel", &UiPanels::levelFinishPanel, &LevelFinishPanel::describe)
        .record("levelfailedPanel", &UiPanels::levelFailedPanel, &LevelFailedPanel::describe);
}

void UiImages::describe(RecordBuilder<UiImages>& b) {
    b.field("gunimg", &UiImages::gunSprite)
        .field("batimg", &UiImages::batSprite)
        .field("shurikenimage", &UiImages::shurikenSprite)
        .field("mutebtn", &UiImages::soundToggleKnob)
        .field("muteimg", &UiImages::muteIcon)
        .field("unmuteImg", &UiImages::unmuteIcon)
        .field("transition", &UiImages::transition);
}

void UiItems::describe(RecordBuilder<UiItems>& b) {
    // Nesting the records produces dotted paths such as
    // Ui_items.panels.levelfinish_Panel.gunprogrees, which the needs list in registerType repeats.
    b.record("indicators", &UiItems::indicators, &UiIndicators::describe)
        .record("panels", &UiItems::panels, &UiPanels::describe)
        .record("Images", &UiItems::images, &UiImages::describe);
}

void LevelUi::registerType(Registry& r) {
    // The operation names are a contract with callers that use strings: show_levelfinish_Panel,
    // show_level_Failed_Panel and gunprogress are invoked from this class, so rename both sides
    // together.
    TypeBuilder<LevelUi>(r, "GuiManager")
        .needs({"Ui_items.indicators", "Ui_items.panels.IngamePanel", "Ui_items.panels.handgesture",
                "Ui_items.panels.Settings_canvasGroups", "Ui_items.panels.levelfinish_Panel.panel",
                "Ui_items.panels.levelfinish_Panel.canvasGroups", "Ui_items.panels.levelfinish_Panel.gunprogrees",
                "Ui_items.panels.levelfinish_Panel.continuebtn", "Ui_items.panels.levelfailedPanel",
                "Ui_items.Images.mutebtn", "Ui_items.Images.muteimg", "Ui_items.Images.unmuteImg",
                "Ui_items.Images.transition"})
        .record("Ui_items", &LevelUi::items, &UiItems::describe)
        .op("restart", &LevelUi::restart)
        .op("Gunindicator_lowalpha", &LevelUi::dimGunIndicator)
        .op("gunINdicator_fullAlpha", &LevelUi::brightenGunIndicator)
        .op("showsettingspanel", &LevelUi::showSettingsPanel)
        .op("volumetoggle", &LevelUi::toggleSound)
        .op("show_levelfinish_Panel", &LevelUi::showLevelFinishPanel)
        .op("show_level_Failed_Panel", &LevelUi::showLevelFailedPanel)
        .op("resume", &LevelUi::resume)
        .op("gunprogress", &LevelUi::showGunProgress)
        .op("resetgunfilled", &LevelUi::resetGunFill);
}

}  // namespace rb
