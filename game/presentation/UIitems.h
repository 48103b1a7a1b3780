#pragma once
// The scene references of the level's UI, grouped as the designers lay the
// canvas out: in-game indicators, panels, and images and toggles.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace rb {

class Text;
class Image;
class CanvasGroup;
class RectTransform;
template <class R>
class RecordBuilder;

struct indicators {
    Ref<Image> gunFillbg;
    Ref<Image> gunimg;
    Ref<Text> remainingkillstxt;
};

struct levelfinish_panel {
    Ref<SceneObject> panel;
    Ref<RectTransform> sunrays;  // decoration only
    std::vector<Ref<CanvasGroup>> canvasGroups;
    Ref<RectTransform> gunprogrees;
    float Gun_progressscale = 0.f;
    Ref<RectTransform> continuebtn;
};

struct levelfailedPanel {
    Ref<SceneObject> panel;
    std::vector<Ref<CanvasGroup>> canvasGroups;
    Ref<RectTransform> retryBtn;
};

struct panels {
    Ref<SceneObject> IngamePanel;
    Ref<SceneObject> resetbtn;  // laid out by the scene; no code touches it
    Ref<SceneObject> handgesture;
    Ref<SceneObject> shurikencount;  // laid out by the scene; no code touches it
    std::vector<Ref<CanvasGroup>> Settings_canvasGroups;
    struct levelfinish_panel levelfinish_Panel;
    struct levelfailedPanel levelfailedPanel;
};

struct images {
    // Weapon icons (sprite names); no code swaps them.
    std::string gunimg;
    std::string batimg;
    std::string shurikenimage;
    Ref<Image> mutebtn;  // the toggle's knob; its parent carries the toggle's background
    Ref<Image> muteimg;
    Ref<Image> unmuteImg;
    Ref<CanvasGroup> transition;
};

struct UIitems {
    struct indicators indicators;
    struct panels panels;
    images Images;
};

// Scene-file descriptions of the groups, for the GuiManager's registration.
void describeUIitems(RecordBuilder<UIitems>& b);

}  // namespace rb
