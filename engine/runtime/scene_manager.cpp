/*
 * Turns requests for a scene into a switch. loadScene() and loadSceneAsync() only note a name,
 * which endOfFrame() later hands to enter(); loadNow() calls enter() directly. A newer request
 * overwrites one still waiting.
 */
#include "engine/runtime/scene_manager.h"

#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_loader.h"

namespace rb {

std::string SceneManager::activeSceneName() const {
    Scene* s = m_engine.activeScene();
    return s ? s->name() : std::string();
}

int SceneManager::activeBuildIndex() const {
    Scene* s = m_engine.activeScene();
    return s ? s->buildIndex() : -1;
}

int SceneManager::sceneCountInBuild() const { return int(m_engine.content().buildList().size()); }

void SceneManager::loadSceneAsync(int buildIndex) {
    const auto& list = m_engine.content().buildList();
    if (buildIndex < 0 || buildIndex >= int(list.size())) {
        m_engine.log("Cannot load scene with build index " + std::to_string(buildIndex) + ": the build list has " +
                     std::to_string(list.size()) + " scenes");
        return;
    }
    m_pending = list[size_t(buildIndex)];
    // This frame's endOfFrame() uses up the 1, so the switch falls at the end of the next.
    m_pendingDelay = 1;
}

void SceneManager::loadScene(int buildIndex) {
    loadSceneAsync(buildIndex);
    m_pendingDelay = 0;
}

void SceneManager::loadScene(const std::string& name) {
    // A scene outside the build list is accepted if its file exists; its build index is then -1.
    if (m_engine.content().buildIndexOf(name) < 0 && !m_engine.content().exists(m_engine.content().sceneFile(name))) {
        m_engine.log("Cannot load scene '" + name + "': it is not in the build list");
        return;
    }
    m_pending = name;
    m_pendingDelay = 0;
}

std::unique_ptr<Scene> SceneManager::read(const std::string& name) {
    int index = m_engine.content().buildIndexOf(name);
    return readSceneFile(m_engine, m_engine.content().sceneFile(name), name, index);
}

std::unique_ptr<Scene> readSceneFile(Engine& engine, const std::string& file, const std::string& name, int buildIndex) {
    return readSceneFile(engine, engine.content(), file, name, buildIndex);
}

bool SceneManager::enter(const std::string& name) {
    // Discards reads noted since the last load, such as those of spawns, so m_files gets this
    // scene's files alone.
    m_engine.content().takeReads();
    try {
        auto scene = read(name);
        // Taken before the scene goes live, so files its first hooks load are not counted.
        m_files = m_engine.content().takeReads();
        m_engine.replaceScene(std::move(scene));
        m_lastError.clear();
        return true;
    } catch (const LoadError& e) {
        // The scene runs on; the files of the one that failed are watched too.
        m_files.merge(m_engine.content().takeReads());
        m_lastError = e.what();
        m_engine.log(std::string("Scene not loaded: ") + e.what());
        return false;
    }
}

bool SceneManager::loadNow(const std::string& name) {
    // A request still waiting would otherwise replace this scene at the frame's end.
    m_pending.clear();
    return enter(name);
}

void SceneManager::endOfFrame() {
    if (m_pending.empty()) return;
    if (m_pendingDelay > 0) {
        --m_pendingDelay;
        return;
    }
    std::string name = std::move(m_pending);
    // Moving leaves the string unspecified. It is emptied before enter(), whose hooks may request
    // another scene.
    m_pending.clear();
    enter(name);
}

}  // namespace rb
