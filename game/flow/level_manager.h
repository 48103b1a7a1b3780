#pragma once
// Keeps the player's level number between runs and loads level scenes.
#include <memory>

#include "engine/runtime/behaviour.h"
#include "game/flow/level_settings.h"

namespace rb {

class Registry;

class LevelManager : public Component {
public:
    static Ref<LevelManager> _instance;

    int Thislvlindex = 0;
    std::shared_ptr<LevelSettings> Leveldata;

private:
    bool testlevel = false;
    int testlvlindex = 0;
    bool askedSocialInit = false;

public:
    void awake() override;
    void start() override;

    void loadscene();
    void loadnxtlvl();
    void retry();

    static void registerType(Registry& r);
};

}  // namespace rb
