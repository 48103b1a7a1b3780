/*
 * Runs the level's screen UI: kill counter, gun indicator, settings with a sound toggle, the
 * finish and failure panels, and the fades at start and restart. start() subscribes to the level
 * events, which open the end panels through delayed invoke() calls; from there each tween's
 * completion triggers the next step, down to a pulsing button. Opening the settings sets the time
 * scale to 0, so the tweens of that panel run in real time. The scene references sit in Ui_items,
 * which the records at the end describe.
 */
#include "game/presentation/GuiManager.h"

#include <string>

#include "engine/platform/preferences.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/DiamondsManager.h"
#include "game/flow/Eventmanager.h"
#include "game/flow/Gamemanager.h"
#include "game/flow/LevelManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/instance.h"
#include "game/shared/need.h"

namespace rb {

namespace {
// Black marks the sound icon that applies and grey the other one; black is also the gun fill at
// full alpha.
constexpr Color kBlack{0.f, 0.f, 0.f, 1.f};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
}  // namespace

Ref<GuiManager> GuiManager::_instance = instanceSlot<GuiManager>("GuiManager._instance");

// Names the nested references for null-reference messages.
GuiManager::GuiManager() {
    // The names repeat the nesting of the records below, so they need changing together.
    // References this class does not use, such as resetbtn and sunrays, get no name.
    indicators& i = Ui_items.indicators;
    i.gunFillbg.setFieldName("Ui_items.indicators.gunFillbg");
    i.gunimg.setFieldName("Ui_items.indicators.gunimg");
    i.remainingkillstxt.setFieldName("Ui_items.indicators.remainingkillstxt");
    panels& p = Ui_items.panels;
    p.IngamePanel.setFieldName("Ui_items.panels.IngamePanel");
    p.handgesture.setFieldName("Ui_items.panels.handgesture");
    p.levelfinish_Panel.panel.setFieldName("Ui_items.panels.levelfinish_Panel.panel");
    p.levelfinish_Panel.gunprogrees.setFieldName("Ui_items.panels.levelfinish_Panel.gunprogrees");
    p.levelfinish_Panel.continuebtn.setFieldName("Ui_items.panels.levelfinish_Panel.continuebtn");
    p.levelfailedPanel.panel.setFieldName("Ui_items.panels.levelfailedPanel.panel");
    p.levelfailedPanel.retryBtn.setFieldName("Ui_items.panels.levelfailedPanel.retryBtn");
    images& m = Ui_items.Images;
    m.mutebtn.setFieldName("Ui_items.Images.mutebtn");
    m.muteimg.setFieldName("Ui_items.Images.muteimg");
    m.unmuteImg.setFieldName("Ui_items.Images.unmuteImg");
    m.transition.setFieldName("Ui_items.Images.transition");
}

void GuiManager::awake() { _instance = this; }

void GuiManager::start() {
    // Has to be read before Gunindicator_lowalpha() overwrites the colour, since
    // gunINdicator_fullAlpha() restores from this copy.
    gunimgstartcolor = Ui_items.indicators.gunimg->color;
    Eventssubscription();

    // The overlay fades from opaque to clear as the level begins.
    CanvasGroup& overlay = *Ui_items.Images.transition;
    overlay.object().setActive(true);
    Ref<CanvasGroup> group = &overlay;
    // Once clear, the overlay is switched off; restart() has to switch it on again before its own
    // fade.
    engine()
        .tweens()
        .value(&overlay.object(), 1.f, 0.f, 0.3f, [group](float a) { group->alpha = a; })
        .onComplete([group] { group->object().setActive(false); });

    // Shows the size of the enemy list as it stands now; later counts come through
    // setenemeiscount().
    Ui_items.indicators.remainingkillstxt->setText(std::to_string(Gamemanager::_instance->enemies.size()));
}

// On a finish the in-game panel goes at once and the finish panel follows 2 s later. On a death
// the in-game panel stays until the failure panel opens after 1.5 s. The strings given to invoke()
// match op names in registerType(), so both have to be renamed together.
void GuiManager::Eventssubscription() {
    Eventmanager& ev = *Eventmanager::_instance;
    ev.Gamestart.subscribe(this, [this] { Ui_items.panels.handgesture->setActive(false); });
    ev.Gamefinish.subscribe(this, [this] { invoke("show_levelfinish_Panel", 2.f); });
    ev.playerDies.subscribe(this, [this] { invoke("show_level_Failed_Panel", 1.5f); });
    ev.Gamefinish.subscribe(this, [this] { Ui_items.panels.IngamePanel->setActive(false); });
}

void GuiManager::setenemeiscount(int number) { Ui_items.indicators.remainingkillstxt->setText(std::to_string(number)); }

void GuiManager::restart() {
    CanvasGroup& overlay = *Ui_items.Images.transition;
    overlay.object().setActive(true);
    // Restarting from the paused settings panel must not leave the fade frozen.
    engine().setTimeScale(1.f);
    Ref<CanvasGroup> group = &overlay;
    // retry() waits for the end of the fade, so it runs behind an opaque overlay.
    engine().tweens().value(&overlay.object(), 0.f, 1.f, 0.3f, [group](float a) { group->alpha = a; }).onComplete([] {
        LevelManager::_instance->retry();
    });
}

// Gun indicator -----------------------------------------------------------------

void GuiManager::Gunindicator_lowalpha() {
    // Dims the indicator and also refills it, so a partly used fill does not survive the dimming.
    Image& fill = *Ui_items.indicators.gunFillbg;
    fill.color = Color(0.f, 0.f, 0.f, 0.2f);
    Ui_items.indicators.gunimg->color = Color(1.f, 1.f, 1.f, 0.5f);
    fill.fillAmount = 1.f;
}

// Brings back the scene's tint but forces it opaque: a start colour of (1, 1, 1, 0.5) returns as
// (1, 1, 1, 1).
void GuiManager::gunINdicator_fullAlpha() {
    Ui_items.indicators.gunFillbg->color = kBlack;
    Color c = gunimgstartcolor;
    c.a = 1.f;
    Ui_items.indicators.gunimg->color = c;
}

// Refills without touching the colours.
void GuiManager::resetgunfilled() { Ui_items.indicators.gunFillbg->fillAmount = 1.f; }

// Settings panel and sound toggle -------------------------------------------------

void GuiManager::settingsStep(float alpha, float scale, float springTime) {
    // Runs on each step of the 0.1 s alpha tween. The alpha is set directly, while the scale is
    // left to a spring tween that lasts longer than the fade: 0.28 s on opening, 0.4 s on closing.
    for (const Ref<CanvasGroup>& g : Ui_items.panels.Settings_canvasGroups) {
        g->alpha = alpha;
        engine().tweens().scale(g->object(), vec3(scale), springTime).setEase(Ease::Spring).setRealTime();
    }
}

// The settings parts take presses only while shown, so their invisible
// controls cannot resume, restart or toggle sound during play.
void GuiManager::lockSettings(bool usable) {
    // Empty entries are skipped.
    for (const Ref<CanvasGroup>& ref : Ui_items.panels.Settings_canvasGroups)
        if (CanvasGroup* g = ref.get()) {
            g->interactable = usable;
            g->blocksRaycasts = usable;
        }
}

void GuiManager::showsettingspanel() {
    // From here on a tween without setRealTime() would stand still.
    engine().setTimeScale(0.f);
    lockSettings(true);
    engine().tweens().value(&object(), 0.f, 1.f, 0.1f, [this](float a) { settingsStep(a, 1.f, 0.28f); }).setRealTime();
    // A missing "vol" counts as sound on, as the sound manager creates it.
    int vol = engine().prefs().getInt("vol", 1);
    // Applying the saved value again brings the knob, the colours and the sound manager into line
    // with it. A value other than 0 or 1 leaves the toggle as it is.
    if (vol == 0) mute();
    else if (vol == 1) unmute();
}

void GuiManager::resume() {
    // Locked before the fade starts, so the parts take no second press while they disappear. Game
    // time starts again only when the 0.1 s fade is complete.
    lockSettings(false);
    engine()
        .tweens()
        .value(&object(), 1.f, 0.f, 0.1f, [this](float a) { settingsStep(a, 0.5f, 0.4f); })
        .setRealTime()
        .onComplete([this] { engine().setTimeScale(1.f); });
}

void GuiManager::volumetoggle() {
    // The default of 1 matches showsettingspanel(), so with nothing saved the first press mutes.
    int vol = engine().prefs().getInt("vol", 1);
    if (vol == 1) mute();
    else if (vol == 0) unmute();
}

Image& GuiManager::toggleBackground() {
    SceneObject* holder = Ui_items.Images.mutebtn->object().parent();
    // A knob without a parent and a parent without an Image both reach need() as null, under the
    // same name.
    return need(holder ? holder->getComponent<Image>() : nullptr, "mutebtn parent Image");
}

// Keeps the saved "vol", the sound manager's flag, the knob and the colours in step. unmute() sets
// the same items to their opposites, so a change to one needs its counterpart in the other.
void GuiManager::mute() {
    engine().prefs().setInt("vol", 0);
    SoundManager::_instance->mute = true;
    // Slides the knob along local x, in real time because the open settings panel has stopped game
    // time.
    engine()
        .tweens()
        .moveLocalAxis(Ui_items.Images.mutebtn->object(), 0, 95.f, 0.1f)
        .setRealTime()
        .setEase(Ease::InCirc);
    toggleBackground().color = Color(1.f, 0.f, 0.f, 1.f);
    Ui_items.Images.muteimg->color = kBlack;
    Ui_items.Images.unmuteImg->color = kGrey;
}

void GuiManager::unmute() {
    // Saves the same value that the readers of "vol" fall back to.
    engine().prefs().setInt("vol", 1);
    SoundManager::_instance->mute = false;
    engine()
        .tweens()
        .moveLocalAxis(Ui_items.Images.mutebtn->object(), 0, -99.f, 0.1f)
        .setRealTime()
        .setEase(Ease::OutCirc);
    toggleBackground().color = Color(0.f, 1.f, 0.f, 1.f);
    Ui_items.Images.muteimg->color = kGrey;
    Ui_items.Images.unmuteImg->color = kBlack;
}

// Level-finish and level-failed panels ----------------------------------------------

Tween GuiManager::fadeInPanel(SceneObject& root, float scale, const std::vector<Ref<CanvasGroup>>& groups) {
    // Two tweens start together, a 0.28 s spring on the scale and a 0.1 s fade. The fade is the
    // one returned, so a caller's onComplete() runs before the spring has settled.
    root.setActive(true);
    engine().tweens().scale(root, vec3(scale), 0.28f).setEase(Ease::Spring);
    const std::vector<Ref<CanvasGroup>>* parts = &groups;  // lives in Ui_items, as long as this component
    return engine().tweens().value(&object(), 0.f, 1.f, 0.1f, [parts](float a) {
        for (const Ref<CanvasGroup>& g : *parts) g->alpha = a;
    });
}

void GuiManager::show_levelfinish_Panel() {
    levelfinish_panel& p = Ui_items.panels.levelfinish_Panel;
    // At normal time scale the button starts to pulse about 2.8 s after the finish event: 2 s
    // delay, 0.1 s fade, 0.2 s pause and 0.5 s for the progress bar.
    fadeInPanel(*p.panel, 0.6f, p.canvasGroups).onComplete([this] { invoke("gunprogress", 0.2f); });
}

void GuiManager::gunprogress() {
    levelfinish_panel& p = Ui_items.panels.levelfinish_Panel;
    Ref<GuiManager> self = this;
    // The diamonds are added when the bar is full, once for each run of this method, so a second
    // call would add them again.
    engine().tweens().scaleAxis(p.gunprogrees->object(), 0, p.Gun_progressscale, 0.5f).onComplete([self] {
        GuiManager& gui = *self;
        need(Gamemanager::_instance->object().getComponent<DiamondsManager>(), "DiamondsManager").diamondsincrementor();
        gui.grow(*gui.Ui_items.panels.levelfinish_Panel.continuebtn);
    });
}

void GuiManager::show_level_Failed_Panel() {
    // Hidden here and not by an event handler, so it vanishes in the same step that opens the
    // failure panel.
    Ui_items.panels.IngamePanel->setActive(false);
    levelfailedPanel& p = Ui_items.panels.levelfailedPanel;
    // With no progress bar to wait for, the retry button starts to pulse right after the fade.
    fadeInPanel(*p.panel, 0.65f, p.canvasGroups).onComplete([this] {
        grow(*Ui_items.panels.levelfailedPanel.retryBtn);
    });
}

// Endless pulse of a control between its scene scale and 1.15 times it.
void GuiManager::grow(RectTransform& rect) {
    // Each half starts from the current scale, so 1 grows to 1.15 and shrink() brings it back to
    // 1, a cycle of 0.8 s. Start one loop per control: a second one would take its base from a
    // scale already in motion.
    Ref<GuiManager> self = this;
    Ref<RectTransform> r = &rect;
    engine()
        .tweens()
        .scale(rect.object(), rect.transform().localScale() * 1.15f, 0.4f)
        .setEase(Ease::OutBack)
        .onComplete([self, r] { self->shrink(*r); });
}

// The divisor has to equal the factor in grow(). With 1.15 and 1.1 the control would gain about
// 4.5 percent each cycle.
void GuiManager::shrink(RectTransform& rect) {
    Ref<GuiManager> self = this;
    Ref<RectTransform> r = &rect;
    engine()
        .tweens()
        .scale(rect.object(), rect.transform().localScale() / 1.15f, 0.4f)
        .setEase(Ease::OutBack)
        .onComplete([self, r] { self->grow(*r); });
}

// Registration ------------------------------------------------------------------------

namespace {
// Each describe function covers one struct of the UI items, and its strings are the keys used in
// the scene file.
void describeIndicators(RecordBuilder<indicators>& b) {
    b.field("gunFillbg", &indicators::gunFillbg)
        .field("gunimg", &indicators::gunimg)
        .field("remainingkillstxt", &indicators::remainingkillstxt);
}
void describeFinish(RecordBuilder<levelfinish_panel>& b) {
    b.field("panel", &levelfinish_panel::panel)
        .field("sunrays", &levelfinish_panel::sunrays)
        .field("canvasGroups", &levelfinish_panel::canvasGroups)
        .field("gunprogrees", &levelfinish_panel::gunprogrees)
        .field("Gun_progressscale", &levelfinish_panel::Gun_progressscale)
        .field("continuebtn", &levelfinish_panel::continuebtn);
}
void describeFailed(RecordBuilder<levelfailedPanel>& b) {
    b.field("panel", &levelfailedPanel::panel)
        .field("canvasGroups", &levelfailedPanel::canvasGroups)
        .field("retryBtn", &levelfailedPanel::retryBtn);
}
// Nests the two end panels as records of their own, so their describe functions have to be
// declared above this one.
void describePanels(RecordBuilder<panels>& b) {
    b.field("IngamePanel", &panels::IngamePanel)
        .field("resetbtn", &panels::resetbtn)
        .field("handgesture", &panels::handgesture)
        .field("shurikencount", &panels::shurikencount)
        .field("Settings_canvasGroups", &panels::Settings_canvasGroups)
        .record("levelfinish_Panel", &panels::levelfinish_Panel, describeFinish)
        .record("levelfailedPanel", &panels::levelfailedPanel, describeFailed);
}
// The gunimg of this group is a sprite name, unlike the Image reference of the same name among the
// indicators.
void describeImages(RecordBuilder<images>& b) {
    b.field("gunimg", &images::gunimg)
        .field("batimg", &images::batimg)
        .field("shurikenimage", &images::shurikenimage)
        .field("mutebtn", &images::mutebtn)
        .field("muteimg", &images::muteimg)
        .field("unmuteImg", &images::unmuteImg)
        .field("transition", &images::transition);
}
}  // namespace

// Stays outside the unnamed namespace because the header declares it.
void describeUIitems(RecordBuilder<UIitems>& b) {
    b.record("indicators", &UIitems::indicators, describeIndicators)
        .record("panels", &UIitems::panels, describePanels)
        .record("Images", &UIitems::Images, describeImages);
}

// gunprogress is listed although the class starts it itself, by name through invoke().
// setenemeiscount() takes an argument and is left to callers in code.
void GuiManager::registerType(Registry& r) {
    TypeBuilder<GuiManager>(r, "GuiManager")
        .record("Ui_items", &GuiManager::Ui_items, describeUIitems)
        .op("restart", &GuiManager::restart)
        .op("Gunindicator_lowalpha", &GuiManager::Gunindicator_lowalpha)
        .op("gunINdicator_fullAlpha", &GuiManager::gunINdicator_fullAlpha)
        .op("showsettingspanel", &GuiManager::showsettingspanel)
        .op("volumetoggle", &GuiManager::volumetoggle)
        .op("show_levelfinish_Panel", &GuiManager::show_levelfinish_Panel)
        .op("show_level_Failed_Panel", &GuiManager::show_level_Failed_Panel)
        .op("resume", &GuiManager::resume)
        .op("gunprogress", &GuiManager::gunprogress)
        .op("resetgunfilled", &GuiManager::resetgunfilled);
}

}  // namespace rb
