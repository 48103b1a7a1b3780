#include "engine/ui/register_ui.h"

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace rb {

namespace {

// Presses UI controls after the update hooks: by operation name from the
// input state (input scripts, keyboard shortcuts), and by pointer release
// over a button in the windowed game.
class UiSystem : public System {
public:
    // After the agents (200) and before the animators (400): a press may set
    // a trigger they must see in the same frame.
    static constexpr int kOrder = 300;
    explicit UiSystem(EngineContext& e) : System(kOrder), m_engine(e) {}
    void run(Phase phase, Scene* scene) override {
        if (phase == Phase::SceneLoaded) m_wasDown = false;
        if (phase != Phase::AfterUpdate || !scene) return;
        InputState& in = m_engine.services().input;
        if (!in.pressedOperation.empty()) {
            std::string op = std::move(in.pressedOperation);
            in.pressedOperation.clear();  // one press, one frame
            pressByName(*scene, op);
        }
        bool released = m_wasDown && !in.pointerDown;
        m_wasDown = in.pointerDown;
        if (released && !m_engine.services().headless) pressAt(*scene, in.pointer, in.screenSize);
    }

private:
    void pressByName(Scene& scene, const std::string& op) {
        std::vector<std::pair<Button*, LifeToken>> hits;
        for (Button* b : scene.findObjectsOfType<Button>())
            if (b->operation == op && b->usable()) hits.emplace_back(b, b->lifeToken());
        if (hits.empty()) {
            m_engine.log("No control bound to " + op);
            return;
        }
        for (auto& [b, life] : hits)
            if (life->alive) scene.guarded(*b, "click", [b = b] { b->click(); });
    }

    void pressAt(Scene& scene, vec2 pixel, vec2 screen) {
        Button* best = buttonAt(scene, pixel, screen);
        if (best) scene.guarded(*best, "click", [best] { best->click(); });
    }

    EngineContext& m_engine;
    bool m_wasDown = false;
};

}  // namespace

void registerUi(EngineContext& engine) {
    Registry& r = engine.registry();
    if (r.find("Canvas")) return;
    Canvas::registerType(r);
    RectTransform::registerType(r);
    Image::registerType(r);
    Text::registerType(r);
    CanvasGroup::registerType(r);
    Button::registerType(r);
    auto sys = std::make_shared<UiSystem>(engine);
    engine.addSystem(sys.get());
    engine.services().systems.push_back(sys);
}

}  // namespace rb
