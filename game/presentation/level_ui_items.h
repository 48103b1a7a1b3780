#pragma once
// The scene references of the level's UI, grouped as the designers lay the
// canvas out: in-game indicators, panels, and images and toggles.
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
    Ref<Image> gunFillbg;
    Ref<Image> gunimg;
    Ref<Text> remainingkillstxt;
};

struct LevelFinishPanel {
    Ref<SceneObject> panel;
    Ref<RectTransform> sunrays;  // decoration only
    std::vector<Ref<CanvasGroup>> canvasGroups;
    Ref<RectTransform> gunprogrees;
    float Gun_progressscale = 0.f;
    Ref<RectTransform> continuebtn;
};

struct LevelFailedPanel {
    Ref<SceneObject> panel;
    std::vector<Ref<CanvasGroup>> canvasGroups;
    Ref<RectTransform> retryBtn;
};

struct UiPanels {
    Ref<SceneObject> IngamePanel;
    Ref<SceneObject> resetbtn;  // laid out by the scene; no code touches it
    Ref<SceneObject> handgesture;
    Ref<SceneObject> shurikencount;  // laid out by the scene; no code touches it
    std::vector<Ref<CanvasGroup>> Settings_canvasGroups;
    struct LevelFinishPanel levelfinish_Panel;
    struct LevelFailedPanel levelfailedPanel;
};

struct UiImages {
    // Weapon icons (sprite names); no code swaps them.
    std::string gunimg;
    std::string batimg;
    std::string shurikenimage;
    Ref<Image> mutebtn;  // the toggle's knob; its parent carries the toggle's background
    Ref<Image> muteimg;
    Ref<Image> unmuteImg;
    Ref<CanvasGroup> transition;
};

struct UiItems {
    struct UiIndicators indicators;
    struct UiPanels panels;
    UiImages Images;
};

// Scene-file descriptions of the groups, for the LevelUi's registration.
void describeUIitems(RecordBuilder<UiItems>& b);

}  // namespace rb
