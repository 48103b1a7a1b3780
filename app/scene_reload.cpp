/*
 * Detects edits to the active scene's files by polling their modification times, and loads that
 * scene again in place. look() takes a snapshot, changed() compares the disk with it, and
 * reloadScene() leaves the snapshot alone, so look() has to follow a reload or changed() goes on
 * reporting the same edit.
 */
#include "app/scene_reload.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"

namespace rb {

namespace {

// A time that cannot be read becomes min() instead of an exception, so a deleted file differs from
// its stored time, while one missing at both looks counts as unchanged.
std::filesystem::file_time_type timeOf(Engine& engine, const std::string& relative) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(std::filesystem::path(engine.content().root()) / relative, ec);
    return ec ? std::filesystem::file_time_type::min() : t;
}

}  // namespace

void SceneWatch::look(Engine& engine) {
    m_times.clear();
    for (const std::string& f : engine.scenes().sceneFiles()) m_times[f] = timeOf(engine, f);
}

bool SceneWatch::changed(Engine& engine) const {
    if (m_times.size() != engine.scenes().sceneFiles().size()) return true;  // another scene was entered
    for (const auto& [file, time] : m_times)
        if (timeOf(engine, file) != time) return true;
    return false;
}

bool reloadScene(Engine& engine, std::string& message) {
    const std::string name = engine.scenes().activeSceneName();
    struct View {
        bool cameraKept = false, rigKept = false;
        vec3 position{0.f};
        quat rotation{1, 0, 0, 0};
        float fieldOfView = 60.f, rigFieldOfView = 60.f;
        vec3 followOffset{0.f};
    } view;
    if (Camera* c = Camera::main()) {
        // The rig's 0 is a filler, read back only if the next block sets rigKept and the real
        // value with it.
        view = {true, false, c->transform().position(), c->transform().rotation(), c->fieldOfView, 0.f, vec3(0.f)};
    }
    if (VirtualCamera* rig = VirtualCamera::live()) {
        view.rigKept = true;
        view.rigFieldOfView = rig->fieldOfView;
        view.followOffset = rig->followOffset;
    }
    engine.content().forgetLoaded();  // templates and assets are read anew too
    if (!engine.scenes().loadNow(name)) {
        message = "not reloaded, the scene runs on: " + engine.scenes().lastError();
        return false;
    }
    // Camera and rig are looked up again because loading may replace the objects; only copied
    // values cross the load.
    if (Camera* c = Camera::main(); c && view.cameraKept) {
        c->transform().setPosition(view.position);
        c->transform().setRotation(view.rotation);
        c->fieldOfView = view.fieldOfView;
    }
    if (VirtualCamera* rig = VirtualCamera::live(); rig && view.rigKept) {
        rig->fieldOfView = view.rigFieldOfView;
        rig->followOffset = view.followOffset;
    }
    message = "reloaded " + engine.content().sceneFile(name);
    return true;
}

}  // namespace rb
