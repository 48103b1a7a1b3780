/*
 * Prepares the level-finish panel's bar and label to show how near the player is to his next look.
 * Winning schedules prepare() after a delay; it compares the diamond balance with the look's
 * price, sets the bar's starting width and leaves the final width in the panel's gunProgressScale.
 * LevelUi and EventHub must both exist when start() runs.
 */
#include "game/presentation/unlock_progress.h"

#include <algorithm>
#include <string>

#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/diamond_balance.h"
#include "game/flow/event_hub.h"
#include "game/flow/progress.h"
#include "game/presentation/level_ui.h"

namespace rb {

void UnlockProgress::start() {
    // Kept before prepare() overwrites gunProgressScale with a share of it.
    m_fullScale = LevelUi::instance->items.panels.levelFinishPanel.gunProgressScale;
    // The name must match the operation registered below, which leads to prepare().
    EventHub::instance->gameFinished.subscribe(this, [this] { invoke("unlockprogress", delay); });
}

void UnlockProgress::prepare() {
    if (!catalogue) throwMissing("LookCatalogue", "catalogue");
    const LookCatalogue& looks = *catalogue;
    const Preferences& prefs = engine().prefs();
    LevelFinishPanel& panel = LevelUi::instance->items.panels.levelFinishPanel;
    const int next = progress::nextUnlock(prefs, looks);
    // Nothing left to unlock: the bar's target is its full width.
    if (next < 0) {
        m_share = 1.f;
        label->setText("EVERY LOOK IS YOURS");
    } else {
        const Look& look = looks.looks[size_t(next)];
        const int balance = prefs.getInt("diamond", 0);
        const DiamondBalance* pay = getComponent<DiamondBalance>();
        // The reward counts as already paid into the balance. At price 200, balance 150 and reward
        // 50 the bar starts at 100 / 200 = 0.5 of full width and its target is 0.75.
        const int before = std::max(0, balance - (pay ? pay->reward : 0));
        // A free look counts as fully paid, which also avoids dividing by zero.
        auto shareOf = [&](int b) { return look.price > 0 ? std::clamp(float(b) / float(look.price), 0.f, 1.f) : 1.f; };
        m_share = shareOf(balance);
        // The bar grows from the balance before this level's reward.
        Transform& fill = panel.gunProgress->transform();
        vec3 s = fill.localScale();
        s.x = m_fullScale * shareOf(before);
        fill.setLocalScale(s);
        label->setText(balance >= look.price ? look.name + " IS READY IN THE SHOP"
                                             : "NEXT LOOK: " + look.name + "  " + std::to_string(balance) + " / " +
                                                   std::to_string(look.price));
    }
    // Only stores the width to reach; the fill itself was set to its starting width above.
    panel.gunProgressScale = m_fullScale * m_share;
}

void UnlockProgress::registerType(Registry& r) {
    TypeBuilder<UnlockProgress>(r, "UnlockProgress")
        .needs({"catalogue", "label"})
        .field("catalogue", &UnlockProgress::catalogue)
        .field("label", &UnlockProgress::label)
        .field("delay", &UnlockProgress::delay)
        .op("unlockprogress", &UnlockProgress::prepare);
}

}  // namespace rb
