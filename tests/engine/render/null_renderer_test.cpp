// The headless renderer gathers what the screen would show: the same walk
// of the scene the GL renderer draws from.
#include "engine/core/services.h"
#include "engine/render/null_renderer.h"
#include "engine/animation/animator.h"
#include "engine/render/character_model.h"
#include "engine/render/debug_draw.h"
#include "engine/render/particle_system.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// Builds small scenes from JSON text, renders them at 540 x 960 with the headless renderer and
// compares the gathered counts and draw list with what the JSON asks for. The fixture writes the
// animator controller, loads the shared scene and borrows the engine's renderer. The tests then
// advance time or change a component, call render, and only after that read the stats or the last
// frame. Debug lines live in a shared instance rather than in the fixture, so they need resetting
// between tests. The closing test loads its own scene and uses its own renderer.
const char* kScene = R"({"objects": [
  {"name": "Cam", "position": [0, 10, -10], "rotation": [45, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Box", "position": [2, 0.5, 0], "components": [{"type": "MeshRenderer", "shape": "box", "color": [1, 0, 0, 1]}]},
  {"name": "Floor", "components": [{"type": "MeshRenderer", "shape": "plane", "size": [20, 1, 20]}]},
  {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer"}]},
  {"name": "Off", "components": [{"type": "MeshRenderer", "enabled": false}]},
  {"name": "Hero", "components": [
     {"type": "Animator", "controller": {"asset": "assets/figure.json"}},
     {"type": "CharacterModel"}],
   "children": [{"name": "Hand", "children": [
     {"name": "Gun", "components": [{"type": "MeshRenderer", "size": [0.1, 0.2, 0.4]}]}]}]},
  {"name": "Ring", "rotation": [90, 0, 0], "components": [{"type": "SpriteRenderer", "shape": "ring", "size": [6, 6], "color": [0, 1, 0, 0.85]}]},
  {"name": "Label", "position": [0, 2.5, 0], "components": [{"type": "TextMesh", "text": "7"}]},
  {"name": "Blank", "components": [{"type": "TextMesh"}]},
  {"name": "Smoke", "components": [{"type": "ParticleSystem", "burst": 10, "lifetime": 1, "playOnAwake": true}]},
  {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}], "children": [
    {"name": "Panel", "components": [{"type": "CanvasGroup", "alpha": 0.5}, {"type": "RectTransform", "sizeDelta": [200, 100]},
                                     {"type": "Image", "color": [1, 1, 1, 1]}],
     "children": [{"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Go"}]}]},
    {"name": "Faded", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "RectTransform"}, {"type": "Image"}]}
  ]}
]})";

// The figure's states: standing, and aiming a pistol.
const char* kFigure = R"({
  "type": "AnimatorController", "defaultState": "idle",
  "states": [{"name": "idle", "duration": 1.2, "motion": "idle", "params": {"weapon": 0}},
             {"name": "pistolidle", "duration": 1.2, "motion": "aim", "params": {"weapon": 1}}],
  "transitions": [{"trigger": "idle", "state": "idle", "blend": 0.15},
                  {"trigger": "pistolidle", "state": "pistolidle", "blend": 0.12}]
})";

class NullRendererTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // The Hero's Animator names this path, so the controller is on disk before the scene that
        // refers to it is loaded.
        write("assets/figure.json", kFigure);
        scene = &loadScene("Frame", kScene);
        // The cast gives null when the service is some other renderer, which the first test
        // asserts against before using the pointer.
        renderer = dynamic_cast<NullRenderer*>(engine->services().renderer.get());
    }
    void TearDown() override {
        // DebugDraw is reached through one shared instance, so collecting is switched off here; a
        // test that ends with the overlay on would otherwise pass that state to the next.
        DebugDraw::instance().setCollecting(false);
        PresentationTest::TearDown();
    }
    Scene* scene = nullptr;
    // Borrowed: the engine's services own the renderer, so nothing is deleted here.
    NullRenderer* renderer = nullptr;
};

TEST_F(NullRendererTest, RecordsEveryVisibleThingOnceAndSkipsHiddenOnes) {
    ASSERT_NE(renderer, nullptr) << "headless runs get the null renderer";
    // Long enough for the burst to have started, yet well inside the smoke's lifetime of 1 second,
    // so all ten particles are still alive for the count below.
    runSeconds(0.3);
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    const RenderStats& s = renderer->stats();
    const int parts = int(size_t(BodyPart::Count));
    EXPECT_EQ(s.meshes, 3 + parts);  // box, floor, gun and the figure
    EXPECT_EQ(s.characters, 1);
    EXPECT_EQ(s.shadows, 2) << "the box and the figure; floors and held objects cast no blob";
    EXPECT_EQ(s.sprites, 1);
    // Two TextMesh objects are in the scene, but Blank has no text and adds no label.
    EXPECT_EQ(s.labels, 1);
    EXPECT_EQ(s.particles, 10);
    EXPECT_EQ(s.uiImages, 1);
    EXPECT_EQ(s.uiTexts, 1);
    // Covers three separate ways of being invisible: an inactive object, a disabled component and
    // a canvas group with zero alpha.
    EXPECT_EQ(renderer->drawsOf("Hidden") + renderer->drawsOf("Off") + renderer->drawsOf("Faded"), 0);
    EXPECT_EQ(renderer->drawsOf("Hero"), parts);

    const DrawList& f = renderer->lastFrame();
    EXPECT_TRUE(f.view.hasCamera);
    // The floor receives the blobs, the box casts one instead.
    for (const MeshItem& m : f.meshes) {
        if (m.object->name() != "Floor" && m.object->name() != "Box") continue;
        // Comparing with the name test checks both directions at once: true for the floor, false
        // for the box.
        EXPECT_EQ(m.receiveShadow, m.object->name() == "Floor");
    }
    // The panel: half alpha from its group, 200 x 100 canvas units at half scale, centred.
    for (const UiItem& u : f.ui) {
        // Holds for the caption as well as the image: Caption has no group of its own and takes
        // the 0.5 from its parent Panel.
        EXPECT_FLOAT_EQ(u.color.a, 0.5f);
        if (u.kind != UiItem::ImageKind) continue;
        // The third component is 1 so that the 2D transform applies its translation as well as its
        // scale.
        vec2 lo = vec2(u.toScreen * glm::vec3(u.min, 1)), hi = vec2(u.toScreen * glm::vec3(u.max, 1));
        // The 1080-unit reference width on 540 pixels gives a scale of 0.5, so 200 units become
        // 100 pixels around the middle at 270: from 220 to 320.
        EXPECT_NEAR(lo.x, 220, 1e-3);
        EXPECT_NEAR(hi.x, 320, 1e-3);
        // Only the midpoint is compared, so the check holds whichever of the two corners is the
        // upper one.
        EXPECT_NEAR((lo.y + hi.y) / 2, 480, 1e-3);
    }
}

// Each part of a figure gets a dark shell a fixed width larger on every side,
// so small and large parts alike show the same rim; nothing else gets one.
TEST_F(NullRendererTest, EveryFigurePartHasADarkShellAFixedWidthLarger) {
    runSeconds(0.3);
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    const DrawList& f = renderer->lastFrame();
    std::vector<const MeshItem*> figure;
    for (const MeshItem& m : f.meshes)
        if (m.object && m.object->name() == "Hero") figure.push_back(&m);
    // Shells and parts are paired by index below, so both counts must match before the loop; this
    // also relies on the two lists being in the same order.
    ASSERT_EQ(f.outlines.size(), size_t(BodyPart::Count));
    ASSERT_EQ(figure.size(), f.outlines.size());
    for (size_t i = 0; i < figure.size(); ++i) {
        const MeshItem& part = *figure[i];
        const MeshItem& shell = f.outlines[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(shell.shape, part.shape);
        EXPECT_LT(shell.color.r + shell.color.g + shell.color.b, 0.5f * (part.color.r + part.color.g + part.color.b));
        EXPECT_EQ(shell.color.a, 1.f) << "opaque, so it batches with the shapes";
        EXPECT_NEAR(glm::distance(vec3(shell.model[3]), vec3(part.model[3])), 0.f, 1e-5f) << "same centre";
        for (int a = 0; a < 3; ++a) {
            // The length of a matrix column is the part's scale along that axis, whatever way the
            // part is turned.
            const float length = glm::length(vec3(part.model[a]));
            // A capsule's y scale is multiplied by its own length to get a real size. With a
            // capsuleLength of 2, for example, the y scale has to grow by only 0.055 to make the
            // shell 0.11 longer.
            const float unit = part.shape == Primitive::Capsule && a == 1 ? float(part.capsuleLength) : 1.f;
            // 0.11 is the growth over the whole extent; as the centres coincide, that is a rim of
            // 0.055 on either side.
            EXPECT_NEAR((glm::length(vec3(shell.model[a])) - length) * unit, 0.11f, 1e-4f) << "axis " << a;
        }
    }
}

// A hat rides on the head in its own colour, outlined like the figure, and
// dressing the figure is traced once per change.
TEST_F(NullRendererTest, AHatIsDrawnOnTheHeadAndALookChangeIsTraced) {
    CharacterModel& hero = *scene->findByName("Hero")->getComponent<CharacterModel>();
    const Color gold(1.f, 0.8f, 0.1f, 1.f), red(0.9f, 0.1f, 0.1f, 1.f);
    // Drops the records made while the scene loaded, so that the size check counts only the two
    // calls below.
    trace.clear();
    hero.setLook(red, hero.legColor, Hat::Crown, gold);
    hero.setLook(red, hero.legColor, Hat::Crown, gold);  // no change: no record
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("\"kind\":\"look\",\"object\":\"Hero\",\"body\":[0.9000,0.1000,0.1000],\"hat\":\"crown\""),
              std::string::npos)
        << trace[0];
    runSeconds(0.1);
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    const DrawList& f = renderer->lastFrame();
    HatPiece pieces[6];
    const int n = hatPieces(Hat::Crown, pieces);
    ASSERT_GT(n, 0);
    std::vector<const MeshItem*> hat;
    // Hat pieces carry the hero's name like the body parts, so the gold colour is what tells them
    // apart; a body part in the same gold would break the count.
    for (const MeshItem& m : f.meshes)
        if (m.object && m.object->name() == "Hero" && m.color == gold) hat.push_back(&m);
    ASSERT_EQ(int(hat.size()), n);
    EXPECT_EQ(f.outlines.size(), size_t(BodyPart::Count) + size_t(n));
    // The pose is relative to the hero while the drawn matrices are in world space, hence the
    // subtraction of the hero's position below. That is enough only because the hero is neither
    // turned nor scaled in this scene.
    const vec3 head(hero.pose().head[3]);
    for (const MeshItem* m : hat) {
        const vec3 at = vec3(m->model[3]) - vec3(scene->findByName("Hero")->transform().position());
        EXPECT_GT(at.y, head.y) << "above the head's middle";
        EXPECT_LT(glm::length(vec2(at.x - head.x, at.z - head.z)), 0.5f) << "over the head";
    }
    hero.setLook(red, hero.legColor, Hat::None, gold);
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    EXPECT_EQ(renderer->lastFrame().outlines.size(), size_t(BodyPart::Count));
    // Taking off the hat is a look change too, and its record, the newest one, carries an empty
    // hat name.
    EXPECT_NE(trace.back().find("\"hat\":\"\""), std::string::npos);
}

TEST_F(NullRendererTest, ParticlesEndWithTheirLifetime) {
    // Just past the lifetime of 1 second, so the burst made at the start has run out.
    runSeconds(1.1);
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    EXPECT_EQ(renderer->stats().particles, 0);
    // The burst appears as soon as play is called: the next render counts ten again with no time
    // step between.
    scene->findByName("Smoke")->getComponent<ParticleSystem>()->play();
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    EXPECT_EQ(renderer->stats().particles, 10);
}

TEST_F(NullRendererTest, HeldObjectsAreDrawnAtThePalmWhileTheGameKeepsTheGripPoint) {
    SceneObject* hero = scene->findByName("Hero");
    SceneObject* hand = hero->findChild("Hand");
    hand->transform().setLocalPosition(vec3(0.35f, 1.1f, 0.3f));
    // Renders afresh on each call, so it shows the pose as of the last step. A missing gun is
    // reported with ADD_FAILURE because the fatal assertions need a function returning void; the
    // origin is returned so the test can go on.
    auto drawnGun = [&] {
        renderer->render(*engine, {540, 960}, 1.f / 60.f);
        for (const MeshItem& m : renderer->lastFrame().meshes)
            if (m.object->name() == "Gun") return vec3(m.model[3]);
        ADD_FAILURE() << "the gun is not drawn";
        return vec3(0.f);
    };
    step();
    vec3 rest = drawnGun();
    EXPECT_GT(rest.x, 0.2f) << "the right hand";
    EXPECT_LT(rest.y, 1.2f) << "hanging at the side";
    // A pistol aim puts the hand out in front, near shoulder height.
    hero->getComponent<Animator>()->setTrigger("pistolidle");
    // Well beyond the 0.12 second blend into pistolidle, so the hand has reached the aim.
    runSeconds(0.5);
    vec3 aim = drawnGun();
    EXPECT_GT(aim.z, rest.z + 0.4f);
    EXPECT_GT(aim.y, rest.y + 0.2f);
    // Turning the character carries the hand round with it.
    hero->transform().setEulerAngles(vec3(0, 90, 0));
    step();
    // A yaw of 90 degrees turns the hero's +z to +x, so the forward reach measured in z above now
    // shows up in x.
    EXPECT_GT(drawnGun().x, 0.4f) << "facing +x now";
    // The animation never moves the grip point the game shoots from.
    EXPECT_EQ(hand->transform().localPosition(), vec3(0.35f, 1.1f, 0.3f));
}

TEST_F(NullRendererTest, DebugLinesAreKeptOnlyWhileTheOverlayShowsThem) {
    debugLine(vec3(0), vec3(1), Color(1, 0, 0, 1), 0.f);
    EXPECT_TRUE(DebugDraw::instance().lines().empty()) << "headless: dropped at once";
    renderer->setOverlay(true);
    // Its 0.01 seconds are shorter than the frame of 1/60, about 0.0167, so the ray is drawn once
    // and then expires, while the sphere with 1 second stays.
    debugRay(vec3(0), vec3(0, 0, 20), Color(1, 0, 0, 1), 0.01f);
    debugWireSphere(vec3(0), 1.f, Color(0, 1, 0, 1), 1.f);
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    // One line for the ray and 48 for the wire sphere.
    EXPECT_EQ(renderer->stats().debugLines, 1 + 48);
    EXPECT_EQ(DebugDraw::instance().lines().size(), 48u) << "the ray was shown for its frame";
    // The sphere still has most of its second left, so the empty list below shows that hiding the
    // overlay discards lines and does not wait for them to expire.
    renderer->setOverlay(false);
    EXPECT_TRUE(DebugDraw::instance().lines().empty());
}

TEST_F(NullRendererTest, OverlayHooksDrawOnlyWhileTheOverlayShows) {
    int calls = 0;
    DebugDraw::instance().setOverlayHook("test", [&](Scene& s) {
        ++calls;
        debugWireSphere(s.findByName("Box")->transform().position(), 9.f, Color(1, 1, 0, 1));
    });
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    EXPECT_EQ(calls, 0);
    renderer->setOverlay(true);
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    EXPECT_EQ(calls, 1);
    // The lines a hook adds are counted in the same render that called it.
    EXPECT_EQ(renderer->stats().debugLines, 48);
    // The hook captures the local counter by reference and is stored in the shared instance, so it
    // has to be removed before this test returns.
    DebugDraw::instance().setOverlayHook("test", nullptr);
    renderer->render(*engine, {540, 960}, 1.f / 60.f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace rb::test

namespace rb::test {
namespace {

// The floating stick is left out where a panel lies: a half-opaque image
// that takes presses hides the point, a faded or pass-through one does not.
TEST_F(PresentationTest, UiCoversThePointsUnderAPanelOnly) {
    loadScene("Cover", R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Card", "components": [{"type": "RectTransform", "sizeDelta": [540, 480]},
                                      {"type": "Image", "color": [0, 0, 0, 0.6]}]},
      {"name": "Glass", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                       "pivot": [0.5, 0], "sizeDelta": [0, 300]},
                                      {"type": "Image", "color": [0, 0, 0, 0.3]}]},
      {"name": "Hint", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                                      "pivot": [0.5, 1], "sizeDelta": [0, 300]},
                                     {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": false}]}
    ]}]})");
    NullRenderer r;
    r.render(*engine, {540, 960}, 1.f / 60.f);
    // On this screen the card spans x 135 to 405 and y 360 to 600, so (140, 370) is just inside
    // and (100, 480) is outside. The two strips are 150 pixels high: the points at y 900 and y 60
    // do lie within them, and stay uncovered because of the 0.3 alpha and the raycastTarget flag.
    struct Case {
        vec2 at;  // pixels, origin top-left
        bool covered;
    } cases[] = {
        {{270, 480}, true},   // the card's middle (270 x 240 pixels on this screen)
        {{140, 370}, true},   // near its corner
        {{100, 480}, false},  // beside it
        {{270, 900}, false},  // under the faint strip at the bottom
        {{270, 60}, false},   // under the hint that takes no presses
    };
    for (const Case& c : cases) EXPECT_EQ(uiCovers(r.lastFrame(), c.at), c.covered) << c.at.x << ", " << c.at.y;
}

}  // namespace
}  // namespace rb::test
