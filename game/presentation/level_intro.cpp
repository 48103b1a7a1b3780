/*
 * Sets the level label and the goal line from the scene's build index at start, then waits for the
 * game-started event to fade the goal out.
 */
#include "game/presentation/level_intro.h"

#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/flow/event_hub.h"

namespace rb {

void LevelIntro::start() {
    const int level = object().scene().buildIndex();  // Home is 0, the levels follow
    if (Text* label = levelLabel.get()) {
        if (level >= 1) label->setText("LEVEL " + std::to_string(level));
        else label->object().setActive(false);
    }
    CanvasGroup& line = require(goal.get(), "goal");
    // With goalUpToLevel at 1, level 1 keeps the line and level 2 hides it. Returning here also
    // skips the subscription, so no fade is started later.
    if (level < 1 || level > goalUpToLevel) {
        line.object().setActive(false);
        return;
    }
    line.object().setActive(true);
    Ref<CanvasGroup> group = &line;
    Ref<LevelIntro> self = this;
    // The delay and fade times are read through self when the event fires, so values changed after
    // start still count.
    EventHub::instance->gameStarted.subscribe(this, [self, group] {
        LevelIntro& intro = *self;
        intro.engine()
            .tweens()
            .value(&intro.object(), 1.f, 0.f, intro.goalFade, [group](float a) { group->alpha = a; })
            .setDelay(intro.goalDelay)
            .onComplete([group] { group->object().setActive(false); });
    });
}

void LevelIntro::registerType(Registry& r) {
    TypeBuilder<LevelIntro>(r, "LevelIntro")
        .field("levelLabel", &LevelIntro::levelLabel)
        .field("goal", &LevelIntro::goal)
        .field("goalUpToLevel", &LevelIntro::goalUpToLevel)
        .field("goalDelay", &LevelIntro::goalDelay)
        .field("goalFade", &LevelIntro::goalFade);
}

}  // namespace rb
