#pragma once
// The screen-space UI of a level. For now: the kill counter and the retry
// fade; the panels come with the UI work.
#include "engine/core/core.h"

namespace rb {

class Registry;
class Text;
class Image;
class CanvasGroup;

struct indicators {
    Ref<Image> gunFillbg;
    Ref<Image> gunimg;
    Ref<Text> remainingkillstxt;
};

struct images {
    Ref<Image> mutebtn;
    Ref<Image> muteimg;
    Ref<Image> unmuteImg;
    Ref<CanvasGroup> transition;
};

struct panels {
    Ref<SceneObject> IngamePanel;
    Ref<SceneObject> resetbtn;
    Ref<SceneObject> handgesture;
    Ref<SceneObject> shurikencount;
};

struct UIitems {
    struct indicators indicators;
    struct panels panels;
    images Images;
};

class GuiManager : public Component {
public:
    static Ref<GuiManager> _instance;

private:
    Color gunimgstartcolor{1.f};

public:
    UIitems Ui_items;

    void awake() override;
    void start() override;

    void restart();
    void setenemeiscount(int number);

    static void registerType(Registry& r);
};

}  // namespace rb
