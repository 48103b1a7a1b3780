// Costs of the presentation systems per frame: animators stepping with
// events, aim rigs (two constraints each), the camera rig, and button presses
// by name in a UI tree.
// Targets on one core: 200 animators <= 50 us a frame; 200 aim rigs <= 250 us
// a frame; a press among 200 buttons <= 50 us.
#include <benchmark/benchmark.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/aim_rig.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/registry.h"
#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/scene/content.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rb {
namespace {

// Measures presentation work through whole calls of engine.frame, so a figure includes the rest of
// the frame and not just the system it is named after. Each benchmark fills a fresh scene, then
// changes one input before every frame: a trigger, the position of a target or player, or a
// pressed operation. Impact supplies the operation that both the controller's attack event and one
// of the buttons refer to by name.
class Impact : public Component {
public:
    int hits = 0;
    void bathiteffect() { ++hits; }
};

struct Fixture {
    Engine engine;
    // Borrowed: the engine owns the scene, so this pointer is good only until the scene is
    // replaced again.
    Scene* scene;
    Fixture() {
        engine.setQuiet(true);
        registerEngineTypes(engine);
        // Registered under the exact string used in kController and BM_PressByName; nothing but
        // that name ties them to the method.
        TypeBuilder<Impact>(engine.registry(), "Impact").op("bathiteffect", &Impact::bathiteffect);
        engine.prefs().open("");
        engine.content().setRoot("content");
        engine.replaceScene(std::make_unique<Scene>(engine, "Bench", 0));
        scene = engine.activeScene();
    }
};

// The trigger names must match those that BM_Animators sets, and the event's operation the one
// registered in Fixture. The attack is the only state that doesn't loop, and it names idle as its
// next state.
const char* kController = R"({"type": "AnimatorController", "states": [
  {"name": "idle", "duration": 1.2}, {"name": "running", "duration": 0.6},
  {"name": "wattack", "duration": 0.6, "loop": false, "next": "idle", "hold": 0.6}],
  "transitions": [{"trigger": "idle", "state": "idle"}, {"trigger": "running", "state": "running"},
                  {"trigger": "wattack", "state": "wattack"}],
  "events": [{"state": "wattack", "time": 0.3, "operation": "bathiteffect"}]})";

void BM_Animators(benchmark::State& state) {
    Fixture f;
    // Parsed once, before timing, and given to all the animators.
    auto ctrl = AnimatorController::fromJson(nlohmann::json::parse(kController), "bench.json");
    std::vector<Animator*> anims;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = f.scene->createObject("C" + std::to_string(i));
        o.addComponent<Impact>();
        auto& a = o.addComponent<Animator>();
        a.controller = ctrl;
        anims.push_back(&a);
    }
    // Picks both who is triggered and with what. Frame 13 starts at index 3 and takes 3, 13, 23
    // and so on, 20 of 200 animators. Character 3 has its turn on frames 3, 13, 23 and 33, and as
    // only 3 and 33 divide by three it gets attack, run, run, attack.
    long frame = 0;
    for (auto _ : state) {
        // A trigger for a tenth of the characters each frame, as a brawl does.
        for (size_t i = size_t(frame % 10); i < anims.size(); i += 10)
            anims[i]->setTrigger(frame % 3 == 0 ? "wattack" : "running");
        f.engine.frame(1.f / 60.f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Animators)->Arg(20)->Arg(200);

void BM_AimRigs(benchmark::State& state) {
    // Characters as the game builds them: a hand and a gun constraint each,
    // all looking at one moving target.
    Fixture f;
    SceneObject& target = f.scene->createObject("Target");
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& body = f.scene->createObject("C" + std::to_string(i));
        // Rows of twenty: character 45 stands at (5, 0, 2). Even with 200 characters the last row
        // is at z = 9, well short of the target at z = 25.
        body.transform().setPosition(vec3(float(i % 20), 0, float(i / 20)));
        body.addComponent<RigBuilder>();
        SceneObject& hand = f.scene->createObject("Hand", &body);
        hand.transform().setLocalPosition(vec3(0.35f, 1.1f, 0.3f));
        // The gun is a child of the hand, so turning the hand moves the gun as well, and a
        // character's two constraints are not independent.
        SceneObject& gun = f.scene->createObject("Gun", &hand);
        SceneObject& rig = f.scene->createObject("Rig", &body);
        auto& handAim = f.scene->createObject("HandAim", &rig).addComponent<MultiAimConstraint>();
        auto& gunAim = f.scene->createObject("GunAim", &rig).addComponent<MultiAimConstraint>();
        handAim.constrainedObject = &hand.transform();
        gunAim.constrainedObject = &gun.transform();
        handAim.source = gunAim.source = &target.transform();
        // Only the hand's weight is set here; the gun keeps the component's default and gets a
        // wider angle limit.
        handAim.weight = 0.3f;
        handAim.maxAngle = 30.f;
        gunAim.maxAngle = 60.f;
    }
    float x = 0;
    for (auto _ : state) {
        // The target swings between x = -10 and 10, a full swing taking about 126 frames (2 pi /
        // 0.05), so the aim directions change from frame to frame.
        target.transform().setPosition(vec3(std::sin(x += 0.05f) * 10.f, 1.1f, 25.f));
        f.engine.frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AimRigs)->Arg(20)->Arg(200);

void BM_CameraRig(benchmark::State& state) {
    Fixture f;
    SceneObject& player = f.scene->createObject("Player");
    SceneObject& cam = f.scene->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    auto& rig = f.scene->createObject("Rig").addComponent<VirtualCamera>();
    rig.follow = &player.transform();
    rig.lookAt = &player.transform();
    rig.noiseAmplitudeGain = 1.f;
    float x = 0;
    for (auto _ : state) {
        // Moves the player 0.01 a frame, 0.6 a second, so the rig has a new position to follow and
        // look at each time.
        player.transform().setPosition(vec3(x += 0.01f, 0, 0));
        f.engine.frame(1.f / 60.f);
    }
}
BENCHMARK(BM_CameraRig);

void BM_PressByName(benchmark::State& state) {
    Fixture f;
    SceneObject& target = f.scene->createObject("Manager");
    target.addComponent<Impact>();
    SceneObject& canvas = f.scene->createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& b = f.scene->createObject("B" + std::to_string(i), &canvas);
        b.addComponent<RectTransform>();
        auto& btn = b.addComponent<Button>();
        btn.target = &target;
        // Only button 0 carries the pressed name. The others get names of their own, other1 to
        // other199, so a press has a single match in the tree.
        btn.operation = i == 0 ? "bathiteffect" : "other" + std::to_string(i);
    }
    for (auto _ : state) {
        // Set again inside the loop so that each timed frame begins with a press waiting, whatever
        // the frame before did with the last one.
        f.engine.services().input.pressedOperation = "bathiteffect";
        f.engine.frame(1.f / 60.f);
    }
}
BENCHMARK(BM_PressByName)->Arg(200);

}  // namespace
}  // namespace rb
