#include "game/flow/level_manager.h"

#include <string>

#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "game/shared/instance.h"

namespace rb {

namespace {
// A count that disagrees with the build list silently skips levels (or runs
// past the last one).
std::string auditLevelCount(const LevelManager& m) {
    const LevelSettings* settings = m.levelSettings.get();
    const int inBuild = m.engine().scenes().sceneCountInBuild() - 1;
    if (!settings || settings->totalLevels == LevelSettings::kFromBuildList || settings->totalLevels == inBuild)
        return "";
    return "LevelAsset TotalLevels is " + std::to_string(settings->totalLevels) + " but the build list holds " +
           std::to_string(inBuild) + " levels (leave TotalLevels out to count the build list)";
}
}  // namespace

Ref<LevelManager> LevelManager::instance = instanceSlot<LevelManager>("LevelManager._instance");

void LevelManager::awake() {
    // A second manager in the same scene does not take over from a live first.
    if (!instance) instance = this;
    SocialSdk& sdk = *engine().services().social;
    if (!sdk.isInitialized() && !m_askedSocialInit) {
        m_askedSocialInit = true;
        sdk.initialize();
    }
}

void LevelManager::start() {
    Preferences& prefs = engine().prefs();
    if (!prefs.hasKey("lvl")) prefs.setInt("lvl", 1);
    if (m_useTestLevel) prefs.setInt("lvl", m_testLevel);
    currentLevel = prefs.getInt("lvl");
    warnOfLevelCount();
    if (engine().scenes().activeSceneName() == "Home") loadStoredLevel();
}

void LevelManager::warnOfLevelCount() {
    // Said at once rather than when the player finishes the last counted level.
    std::string problem = auditLevelCount(*this);
    if (!problem.empty()) log(problem);
}

void LevelManager::loadStoredLevel() {
    Preferences& prefs = engine().prefs();
    int lvl = prefs.getInt("lvl");
    int count = engine().scenes().sceneCountInBuild();
    // Levels sit at build indexes 1..count-1; index 0 is "Home", which would
    // only load the stored level again. A damaged or hand-edited value would
    // otherwise load nothing and leave the player on the entry scene, so it
    // is repaired to level 1.
    if (lvl < 1 || lvl >= count) {
        log("Stored level " + std::to_string(lvl) + " names no level scene of the build list (levels 1 to " +
            std::to_string(count - 1) + "); loading level 1");
        lvl = 1;
        prefs.setInt("lvl", lvl);
    }
    engine().scenes().loadSceneAsync(lvl);
}

void LevelManager::loadNextLevel() {
    if (!levelSettings) return;
    Preferences& prefs = engine().prefs();
    int n = prefs.getInt("lvl");
    int next = n <= levelSettings->count(engine().scenes().sceneCountInBuild()) - 1 ? n + 1 : 1;
    prefs.setInt("lvl", next);
    loadStoredLevel();
}

void LevelManager::retry() {
    SceneManager& scenes = engine().scenes();
    scenes.loadScene(scenes.activeSceneName());
}

void LevelSettings::registerType(Registry& r) {
    assetType<LevelSettings>(r, "LevelAsset").field("TotalLevels", &LevelSettings::totalLevels);
}

void LevelManager::registerType(Registry& r) {
    TypeBuilder<LevelManager>(r, "LevelManager")
        .needs({"Leveldata"})
        .audit("Leveldata", &auditLevelCount)
        .field("Leveldata", &LevelManager::levelSettings)
        .field("testlevel", &LevelManager::m_useTestLevel)
        .field("testlvlindex", &LevelManager::m_testLevel)
        .op("loadscene", &LevelManager::loadStoredLevel)
        .op("loadnxtlvl", &LevelManager::loadNextLevel)
        .op("retry", &LevelManager::retry);
}

}  // namespace rb
