#pragma once
// Keeps the player's level number between runs and loads level scenes.
#include <memory>

#include "engine/runtime/behaviour.h"
#include "game/flow/level_settings.h"

namespace rb {

class Registry;

class LevelManager : public Component {
public:
    static Ref<LevelManager> instance;

    int currentLevel = 0;
    std::shared_ptr<LevelSettings> levelSettings;

private:
    bool m_useTestLevel = false;
    int m_testLevel = 0;
    bool m_askedSocialInit = false;

public:
    void awake() override;
    void start() override;

    void loadStoredLevel();
    void warnOfLevelCount();
    void loadNextLevel();
    void retry();

    static void registerType(Registry& r);
};

}  // namespace rb
