#pragma once
// The screen-space UI of a level: the transition overlay, the in-game panel
// with the kill counter and gun indicator, the tutorial hand, the settings
// panel that pauses the game and holds the sound toggle, and the level-finish
// and level-failed panels with their animations and pulsing controls.
#include "engine/runtime/behaviour.h"
#include "engine/tween/tween.h"
#include "game/presentation/level_ui_items.h"
#include "game/shared/kill_counter.h"

namespace rb {

class Registry;
class RectTransform;

class LevelUi : public KillCounter {
public:
    static Ref<LevelUi> instance;

private:
    Color m_gunIconColor{1.f};

public:
    UiItems items;

    LevelUi();
    void awake() override;
    void start() override;

    void restart();
    void setRemainingKills(int number) override;
    void dimGunIndicator();
    void brightenGunIndicator();
    void showSettingsPanel();
    void toggleSound();
    void showLevelFinishPanel();
    void showLevelFailedPanel();
    void resume();

    static void registerType(Registry& r);

private:
    void subscribeToEvents();
    void resetGunFill();
    void mute();
    void unmute();
    void showGunProgress();
    void grow(RectTransform& rect);
    void shrink(RectTransform& rect);

    // Shared by both panels: spring the root to `scale`, then fade its parts in.
    Tween fadeInPanel(SceneObject& root, float scale, const std::vector<Ref<CanvasGroup>>& groups);
    // The settings parts follow `alpha`, each springing towards `scale`.
    void settingsStep(float alpha, float scale, float springTime);
    void lockSettings(bool usable);
    Image& toggleBackground();
};

}  // namespace rb
