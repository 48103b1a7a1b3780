#pragma once
// The radial ring beside a character that shows how much time a carried
// weapon has left. Its countdowns and the reset are started from the scene.
#include <cstdint>
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Image;
class Registry;

class WeaponTimerRing : public Component {
public:
    float gunTime = 0.f;         // scene: length of the gun countdown
    float initialGunTime = 0.f;  // `time` as it was when the indicator first became active
    float batTime = 5.f;         // length of the bat countdown
    bool forEnemy = false;       // an enemy's indicator keeps a changed `time`
    Ref<Image> fillImage;

    void awake() override;

    void startGunCountdown();
    void startBatCountdown();
    void finishCountdown();

    static void registerType(Registry& r);

private:
    void startCountdown(float seconds);
    std::vector<uint64_t> m_countdowns;  // running countdown tweens
};

}  // namespace rb
