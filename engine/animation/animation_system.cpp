#include "engine/animation/register_animation.h"

#include "engine/animation/aim_rig.h"
#include "engine/animation/animator.h"
#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/scene/content.h"

namespace rb {

namespace {

// Steps every active Animator after the update hooks, in scaled time, so
// that triggers set during the updates take effect in the same frame; then
// solves the rigs on top of the poses the clips left.
class AnimationSystem : public System {
public:
    // After the UI presses (300), whose triggers it takes in the same frame.
    static constexpr int kOrder = 400;
    explicit AnimationSystem(EngineContext& e) : System(kOrder), m_engine(e) {}
    void run(Phase phase, Scene* scene) override {
        if (phase != Phase::AfterUpdate || !scene) return;
        float dt = m_engine.time().deltaTime;
        auto animators = scene->findObjectsOfType<Animator>();
        std::vector<LifeToken> lives;
        lives.reserve(animators.size());
        for (auto* a : animators) lives.push_back(a->lifeToken());
        for (size_t i = 0; i < animators.size(); ++i) {
            Animator* a = animators[i];
            if (!lives[i]->alive || !a->isActiveAndEnabled() || !a->awoken()) continue;
            scene->guarded(*a, "animation", [&] { a->tick(dt); });
        }
        auto rigs = scene->findObjectsOfType<RigBuilder>();
        lives.clear();
        for (auto* r : rigs) lives.push_back(r->lifeToken());
        for (size_t i = 0; i < rigs.size(); ++i) {
            RigBuilder* r = rigs[i];
            if (!lives[i]->alive || !r->isActiveAndEnabled()) continue;
            scene->guarded(*r, "rig", [&] { r->evaluate(); });
        }
    }

private:
    EngineContext& m_engine;
};

}  // namespace

void registerAnimation(EngineContext& engine, Content& content) {
    Registry& r = engine.registry();
    if (r.find("Animator")) return;  // already installed
    Animator::registerType(r);
    RigBuilder::registerType(r);
    MultiAimConstraint::registerType(r);
    content.addLoader(typeid(AnimatorController), [](Content& c, const std::string& path) {
        return std::shared_ptr<void>(AnimatorController::load(c, path));
    });
    auto sys = std::make_shared<AnimationSystem>(engine);
    engine.addSystem(sys.get());
    engine.services().systems.push_back(sys);
}

}  // namespace rb
