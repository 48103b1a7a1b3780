#include "game/presentation/level_ui.h"

#include <string>

#include "engine/platform/preferences.h"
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

Ref<LevelUi> LevelUi::_instance = instanceSlot<LevelUi>("GuiManager._instance");

// Names the nested references for null-reference messages.
LevelUi::LevelUi() {
    UiIndicators& i = Ui_items.indicators;
    i.gunFillbg.setFieldName("Ui_items.indicators.gunFillbg");
    i.gunimg.setFieldName("Ui_items.indicators.gunimg");
    i.remainingkillstxt.setFieldName("Ui_items.indicators.remainingkillstxt");
    UiPanels& p = Ui_items.panels;
    p.IngamePanel.setFieldName("Ui_items.panels.IngamePanel");
    p.handgesture.setFieldName("Ui_items.panels.handgesture");
    p.levelfinish_Panel.panel.setFieldName("Ui_items.panels.levelfinish_Panel.panel");
    p.levelfinish_Panel.gunprogrees.setFieldName("Ui_items.panels.levelfinish_Panel.gunprogrees");
    p.levelfinish_Panel.continuebtn.setFieldName("Ui_items.panels.levelfinish_Panel.continuebtn");
    p.levelfailedPanel.panel.setFieldName("Ui_items.panels.levelfailedPanel.panel");
    p.levelfailedPanel.retryBtn.setFieldName("Ui_items.panels.levelfailedPanel.retryBtn");
    UiImages& m = Ui_items.Images;
    m.mutebtn.setFieldName("Ui_items.Images.mutebtn");
    m.muteimg.setFieldName("Ui_items.Images.muteimg");
    m.unmuteImg.setFieldName("Ui_items.Images.unmuteImg");
    m.transition.setFieldName("Ui_items.Images.transition");
}

void LevelUi::awake() { _instance = this; }

void LevelUi::start() {
    gunimgstartcolor = Ui_items.indicators.gunimg->color;
    Eventssubscription();

    // The overlay fades from opaque to clear as the level begins.
    CanvasGroup& overlay = *Ui_items.Images.transition;
    overlay.object().setActive(true);
    Ref<CanvasGroup> group = &overlay;
    engine()
        .tweens()
        .value(&overlay.object(), 1.f, 0.f, 0.3f, [group](float a) { group->alpha = a; })
        .onComplete([group] { group->object().setActive(false); });

    Ui_items.indicators.remainingkillstxt->setText(std::to_string(MatchController::_instance->enemies.size()));
}

void LevelUi::Eventssubscription() {
    EventHub& ev = *EventHub::_instance;
    ev.Gamestart.subscribe(this, [this] { Ui_items.panels.handgesture->setActive(false); });
    ev.Gamefinish.subscribe(this, [this] { invoke("show_levelfinish_Panel", 2.f); });
    ev.playerDies.subscribe(this, [this] { invoke("show_level_Failed_Panel", 1.5f); });
    ev.Gamefinish.subscribe(this, [this] { Ui_items.panels.IngamePanel->setActive(false); });
}

void LevelUi::setenemeiscount(int number) { Ui_items.indicators.remainingkillstxt->setText(std::to_string(number)); }

void LevelUi::restart() {
    CanvasGroup& overlay = *Ui_items.Images.transition;
    overlay.object().setActive(true);
    // Restarting from the paused settings panel must not leave the fade frozen.
    engine().setTimeScale(1.f);
    Ref<CanvasGroup> group = &overlay;
    engine().tweens().value(&overlay.object(), 0.f, 1.f, 0.3f, [group](float a) { group->alpha = a; }).onComplete([] {
        LevelManager::_instance->retry();
    });
}

// Gun indicator -----------------------------------------------------------------

void LevelUi::Gunindicator_lowalpha() {
    Image& fill = *Ui_items.indicators.gunFillbg;
    fill.color = Color(0.f, 0.f, 0.f, 0.2f);
    Ui_items.indicators.gunimg->color = Color(1.f, 1.f, 1.f, 0.5f);
    fill.fillAmount = 1.f;
}

void LevelUi::gunINdicator_fullAlpha() {
    Ui_items.indicators.gunFillbg->color = kBlack;
    Color c = gunimgstartcolor;
    c.a = 1.f;
    Ui_items.indicators.gunimg->color = c;
}

void LevelUi::resetgunfilled() { Ui_items.indicators.gunFillbg->fillAmount = 1.f; }

// Settings panel and sound toggle -------------------------------------------------

void LevelUi::settingsStep(float alpha, float scale, float springTime) {
    for (const Ref<CanvasGroup>& g : Ui_items.panels.Settings_canvasGroups) {
        g->alpha = alpha;
        engine().tweens().scale(g->object(), vec3(scale), springTime).setEase(Ease::Spring).setRealTime();
    }
}

// The settings parts take presses only while shown, so their invisible
// controls cannot resume, restart or toggle sound during play.
void LevelUi::lockSettings(bool usable) {
    for (const Ref<CanvasGroup>& ref : Ui_items.panels.Settings_canvasGroups)
        if (CanvasGroup* g = ref.get()) {
            g->interactable = usable;
            g->blocksRaycasts = usable;
        }
}

void LevelUi::showsettingspanel() {
    engine().setTimeScale(0.f);
    lockSettings(true);
    engine().tweens().value(&object(), 0.f, 1.f, 0.1f, [this](float a) { settingsStep(a, 1.f, 0.28f); }).setRealTime();
    // A missing "vol" counts as sound on, as the sound manager creates it.
    int vol = engine().prefs().getInt("vol", 1);
    if (vol == 0) mute();
    else if (vol == 1) unmute();
}

void LevelUi::resume() {
    lockSettings(false);
    engine()
        .tweens()
        .value(&object(), 1.f, 0.f, 0.1f, [this](float a) { settingsStep(a, 0.5f, 0.4f); })
        .setRealTime()
        .onComplete([this] { engine().setTimeScale(1.f); });
}

void LevelUi::volumetoggle() {
    int vol = engine().prefs().getInt("vol", 1);
    if (vol == 1) mute();
    else if (vol == 0) unmute();
}

Image& LevelUi::toggleBackground() {
    SceneObject* holder = Ui_items.Images.mutebtn->object().parent();
    return require(holder ? holder->getComponent<Image>() : nullptr, "mutebtn parent Image");
}

void LevelUi::mute() {
    engine().prefs().setInt("vol", 0);
    SoundManager::_instance->mute = true;
    engine()
        .tweens()
        .moveLocalAxis(Ui_items.Images.mutebtn->object(), 0, 95.f, 0.1f)
        .setRealTime()
        .setEase(Ease::InCirc);
    toggleBackground().color = Color(1.f, 0.f, 0.f, 1.f);
    Ui_items.Images.muteimg->color = kBlack;
    Ui_items.Images.unmuteImg->color = kGrey;
}

void LevelUi::unmute() {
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

Tween LevelUi::fadeInPanel(SceneObject& root, float scale, const std::vector<Ref<CanvasGroup>>& groups) {
    root.setActive(true);
    engine().tweens().scale(root, vec3(scale), 0.28f).setEase(Ease::Spring);
    const std::vector<Ref<CanvasGroup>>* parts = &groups;  // lives in Ui_items, as long as this component
    return engine().tweens().value(&object(), 0.f, 1.f, 0.1f, [parts](float a) {
        for (const Ref<CanvasGroup>& g : *parts) g->alpha = a;
    });
}

void LevelUi::show_levelfinish_Panel() {
    LevelFinishPanel& p = Ui_items.panels.levelfinish_Panel;
    fadeInPanel(*p.panel, 0.6f, p.canvasGroups).onComplete([this] { invoke("gunprogress", 0.2f); });
}

void LevelUi::gunprogress() {
    LevelFinishPanel& p = Ui_items.panels.levelfinish_Panel;
    Ref<LevelUi> self = this;
    engine().tweens().scaleAxis(p.gunprogrees->object(), 0, p.Gun_progressscale, 0.5f).onComplete([self] {
        LevelUi& gui = *self;
        MatchController::_instance->object().require<DiamondBalance>().diamondsincrementor();
        gui.grow(*gui.Ui_items.panels.levelfinish_Panel.continuebtn);
    });
}

void LevelUi::show_level_Failed_Panel() {
    Ui_items.panels.IngamePanel->setActive(false);
    LevelFailedPanel& p = Ui_items.panels.levelfailedPanel;
    fadeInPanel(*p.panel, 0.65f, p.canvasGroups).onComplete([this] {
        grow(*Ui_items.panels.levelfailedPanel.retryBtn);
    });
}

// Endless pulse of a control between its scene scale and 1.15 times it.
void LevelUi::grow(RectTransform& rect) {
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
    engine()
        .tweens()
        .scale(rect.object(), rect.transform().localScale() / 1.15f, 0.4f)
        .setEase(Ease::OutBack)
        .onComplete([self, r] { self->grow(*r); });
}

// Registration ------------------------------------------------------------------------

void UiIndicators::describe(RecordBuilder<UiIndicators>& b) {
    b.field("gunFillbg", &UiIndicators::gunFillbg)
        .field("gunimg", &UiIndicators::gunimg)
        .field("remainingkillstxt", &UiIndicators::remainingkillstxt);
}

void LevelFinishPanel::describe(RecordBuilder<LevelFinishPanel>& b) {
    b.field("panel", &LevelFinishPanel::panel)
        .field("sunrays", &LevelFinishPanel::sunrays)
        .field("canvasGroups", &LevelFinishPanel::canvasGroups)
        .field("gunprogrees", &LevelFinishPanel::gunprogrees)
        .field("Gun_progressscale", &LevelFinishPanel::Gun_progressscale)
        .field("continuebtn", &LevelFinishPanel::continuebtn);
}

void LevelFailedPanel::describe(RecordBuilder<LevelFailedPanel>& b) {
    b.field("panel", &LevelFailedPanel::panel)
        .field("canvasGroups", &LevelFailedPanel::canvasGroups)
        .field("retryBtn", &LevelFailedPanel::retryBtn);
}

void UiPanels::describe(RecordBuilder<UiPanels>& b) {
    b.field("IngamePanel", &UiPanels::IngamePanel)
        .field("resetbtn", &UiPanels::resetbtn)
        .field("handgesture", &UiPanels::handgesture)
        .field("shurikencount", &UiPanels::shurikencount)
        .field("Settings_canvasGroups", &UiPanels::Settings_canvasGroups)
        .record("levelfinish_Panel", &UiPanels::levelfinish_Panel, &LevelFinishPanel::describe)
        .record("levelfailedPanel", &UiPanels::levelfailedPanel, &LevelFailedPanel::describe);
}

void UiImages::describe(RecordBuilder<UiImages>& b) {
    b.field("gunimg", &UiImages::gunimg)
        .field("batimg", &UiImages::batimg)
        .field("shurikenimage", &UiImages::shurikenimage)
        .field("mutebtn", &UiImages::mutebtn)
        .field("muteimg", &UiImages::muteimg)
        .field("unmuteImg", &UiImages::unmuteImg)
        .field("transition", &UiImages::transition);
}

void UiItems::describe(RecordBuilder<UiItems>& b) {
    b.record("indicators", &UiItems::indicators, &UiIndicators::describe)
        .record("panels", &UiItems::panels, &UiPanels::describe)
        .record("Images", &UiItems::Images, &UiImages::describe);
}

void LevelUi::registerType(Registry& r) {
    TypeBuilder<LevelUi>(r, "GuiManager")
        .record("Ui_items", &LevelUi::Ui_items, &UiItems::describe)
        .op("restart", &LevelUi::restart)
        .op("Gunindicator_lowalpha", &LevelUi::Gunindicator_lowalpha)
        .op("gunINdicator_fullAlpha", &LevelUi::gunINdicator_fullAlpha)
        .op("showsettingspanel", &LevelUi::showsettingspanel)
        .op("volumetoggle", &LevelUi::volumetoggle)
        .op("show_levelfinish_Panel", &LevelUi::show_levelfinish_Panel)
        .op("show_level_Failed_Panel", &LevelUi::show_level_Failed_Panel)
        .op("resume", &LevelUi::resume)
        .op("gunprogress", &LevelUi::gunprogress)
        .op("resetgunfilled", &LevelUi::resetgunfilled);
}

}  // namespace rb
