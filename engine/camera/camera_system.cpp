#include "engine/camera/register_camera.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"

namespace rb {

namespace {

// After the late updates: the live rig computes its pose and the main
// camera takes it, so the view never lags the characters by a frame.
class CameraSystem : public System {
public:
    // Last of all, after the late updates, so the view drawn after the frame
    // is this frame's.
    static constexpr int kOrder = 600;
    explicit CameraSystem(EngineContext& e) : System(kOrder), m_engine(e) {}
    void run(Phase phase, Scene* scene) override {
        if (phase != Phase::AfterLateUpdate || !scene) return;
        VirtualCamera* rig = VirtualCamera::live();
        if (!rig) return;
        scene->guarded(*rig, "camera", [&] { rig->updatePose(m_engine.time().deltaTime); });
        Camera* cam = Camera::main();
        if (!cam || &cam->object() == &rig->object()) return;
        cam->transform().setPosition(rig->cameraPosition());
        cam->transform().setRotation(rig->cameraRotation());
        cam->fieldOfView = rig->fieldOfView;
    }

private:
    EngineContext& m_engine;
};

}  // namespace

void registerCamera(EngineContext& engine) {
    Registry& r = engine.registry();
    if (r.find("Camera")) return;
    Camera::registerType(r);
    VirtualCamera::registerType(r);
    auto sys = std::make_shared<CameraSystem>(engine);
    engine.addSystem(sys.get());
    engine.services().systems.push_back(sys);
}

}  // namespace rb
