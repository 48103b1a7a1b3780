// The frame loop's systems run by the order each states, not by the order
// their modules were installed in: a scene with physics, navigation, a UI
// press, an animator and a camera traces the same frames whichever way the
// modules go in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/camera/camera.h"
#include "engine/camera/register_camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"
#include "engine/debug/register_debug.h"
#include "engine/input/register_input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/preferences.h"
#include "engine/render/register_render.h"
#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui.h"

namespace rb::test {
namespace {

// Pressed through a button: starts the hero's jump and stops or restarts the
// walker. Writes the state of the scene into the trace every few frames.
class OrderProbe : public Component {
public:
    Ref<Animator> animator;
    Ref<NavMeshAgent> walker;
    Ref<Transform> crate;
    void jump() {
        animator->setTrigger("jump");
        walker->isStopped = !walker->isStopped;
    }
    void landed() { log("landed"); }
    void lateUpdate() override {
        if (context().time().frame % 6 != 0) return;
        auto v = [](vec3 p) {
            char b[64];
            std::snprintf(b, sizeof b, "%.4f %.4f %.4f", p.x, p.y, p.z);
            return std::string(b);
        };
        Camera* cam = Camera::main();
        log("probe walker " + v(walker->transform().position()) + " crate " + v(crate->position()) + " camera " +
            (cam ? v(cam->transform().position()) : "none") + " state " + animator->currentState());
    }
};

class ZoneWatch : public Component {
public:
    void onTriggerEnter(Collider& other) override { log("zone entered by " + other.object().name()); }
};

const char* kJumpController = R"({
  "type": "AnimatorController", "defaultState": "idle",
  "states": [{"name": "idle", "duration": 1.0},
             {"name": "jump", "duration": 0.5, "loop": false, "next": "idle"}],
  "transitions": [{"trigger": "jump", "state": "jump"}],
  "events": [{"state": "jump", "time": 0.05, "operation": "landed"}]
})";

using Install = std::function<void(Engine&)>;

// The engine modules one by one, in an order other than registerEngineTypes's.
void installReversed(Engine& e) {
    registerDebugOverlay();
    registerCamera(e);
    registerRender(e);
    registerAudio(e, e.content());
    registerAnimation(e, e.content());
    registerInput(e);
    registerUi(e);
    registerNavigation(e);
    registerPhysics(e);
}

void installShuffled(Engine& e) {
    registerAnimation(e, e.content());
    registerCamera(e);
    registerUi(e);
    registerPhysics(e);
    registerAudio(e, e.content());
    registerNavigation(e);
    registerDebugOverlay();
    registerInput(e);
    registerRender(e);
}

// Frames at which the button is pressed: stop, restart, stop the walker.
const long kPresses[] = {40, 101, 162};

struct SceneRun {
    std::vector<std::string> trace;
    // At each press: the hero's state after the frame, and whether the walker
    // moved during the frame.
    std::vector<std::string> stateAfterPress;
    std::vector<bool> walkerMovedInPressFrame;
};

SceneRun runScene(const Install& install) {
    SceneRun run;
    Engine engine;
    engine.setQuiet(true);
    install(engine);
    engine.prefs().open("");
    engine.random().reseed(1);
    TypeBuilder<OrderProbe>(engine.registry(), "OrderProbe")
        .field("animator", &OrderProbe::animator)
        .field("walker", &OrderProbe::walker)
        .field("crate", &OrderProbe::crate)
        .op("jump", &OrderProbe::jump)
        .op("landed", &OrderProbe::landed);
    engine.trace().setHook([&](const std::string& line) { run.trace.push_back(line); });
    engine.replaceScene(std::make_unique<Scene>(engine, "Order", 0));
    Scene& s = *engine.activeScene();

    auto& floor = s.createObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().size = {20, 1, 20};
    auto& surface = s.createObject("NavSurface").addComponent<NavMeshSurface>();
    surface.agentRadius = 0.4f;
    surface.agentHeight = 1.8f;

    auto& crate = s.createObject("Crate");
    crate.transform().setPosition({3, 4, 0});
    crate.addComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    crate.addComponent<Rigidbody>();

    auto& walkerObj = s.createObject("Walker");
    walkerObj.transform().setPosition({-5, 0, -5});
    auto& capsule = walkerObj.addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    auto& walker = walkerObj.addComponent<NavMeshAgent>();
    walker.radius = 0.4f;
    walker.speed = 2.f;

    auto& hero = s.createObject("Hero");
    auto& animator = hero.addComponent<Animator>();
    animator.controller = AnimatorController::fromJson(nlohmann::json::parse(kJumpController), "jump.json");
    auto& probe = hero.addComponent<OrderProbe>();
    probe.animator = &animator;
    probe.walker = &walker;
    probe.crate = &crate.transform();

    auto& zone = s.createObject("Zone");
    zone.transform().setPosition({3, 1, 0});
    auto& zoneBox = zone.addComponent<BoxCollider>();
    zoneBox.size = {2, 0.5f, 2};
    zoneBox.isTrigger = true;
    zone.addComponent<ZoneWatch>();

    auto& camObj = s.createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.addComponent<Camera>();
    auto& rig = s.createObject("Rig").addComponent<VirtualCamera>();
    rig.follow = &crate.transform();
    rig.damping = vec3(0.5f);

    auto& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto& buttonObj = s.createObject("JumpButton", &canvas);
    buttonObj.addComponent<RectTransform>();
    auto& button = buttonObj.addComponent<Button>();
    button.target = &hero;
    button.operation = "jump";

    for (auto* root : std::vector<SceneObject*>(s.roots())) s.activateTree(*root);
    engine.frame(1.f / 60.f);
    walker.setDestination({6, 0, 6});

    for (int i = 0; i < 4 * 60; ++i) {
        const long next = engine.time().frame + 1;
        const bool press = std::find(std::begin(kPresses), std::end(kPresses), next) != std::end(kPresses);
        if (press) engine.services().input.pressedOperation = "jump";
        const vec3 before = walker.transform().position();
        engine.frame(1.f / 60.f);
        if (press) {
            run.stateAfterPress.push_back(animator.currentState());
            run.walkerMovedInPressFrame.push_back(glm::distance(before, walker.transform().position()) > 1e-5f);
        }
    }
    return run;
}

size_t countWith(const std::vector<std::string>& lines, const std::string& part) {
    return size_t(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST(SystemOrder, ModulesInstalledInAnyOrderGiveTheSameFrames) {
    const SceneRun normal = runScene([](Engine& e) { registerEngineTypes(e); });
    // The scene exercises every system: each press lands, the crate falls
    // through the zone, the walker and the camera move.
    EXPECT_EQ(countWith(normal.trace, "landed"), std::size(kPresses));
    EXPECT_EQ(countWith(normal.trace, "zone entered by Crate"), 1u);
    EXPECT_GE(countWith(normal.trace, "probe walker"), 35u);
    // The press is taken by the animator in the frame it happens (UI presses
    // before the animators). The agents move before the presses: the walker
    // has made its move of the frame in which it is stopped, and makes none in
    // the frame in which it is started again.
    EXPECT_EQ(normal.stateAfterPress, (std::vector<std::string>(std::size(kPresses), "jump")));
    EXPECT_EQ(normal.walkerMovedInPressFrame, (std::vector<bool>{true, false, true}));

    for (const Install& other : {Install(installReversed), Install(installShuffled)}) {
        const SceneRun r = runScene(other);
        EXPECT_EQ(r.trace, normal.trace);
        EXPECT_EQ(r.stateAfterPress, normal.stateAfterPress);
        EXPECT_EQ(r.walkerMovedInPressFrame, normal.walkerMovedInPressFrame);
    }
}

// Writes its order into a shared list whenever it runs after the updates.
class Marker : public System {
public:
    Marker(int order, std::vector<int>& out) : System(order), m_out(out) {}
    void run(Phase phase, Scene*) override {
        if (phase == Phase::AfterUpdate) m_out.push_back(order());
    }

private:
    std::vector<int>& m_out;
};

TEST(SystemOrder, SystemsRunByTheirOrderAndTwoMayNotShareOne) {
    std::vector<int> ran;
    Marker late(900, ran), early(50, ran), middle(450, ran), twin(450, ran);
    Engine engine;  // goes before the markers it runs
    engine.setQuiet(true);
    for (Marker* m : {&late, &early, &middle}) engine.addSystem(m);
    engine.replaceScene(std::make_unique<Scene>(engine, "Order", 0));
    engine.frame(1.f / 60.f);
    EXPECT_EQ(ran, (std::vector<int>{50, 450, 900}));

    EXPECT_THROW(engine.addSystem(&twin), std::logic_error);
    ran.clear();
    engine.frame(1.f / 60.f);
    EXPECT_EQ(ran, (std::vector<int>{50, 450, 900})) << "the refused system is not run";
}

}  // namespace
}  // namespace rb::test
