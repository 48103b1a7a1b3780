#pragma once
// Scene switching by build index or by name. A load never half-enters a
// scene: the new scene is read and checked completely before the old one is
// replaced, and a file that fails is refused with a logged message.
#include <memory>
#include <set>
#include <string>

namespace rb {

class Engine;
class Scene;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : m_engine(engine) {}

    std::string activeSceneName() const;
    int activeBuildIndex() const;
    int sceneCountInBuild() const;

    // Replaces the current scene at the end of the next frame; the current
    // scene runs on until then.
    void loadSceneAsync(int buildIndex);
    // Replaces the current scene at the end of this frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    // Reads and enters a scene at once (start-up, tests). False, with the
    // reason in lastError() and the log, when the scene could not be read.
    bool loadNow(const std::string& name);

    // Reads a scene without entering it; throws LoadError.
    std::unique_ptr<Scene> read(const std::string& name);

    void endOfFrame();  // called by the Engine
    const std::string& lastError() const { return m_lastError; }
    // The content files the active scene was read from (its scene file,
    // templates, assets), and those of a later load that failed: what a
    // watcher looks at to read the scene again when one of them changes.
    const std::set<std::string>& sceneFiles() const { return m_files; }

private:
    bool enter(const std::string& name);
    Engine& m_engine;
    std::string m_pending;
    int m_pendingDelay = 0;  // frames to wait before entering m_pending
    std::string m_lastError;
    std::set<std::string> m_files;
};

// Reads a scene file of the engine's own content (see engine/scene/scene_loader.h).
std::unique_ptr<Scene> readSceneFile(Engine& engine, const std::string& file, const std::string& name, int buildIndex);

}  // namespace rb
