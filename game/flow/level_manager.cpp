#include "game/flow/level_manager.h"

#include <string>

#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "game/shared/instance.h"

namespace rb {

Ref<LevelManager> LevelManager::_instance = instanceSlot<LevelManager>("LevelManager._instance");

void LevelManager::awake() {
    // A second manager in the same scene does not take over from a live first.
    if (!_instance) _instance = this;
    SocialSdk& sdk = *engine().services().social;
    if (!sdk.isInitialized() && !askedSocialInit) {
        askedSocialInit = true;
        sdk.initialize();
    }
}

void LevelManager::start() {
    Preferences& prefs = engine().prefs();
    if (!prefs.hasKey("lvl")) prefs.setInt("lvl", 1);
    if (testlevel) prefs.setInt("lvl", testlvlindex);
    Thislvlindex = prefs.getInt("lvl");
    if (engine().scenes().activeSceneName() == "Home") loadscene();
}

void LevelManager::loadscene() {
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

void LevelManager::loadnxtlvl() {
    if (!Leveldata) return;
    Preferences& prefs = engine().prefs();
    int n = prefs.getInt("lvl");
    int next = n <= Leveldata->TotalLevels - 1 ? n + 1 : 1;
    prefs.setInt("lvl", next);
    loadscene();
}

void LevelManager::retry() {
    SceneManager& scenes = engine().scenes();
    scenes.loadScene(scenes.activeSceneName());
}

void LevelManager::registerType(Registry& r) {
    assetType<LevelSettings>(r, "LevelAsset").field("TotalLevels", &LevelSettings::TotalLevels);
    TypeBuilder<LevelManager>(r, "LevelManager")
        .field("Leveldata", &LevelManager::Leveldata)
        .field("testlevel", &LevelManager::testlevel)
        .field("testlvlindex", &LevelManager::testlvlindex)
        .op("loadscene", &LevelManager::loadscene)
        .op("loadnxtlvl", &LevelManager::loadnxtlvl)
        .op("retry", &LevelManager::retry);
}

}  // namespace rb
