// An animation controller file: loaded, then played on an animator through
// every trigger it knows, so its events fire against a real object.
#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/scene/load_context.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/json_mutator.h"

RB_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = rb::fuzz::FuzzWorld::get();
    world.put(data, size);
    std::shared_ptr<rb::AnimatorController> ctrl;
    try {
        ctrl = world.content().load<rb::AnimatorController>(rb::fuzz::kInputPath);
    } catch (const rb::LoadError&) {
        // A refused file ends the run here, before the engine's scene is touched.
        return 0;
    }
    rb::Engine& engine = world.engine();
    engine.replaceScene(std::make_unique<rb::Scene>(engine, "Animation", -1));
    rb::Scene& scene = *engine.activeScene();
    rb::SceneObject& hero = scene.createObject("Hero");
    rb::Animator& anim = hero.addComponent<rb::Animator>();
    // The controller goes in before the object is activated, so the animator starts up with it.
    anim.controller = ctrl;
    scene.activateTree(hero);
    for (const rb::AnimTransition& t : ctrl->transitions) {
        anim.setTrigger(t.trigger);
        // Four frames of 0.25 give each trigger one second of play.
        for (int i = 0; i < 4; ++i) engine.frame(0.25f);
    }
    // Playing by name also reaches states that no trigger leads to.
    for (const rb::AnimState& s : ctrl->states) {
        anim.play(s.name);
        engine.frame(0.5f);
    }
    // The engine outlives this input, so an empty scene replaces the one holding the hero.
    engine.replaceScene(std::make_unique<rb::Scene>(engine, "Empty", -1));
    return 0;
}
