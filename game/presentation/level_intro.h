#pragma once
// What a level says before play: its number ("LEVEL 3", from the scene's
// place in the build list) and, on the first levels, the goal line, which
// fades a moment after the player's first move.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Text;
class CanvasGroup;

class LevelIntro : public Component {
public:
    Ref<Text> levelLabel;
    Ref<CanvasGroup> goal;
    int goalUpToLevel = 1;   // the goal line shows on levels 1..this
    float goalDelay = 2.5f;  // seconds after the first move before it fades
    float goalFade = 0.6f;

    void start() override;

    static void registerType(Registry& r);
};

}  // namespace rb
