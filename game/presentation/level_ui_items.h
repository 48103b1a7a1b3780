#pragma once
// The scene references of the level's UI, grouped as the designers lay the
// canvas out: in-game indicators, panels, and images and toggles. Each group's
// `describe` lists its scene-file fields for the LevelUi's registration.
#include <string>
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Text;
class Image;
class CanvasGroup;
class RectTransform;
template <class R>
class RecordBuilder;

struct UiIndicators {
    Ref<Image> gunFillBackground;
    Ref<Image> gunIcon;
    Ref<Text> remainingKillsText;

    static void describe(RecordBuilder<UiIndicators>& b);
};

struct LevelFinishPanel {
    Ref<SceneObject> panel;
    Ref<RectTransform> sunRays;  // decoration only
    std::vector<Ref<CanvasGroup>> canvasGroups;
    Ref<RectTransform> gunProgress;
    float gunProgressScale = 0.f;
    Ref<RectTransform> continueButton;

    static void describe(RecordBuilder<LevelFinishPanel>& b);
};

struct LevelFailedPanel {
    Ref<SceneObject> panel;
    std::vector<Ref<CanvasGroup>> canvasGroups;
    Ref<RectTransform> retryButton;

    static void describe(RecordBuilder<LevelFailedPanel>& b);
};

struct UiPanels {
    Ref<SceneObject> inGamePanel;
    Ref<SceneObject> resetButton;  // laid out by the scene; no code touches it
    Ref<SceneObject> handGesture;
    Ref<SceneObject> shurikenCount;  // laid out by the scene; no code touches it
    std::vector<Ref<CanvasGroup>> settingsCanvasGroups;
    struct LevelFinishPanel levelFinishPanel;
    struct LevelFailedPanel levelFailedPanel;

    static void describe(RecordBuilder<UiPanels>& b);
};

struct UiImages {
    // Weapon icons (sprite names); no code swaps them.
    std::string gunSprite;
    std::string batSprite;
    std::string shurikenSprite;
    Ref<Image> soundToggleKnob;  // the toggle's knob; its parent carries the toggle's background
    Ref<Image> muteIcon;
    Ref<Image> unmuteIcon;
    Ref<CanvasGroup> transition;

    static void describe(RecordBuilder<UiImages>& b);
};

struct UiItems {
    struct UiIndicators indicators;
    struct UiPanels panels;
    UiImages images;

    static void describe(RecordBuilder<UiItems>& b);
};

}  // namespace rb
