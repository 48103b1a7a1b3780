#pragma once
// The radial ring beside a character that shows how much time a carried
// weapon has left. Its countdowns and the reset are started from the scene.
#include <cstdint>
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Image;

class WeaponTimerRing : public Component {
public:
    float time = 0.f;         // scene: length of the gun countdown
    float initialtime = 0.f;  // `time` as it was when the indicator first became active
    float battime = 5.f;      // length of the bat countdown
    bool isenemy = false;     // an enemy's indicator keeps a changed `time`
    Ref<Image> fillImage;

    void awake() override;

    void settimeindicator();
    void battimer();
    void guntimeOver();

private:
    void countdown(float seconds);
    std::vector<uint64_t> countdowns;  // running countdown tweens
};

}  // namespace rb
