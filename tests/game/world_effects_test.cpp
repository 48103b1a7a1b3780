// Fans, footprints, highlights, UI pulses, self-removal, the target arrow
// and the triangle mesh, each on its own object in a scene built in code.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/debug_draw.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/world/auto_destruct.h"
#include "game/world/debug_ray.h"
#include "game/world/fan.h"
#include "game/world/field_of_view_wedge.h"
#include "game/world/footprint.h"
#include "game/world/pulsing_highlight.h"
#include "game/world/target_arrow.h"
#include "game/world/ui_pulse.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Checks world effects by building small scenes in code, stepping the engine frame by frame and
// comparing transforms, colours, meshes and object lifetimes with values worked out by hand. Tests
// on EffectsTest start from an empty scene, add one component or several, and advance the clock
// with step or runTo. Those on ArrowTest need a player and a game manager, so they register their
// extra objects first and then build the level. A Ref that turns false is how the tests see that
// an object was destroyed.
class EffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = &emptyScene();
    }
    // Steps whole frames until the clock is at t or less than a frame past it, and does nothing if
    // it is there already. The 1e-6 keeps rounding in the summed frame times from costing one
    // frame more.
    void runTo(double t) {
        while (engine->time().time + 1e-6 < t) step();
    }
    Scene* scene = nullptr;
};

TEST_F(EffectsTest, FanTurnsAboutWorldUpAtRotationPerTime) {
    SceneObject& fan = scene->createObject("Fan");
    fan.transform().setPosition(vec3(2.f, 3.f, -1.f));
    auto& f = fan.addComponent<Fan>();
    f.stepAngle = 90.f;
    f.stepTime = 1.f;
    struct Sample {
        double t;
        vec3 forward;
    } samples[] = {{1.0, {1, 0, 0}}, {2.0, {0, 0, -1}}, {3.0, {-1, 0, 0}}, {4.0, {0, 0, 1}}, {8.0, {0, 0, 1}}};
    // Counts the quarter turns behind a sample, so the tolerance grows with them. A quarter a
    // second is 1.5 degrees in a frame of 1/60 s, which shifts a unit forward vector by about
    // 0.026, hence 0.03 a turn. The sample at 8 s has eight turns behind it but is only the fifth
    // in the list: min(5, 4) + 4 = 8 gives 0.24.
    int steps = 0;
    for (const Sample& s : samples) {
        runTo(s.t);
        ++steps;
        // A step may begin a frame after the last one ended.
        const float slack = 0.03f * float(std::min(steps, 4) + (s.t > 4.0 ? 4 : 0));
        EXPECT_NEAR(glm::distance(fan.transform().forward(), s.forward), 0.f, 0.01f + slack) << "at " << s.t;
    }
    EXPECT_EQ(fan.transform().position(), vec3(2.f, 3.f, -1.f));
    EXPECT_NEAR(fan.transform().up().y, 1.f, 1e-5f);
}

TEST_F(EffectsTest, FanMakesAWholeTurnInFourQuarterSteps) {
    SceneObject& fan = scene->createObject("Fan");
    auto& f = fan.addComponent<Fan>();
    f.stepAngle = 90.f;
    f.stepTime = 1.f;
    runTo(4.0);
    // Each quarter starts where the last one ended, not a frame later.
    const vec3 fwd = fan.transform().forward();
    // Yaw from atan2 lies between -180 and 180, so a full turn reads near 0 and a small error on
    // either side stays small. One frame lost in a single quarter would already be 1.5 degrees,
    // three times the tolerance.
    EXPECT_NEAR(std::atan2(fwd.x, fwd.z) * 180.f / 3.14159265f, 0.f, 0.5f);
}

TEST_F(EffectsTest, FootprintFadesToClearAndIsGoneAfterItsFade) {
    SceneObject& foot = scene->createObject("Footprint");
    auto& sprite = foot.addComponent<SpriteRenderer>();
    sprite.color = Color(0.2f, 0.1f, 0.1f, 0.8f);
    foot.addComponent<Footprint>();
    Ref<SceneObject> ref = &foot;
    Color last = sprite.color;
    // The loop ends 0.05 s, three frames, before the fade does, because sprite refers to a
    // component that goes away with its object. After that only the copied colour and the Ref are
    // used.
    while (engine->time().time < Footprint::kFadeTime - 0.05) {
        step();
        last = sprite.color;
    }
    EXPECT_TRUE(ref);
    EXPECT_LT(last.a, 0.1f);  // nearly clear just before the end
    runTo(Footprint::kFadeTime + 1.f / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(traced({"\"kind\":\"destroy\"", "Footprint"}).empty());
}

TEST_F(EffectsTest, HighlightAlternatesBetweenItsScaleAndScaleTimesFactor) {
    SceneObject& h = scene->createObject("Highlight");
    h.transform().setLocalScale(vec3(2.f));
    auto& c = h.addComponent<PulsingHighlight>();
    c.growthFactor = 1.2f;
    c.halfPulseTime = 0.5f;
    // The extremes start outside the expected range, so the first frame replaces both.
    float lo = 99.f, hi = 0.f;
    int turns = 0;
    float prev = 2.f;
    bool growing = true;
    while (engine->time().time < 4.0) {
        step();
        const float s = h.transform().localScale().x;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        // A turn is a frame whose direction contradicts the current one: smaller while growing, or
        // not smaller while shrinking. An unchanged scale therefore counts as a turn only while
        // shrinking.
        if ((s < prev) == growing) {
            growing = !growing;
            ++turns;
        }
        prev = s;
        EXPECT_FLOAT_EQ(h.transform().localScale().y, s);
    }
    // The factor applies to the object's own scale of 2, not to 1: 2 * 1.2 = 2.4.
    EXPECT_NEAR(hi, 2.4f, 1e-3f);
    EXPECT_NEAR(lo, 2.f, 1e-3f);
    EXPECT_GE(turns, 6);  // about eight half pulses in four seconds
}

TEST_F(EffectsTest, UiPulseSwellsTowardOnePointThreeAndSpringsBack) {
    SceneObject& e = scene->createObject("Pulse");
    e.addComponent<RectTransform>();
    auto& p = e.addComponent<UiPulse>();
    p.pulseTime = 0.5f;
    float hi = 0.f;
    while (engine->time().time < 1.2) {
        step();
        hi = std::max(hi, e.transform().localScale().x);
    }
    EXPECT_GT(hi, 1.05f);
    EXPECT_LT(hi, 1.35f);
    // A second call while a pulse runs does not stack another one.
    p.pulse();
    // The count covers the whole engine, but this scene holds nothing else that tweens, so a
    // stacked pulse would make it 2.
    EXPECT_EQ(engine->tweens().activeCount(), 1u);
}

TEST_F(EffectsTest, AutoDestructWithZeroGoesAtTheEndOfTheFirstFrame) {
    SceneObject& o = scene->createObject("Debris");
    // The delay set here is an upper bound for a random draw, so zero leaves only zero to draw.
    o.addComponent<AutoDestruct>().delay = 0.f;
    Ref<SceneObject> ref = &o;
    step();
    EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, AutoDestructLivesItsDrawnDelayWithinTheBound) {
    std::vector<Ref<SceneObject>> objs;
    std::vector<AutoDestruct*> comps;
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = scene->createObject("Debris" + std::to_string(i));
        comps.push_back(&o.addComponent<AutoDestruct>());
        comps.back()->delay = 3.f;
        objs.push_back(&o);
    }
    step();
    const double began = engine->time().time;  // the delays count from the set-up
    std::vector<float> drawn;
    // The first step has replaced the bound of 3 in delay with the drawn value. It is copied now
    // because the components are destroyed in the loop below, where only the Refs may be used.
    for (auto* c : comps) drawn.push_back(c->delay);
    float lo = 3.f, hi = 0.f;
    for (float d : drawn) {
        EXPECT_GE(d, 0.f);
        EXPECT_LE(d, 3.f);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    EXPECT_GT(hi - lo, 0.5f);  // really drawn, not one fixed delay
    // Running 0.1 s past the largest possible delay lets all twelve objects reach the check that
    // they are gone.
    while (engine->time().time < began + 3.1) {
        const double before = engine->time().time;
        step();
        for (size_t i = 0; i < objs.size(); ++i) {
            // Alive strictly before its delay, gone once the delay has passed.
            if (before + 1e-4 < began + drawn[i] - 1.f / 60.f) {
                // The condition means that the frame just stepped still ended before the delay.
                // With a delay of 1 s, an object must live through frames ending before 1 s and be
                // gone after those ending later; the 1e-4 margins leave a frame ending right at 1
                // s undecided.
                EXPECT_TRUE(objs[i]) << i;
            }
            if (engine->time().time > began + drawn[i] + 1e-4) {
                EXPECT_FALSE(objs[i]) << i;
            }
        }
    }
}

TEST_F(EffectsTest, TriangleMeshHasThreeVerticesAndOneTriangle) {
    SceneObject& o = scene->createObject("Fov");
    auto& filter = o.addComponent<MeshFilter>();
    // The local pointer keeps this mesh alive through the test, so a replacement cannot reuse its
    // address and the inequality below is a real proof.
    auto shared = std::make_shared<Mesh>();
    filter.mesh = shared;
    o.addComponent<FieldOfViewWedge>();
    step();
    ASSERT_TRUE(filter.mesh);
    EXPECT_NE(filter.mesh, shared);  // a mesh of its own
    EXPECT_EQ(filter.mesh->vertices, (std::vector<vec3>{{0, 0, 0}, {50, 0, 0}, {0, -50, 0}}));
    EXPECT_EQ(filter.mesh->uv, (std::vector<vec2>{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(filter.mesh->triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(filter.mesh->valid());
}

class ArrowTest : public LevelFixture {
protected:
    // A marker at (10, 0, 0) that the game manager points at, and an arrow
    // at (0, 0.1, -1) following the player (at (0, 1, 0)).
    void markerAndArrow(std::optional<float> hideDistance = std::nullopt) {
        // The set-up is only stored here and runs later, when the scene and the player exist, so
        // this must be called before build(). hideDistance is captured by value because this
        // function has returned by then.
        beforeWake = [this, hideDistance] {
            SceneObject& marker = scene->createObject("Marker");
            marker.transform().setPosition(vec3(10.f, 0.f, 0.f));
            gm->targetIndicator = &marker;
            SceneObject& a = scene->createObject("Arrow");
            a.transform().setPosition(vec3(0.f, 0.1f, -1.f));
            sprite = &a.addComponent<SpriteRenderer>();
            arrow = &a.addComponent<TargetArrow>();
            arrow->playerTransform = &playerObj->transform();
            // Without an argument the component keeps its own default distance.
            if (hideDistance) arrow->hideDistance = *hideDistance;
        };
    }
    TargetArrow* arrow = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(ArrowTest, ArrowFollowsThePlayerPointsAtTheMarkerAndHidesNearIt) {
    markerAndArrow(3.f);
    build();
    // A kinematic body is not moved by gravity or contacts, so the player stays exactly where the
    // test puts him.
    body->setKinematic(true);
    step(2);
    Transform& t = arrow->transform();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_NEAR(t.eulerAngles().x, 90.f, 1e-3f);
    // Heading from the arrow (0, 0.1, -1) to the marker (10, 0, 0).
    EXPECT_NEAR(t.eulerAngles().y, std::atan2(10.f, 1.f) * kRad2Deg, 0.05f);
    // The arrow keeps its starting offset from the player, (0, -0.9, -1), which the walk below
    // checks at every stop.
    EXPECT_NEAR(glm::distance(t.position(), vec3(0.f, 0.1f, -1.f)), 0.f, 1e-4f);

    // Walk the player up to the marker: the arrow hides once it is within 3 units.
    for (float x = 0.f; x <= 9.f; x += 0.5f) {
        playerObj->transform().setPosition(vec3(x, 1.f, 0.f));
        step();
        step();  // the test uses last frame's arrow position
        const float d = glm::distance(t.position(), vec3(10.f, 0.f, 0.f));
        // The arrow trails one unit behind in z, so its distance is not simply 10 - x. At x = 7 it
        // is about 3.16 and the arrow shows; at x = 7.5 it is about 2.69 and the arrow hides.
        EXPECT_EQ(sprite->enabled(), d >= 3.f) << "player at " << x << ", arrow " << d << " from the marker";
        EXPECT_NEAR(glm::distance(t.position(), vec3(x, 0.1f, -1.f)), 0.f, 1e-4f);
    }
    // And back out: it shows again.
    playerObj->transform().setPosition(vec3(0.f, 1.f, 0.f));
    step(2);
    EXPECT_TRUE(sprite->enabled());
    // The marked object is removed: the arrow hides, keeps following, logs nothing.
    scene->destroy(*gm->targetIndicator);
    step();
    playerObj->transform().setPosition(vec3(2.f, 1.f, 0.f));
    step(2);
    // At x = 2 the arrow is about 8 units from where the marker stood, so the hide distance cannot
    // be what hid it.
    EXPECT_FALSE(sprite->enabled());
    EXPECT_NEAR(glm::distance(t.position(), vec3(2.f, 0.1f, -1.f)), 0.f, 1e-4f);
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(ArrowTest, WhenThePlayerDiesTheArrowHidesAndLogsNothing) {
    markerAndArrow();
    build();
    body->setKinematic(true);
    step(2);
    // Seen visible first, so that the hiding below can be put down to the death.
    ASSERT_TRUE(sprite->enabled());
    const vec3 before = arrow->transform().position();
    health->hitPoints = 1;
    health->takeDamage(true, 1);
    runSeconds(3.0);
    // Without a death on record the checks below would prove nothing.
    ASSERT_FALSE(traced({"\"kind\":\"event\"", "playerDies"}).empty());
    EXPECT_FALSE(arrow->playerTransform);
    EXPECT_FALSE(sprite->enabled());
    // Exact equality holds because the arrow stops being moved once its player is gone, and the
    // kinematic player had not moved before that.
    EXPECT_EQ(arrow->transform().position(), before);
    // The bare level has no failed panel to show; the arrow itself logs nothing.
    for (const std::string& e : errors()) EXPECT_EQ(e.find("'Arrow'"), std::string::npos) << e;
}

TEST_F(EffectsTest, DebugRayGoesTwentyUnitsAlongTheOriginsForwardInRed) {
    DebugDraw& dd = DebugDraw::instance();
    // The line store is a single instance shared by the whole process, so it is emptied before the
    // test and emptied and switched off again after it.
    dd.clear();
    dd.setCollecting(true);
    SceneObject& origin = scene->createObject("Muzzle");
    origin.transform().setPosition(vec3(1.f, 2.f, 3.f));
    origin.transform().setEulerAngles(vec3(0.f, 90.f, 0.f));  // forward +x
    SceneObject& o = scene->createObject("Ray");
    o.addComponent<DebugRay>().origin = &origin.transform();
    step();
    ASSERT_FALSE(dd.lines().empty());
    const auto& line = dd.lines().back();
    EXPECT_NEAR(glm::distance(line.a, vec3(1.f, 2.f, 3.f)), 0.f, 1e-4f);
    // Twenty units along +x from the muzzle at x = 1 end at x = 21, with y and z unchanged.
    EXPECT_NEAR(glm::distance(line.b, vec3(21.f, 2.f, 3.f)), 0.f, 1e-3f);
    EXPECT_EQ(line.color, Color(1.f, 0.f, 0.f, 1.f));
    // A lifetime of at most 0.01 s is shorter than a frame of 1/60 s, so a line does not linger
    // into later frames.
    EXPECT_LE(line.remaining, 0.01f + 1e-6f);
    dd.setCollecting(false);
    dd.clear();
}

}  // namespace rb::test
