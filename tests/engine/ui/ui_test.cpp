// The screen-space UI: buttons pressed by operation name or by the pointer,
// texts traced, canvas scaling and layout, and every field from scene files.
#include "engine/core/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// The tests depend on these contrasts: Resume and Resume2 are usable and share an operation,
// Resume3 sits under a group that is not interactable, and Hidden is inactive. Resume has both a
// transform position of -200 and an anchoredPosition of 100, which the layout test expects to add
// up. Adding another usable "resume" button changes the press counts below.
const char* kUiScene = R"({"objects": [
  {"name": "Manager", "components": [{"type": "Striker"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": "scaleWithScreenSize",
      "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "sortingOrder": 2}],
   "children": [
     {"name": "Settings", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [0, 0]}, {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": true}],
      "children": [
        {"name": "Resume", "position": [0, -200, 0], "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
           "sizeDelta": [400, 150], "anchoredPosition": [0, 100]},
          {"type": "Image", "color": [0, 1, 0, 1], "sprite": "round", "fillMethod": "radial", "fillAmount": 0.25,
           "fillClockwise": false, "fillOrigin": 2, "raycastTarget": true},
          {"type": "Button", "target": {"ref": "Manager"}, "operation": "resume", "interactable": true}]},
        {"name": "Resume2", "components": [{"type": "RectTransform"},
          {"type": "Button", "target": {"ref": "Manager"}, "operation": "resume"}]},
        {"name": "Label", "components": [{"type": "RectTransform"},
          {"type": "Text", "text": "3", "fontSize": 64, "color": [1, 1, 0, 1], "alignment": "right", "bold": true}]}
      ]},
     {"name": "Locked", "components": [{"type": "CanvasGroup", "interactable": false}], "children": [
        {"name": "Resume3", "components": [{"type": "RectTransform"},
          {"type": "Button", "target": {"ref": "Manager"}, "operation": "resume"}]}]},
     {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"},
        {"type": "Button", "target": {"ref": "Manager"}, "operation": "resume"}]}
   ]}
]})";

class UiTest : public PresentationTest {
protected:
    // The base SetUp must come first, as loading needs its engine. The pointers refer into the
    // loaded scene, so the tests rely on the scene text keeping a Manager object with a Striker.
    void SetUp() override {
        PresentationTest::SetUp();
        scene = &loadScene("Ui", kUiScene);
        manager = scene->findByName("Manager")->getComponent<Striker>();
    }
    Scene* scene = nullptr;
    Striker* manager = nullptr;
};

TEST_F(UiTest, SceneFileSetsEveryUiField) {
    auto* canvas = scene->findByName("Canvas")->getComponent<Canvas>();
    EXPECT_EQ(canvas->scaleMode, Canvas::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(canvas->sortingOrder, 2);
    SceneObject* resume = scene->findByName("Resume");
    auto* rt = resume->getComponent<RectTransform>();
    EXPECT_EQ(rt->sizeDelta, vec2(400, 150));
    EXPECT_EQ(rt->anchoredPosition, vec2(0, 100));
    auto* img = resume->getComponent<Image>();
    EXPECT_EQ(img->fillMethod, Image::FillMethod::Radial);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
    EXPECT_FALSE(img->fillClockwise);
    EXPECT_EQ(img->fillOrigin, 2);
    EXPECT_EQ(img->sprite, "round");
    auto* text = scene->findByName("Label")->getComponent<Text>();
    EXPECT_EQ(text->text(), "3");
    EXPECT_EQ(text->alignment, Text::Alignment::Right);
    EXPECT_TRUE(text->bold);
    // Resume has no CanvasGroup of its own; the 0.5 comes from its parent, Settings.
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*resume), 0.5f);
    EXPECT_EQ(resume->getComponent<Button>()->operation, "resume");
}

TEST_F(UiTest, PressByNameClicksEveryUsableButtonBoundToTheOperation) {
    engine->services().input.pressedOperation = "resume";
    step();
    // Resume and Resume2; the locked group and the inactive button do not count.
    EXPECT_EQ(manager->count("resume"), 2);
    // The first child of Locked is Resume3. Its own click count shows that the press never reached
    // it, which the total on the manager alone could not tell.
    EXPECT_EQ(scene->findByName("Locked")->children()[0]->getComponent<Button>()->clickCount(), 0);
    step();  // a press lasts one frame
    EXPECT_EQ(manager->count("resume"), 2);
}

TEST_F(UiTest, PressWithNoControlBoundIsLogged) {
    engine->services().input.pressedOperation = "restart";
    step();
    EXPECT_TRUE(logged("No control bound to restart"));
    EXPECT_TRUE(manager->calls.empty());
}

// The new button sits under Settings, whose group is interactable, so the press does reach it. The
// click is counted even though there is no target to call, and the failure ends up in the log
// while the frame finishes normally.
TEST_F(UiTest, ButtonWithoutTargetLogsAMissingReference) {
    SceneObject& lone = scene->createObject("Lone", scene->findByName("Settings"));
    auto& b = lone.addComponent<Button>();
    b.operation = "volumetoggle";
    engine->services().input.pressedOperation = "volumetoggle";
    step();
    EXPECT_TRUE(logged("NullReferenceException"));
    EXPECT_EQ(b.clickCount(), 1);
}

// Here the target exists and only the operation is unknown. Calling click() directly leaves input
// out of it, and changing the name after loading works because it is looked up at the click.
TEST_F(UiTest, ButtonWhoseTargetLacksTheOperationIsLogged) {
    auto* b = scene->findByName("Resume2")->getComponent<Button>();
    b->operation = "nosuchop";
    b->click();
    EXPECT_TRUE(logged("has the operation 'nosuchop'"));
}

TEST_F(UiTest, SetTextIsTraced) {
    auto* text = scene->findByName("Label")->getComponent<Text>();
    text->setText("2");
    EXPECT_EQ(text->text(), "2");
    // The fragments are matched against the raw record text, so quotes and the full path from the
    // root must be exact. Asking for the value "2" keeps any record of the loaded "3" out of the
    // count.
    EXPECT_EQ(traced({"\"kind\":\"text\"", "\"object\":\"Canvas/Settings/Label\"", "\"value\":\"2\""}).size(), 1u);
}

TEST_F(UiTest, LayoutPlacesTheButtonAndThePointerPressesIt) {
    const vec2 screen{540, 960};  // half the reference: canvas units are half pixels
    auto* canvas = scene->findByName("Canvas")->getComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(screen), 0.5f, 1e-6);
    UiRect r;
    ASSERT_TRUE(uiRectOf(*scene->findByName("Resume"), screen, r));
    // Pivot at the centre, moved 100 up by anchoredPosition and 200 down by the transform.
    glm::vec3 centre = r.toCanvas * glm::vec3(0, 0, 1);
    EXPECT_NEAR(centre.x, 540, 1e-3);
    // Canvas units have their origin at the bottom left with y going up. The canvas is 960 / 0.5 =
    // 1920 units high, so the centre is 960 + 100 - 200 = 860.
    EXPECT_NEAR(centre.y, 960 - 100, 1e-3);
    EXPECT_FLOAT_EQ(r.alpha, 0.5f);
    // The button is 400 by 150, so it reaches 200 units sideways and 75 up or down from its
    // centre: 190 and 70 lie inside, 210 lies outside.
    EXPECT_TRUE(uiContains(r, {540 + 190, 860 + 70}));
    EXPECT_FALSE(uiContains(r, {540 + 210, 860}));

    // A pointer release over it presses it in the windowed game.
    engine->services().headless = false;
    engine->services().input.screenSize = screen;
    // The centre at (540, 860) units is (270, 430) pixels at scale 0.5. The pointer's y counts
    // from the top, hence 960 - 430.
    engine->services().input.pointer = {270, 960 - 430};  // pixels, origin top-left
    engine->services().input.pointerDown = true;
    // The button must be seen held in one frame and released in the next, so each pointer state
    // gets its own step.
    step();
    engine->services().input.pointerDown = false;
    step();
    EXPECT_EQ(scene->findByName("Resume")->getComponent<Button>()->clickCount(), 1);
    EXPECT_EQ(scene->findByName("Resume2")->getComponent<Button>()->clickCount(), 0);
}

// The screen equals the reference size, so units are pixels. Scaling by 2 widens the half width
// from 200 to 400 around the centred pivot, which stays at (540, 860): 390 is inside and 410
// outside.
TEST_F(UiTest, ScaledElementGrowsAboutItsPivot) {
    SceneObject* resume = scene->findByName("Resume");
    resume->transform().setLocalScale(vec3(2, 2, 1));
    UiRect r;
    ASSERT_TRUE(uiRectOf(*resume, {1080, 1920}, r));
    EXPECT_TRUE(uiContains(r, {540 + 390, 860}));
    EXPECT_FALSE(uiContains(r, {540 + 410, 860}));
}

struct CanvasScale {
    const char* name;
    vec2 screen;
    // 0 follows the width, 1 follows the height, and values between blend the two.
    float match;
    float expected;
};

class CanvasScales : public ::testing::TestWithParam<CanvasScale> {};

// The canvas is built without an object or a scene, and only the match is set. The expected
// numbers therefore rest on the default scale mode and reference resolution, and changing those
// defaults breaks these cases.
TEST_P(CanvasScales, FollowWidthHeightOrABlend) {
    Canvas c;
    c.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(c.scaleFactor(GetParam().screen), GetParam().expected, 1e-4);
}

// At 2160 by 1920 the width ratio is 2 and the height ratio is 1. The even blend is geometric,
// sqrt(2 * 1) = 1.41421, where a plain average would give 1.5.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScales,
                         ::testing::Values(CanvasScale{"SameAsReference", {1080, 1920}, 0.5f, 1.f},
                                           CanvasScale{"HalfSizeByWidth", {540, 960}, 0.f, 0.5f},
                                           CanvasScale{"WideScreenByWidth", {2160, 1920}, 0.f, 2.f},
                                           CanvasScale{"WideScreenByHeight", {2160, 1920}, 1.f, 1.f},
                                           CanvasScale{"WideScreenBlend", {2160, 1920}, 0.5f, 1.41421f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rb::test
