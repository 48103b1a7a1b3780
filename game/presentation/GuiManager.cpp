#include "game/presentation/GuiManager.h"

#include <string>

#include "engine/scene/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/Gamemanager.h"
#include "game/flow/LevelManager.h"
#include "game/shared/instance.h"

namespace rb {

Ref<GuiManager> GuiManager::_instance = instanceSlot<GuiManager>("GuiManager._instance");

void GuiManager::awake() { _instance = this; }

void GuiManager::start() {
    if (Image* gun = Ui_items.indicators.gunimg.get()) gunimgstartcolor = gun->color;
    // The overlay fades from opaque to clear as the level begins.
    if (CanvasGroup* overlay = Ui_items.Images.transition.get()) {
        Ref<CanvasGroup> group = overlay;
        overlay->object().setActive(true);
        engine()
            .tweens()
            .value(&overlay->object(), 1.f, 0.f, 0.3f, [group](float a) { group->alpha = a; })
            .onComplete([group] { group->object().setActive(false); });
    }
    Ui_items.indicators.remainingkillstxt->setText(std::to_string(Gamemanager::_instance->enemies.size()));
}

void GuiManager::setenemeiscount(int number) { Ui_items.indicators.remainingkillstxt->setText(std::to_string(number)); }

void GuiManager::restart() {
    CanvasGroup& overlay = *Ui_items.Images.transition;
    overlay.object().setActive(true);
    engine().setTimeScale(1.f);
    Ref<CanvasGroup> group = &overlay;
    engine()
        .tweens()
        .value(&overlay.object(), 0.f, 1.f, 0.3f, [group](float a) { group->alpha = a; })
        .onComplete([] { LevelManager::_instance->retry(); });
}

namespace {
void describeIndicators(RecordBuilder<indicators>& b) {
    b.field("gunFillbg", &indicators::gunFillbg)
        .field("gunimg", &indicators::gunimg)
        .field("remainingkillstxt", &indicators::remainingkillstxt);
}
void describePanels(RecordBuilder<panels>& b) {
    b.field("IngamePanel", &panels::IngamePanel)
        .field("resetbtn", &panels::resetbtn)
        .field("handgesture", &panels::handgesture)
        .field("shurikencount", &panels::shurikencount);
}
void describeImages(RecordBuilder<images>& b) {
    b.field("mutebtn", &images::mutebtn)
        .field("muteimg", &images::muteimg)
        .field("unmuteImg", &images::unmuteImg)
        .field("transition", &images::transition);
}
void describeItems(RecordBuilder<UIitems>& b) {
    b.record("indicators", &UIitems::indicators, describeIndicators)
        .record("panels", &UIitems::panels, describePanels)
        .record("Images", &UIitems::Images, describeImages);
}
}  // namespace

void GuiManager::registerType(Registry& r) {
    TypeBuilder<GuiManager>(r, "GuiManager")
        .record("Ui_items", &GuiManager::Ui_items, describeItems)
        .op("restart", &GuiManager::restart);
}

}  // namespace rb
