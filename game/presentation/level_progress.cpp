/*
 * At start, turns the scene's build index and the level count into the text of the level label and
 * the fill target of the finish panel's bar, both left alone outside the campaign.
 */
#include "game/presentation/level_progress.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/content.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/level_manager.h"
#include "game/presentation/level_ui.h"

namespace rb {

void LevelProgress::start() {
    const int level = object().scene().buildIndex();
    const LevelManager* lm = LevelManager::instance.get();
    const int total = lm && lm->levelSettings
                          ? lm->levelSettings->count(int(engine().content().buildList().size()))
                          : 0;
    if (level < 1 || total < 1) return;  // not a campaign level: the scene's own bar and label stay
    // LevelUi reads this scale only when the finish bar starts to fill. Level 3 of 15 gives 0.2;
    // an index past the count clamps to 1.
    if (LevelUi* ui = LevelUi::instance.get())
        ui->items.panels.levelFinishPanel.gunProgressScale = std::clamp(float(level) / float(total), 0.f, 1.f);
    if (Text* t = label.get()) t->setText("LEVEL " + std::to_string(level) + " OF " + std::to_string(total));
}

void LevelProgress::registerType(Registry& r) {
    TypeBuilder<LevelProgress>(r, "LevelProgress").field("label", &LevelProgress::label);
}

}  // namespace rb
