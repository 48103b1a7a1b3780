#pragma once
// A one-burst particle effect: smoke puffs, muzzle flashes. play() starts a
// burst at the object's current position; the renderer animates it from
// `playTime()` and the seed, so the simulation itself does no work.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class ParticleSystem : public Component {
public:
    std::string effect = "smoke";  // smoke, flash, sparks, debris
    Color color{1, 1, 1, 1};
    int burst = 12;         // particles per play
    float lifetime = 0.6f;  // seconds each particle lives
    float speed = 2.f;      // initial speed, units per second
    float size = 0.3f;      // particle size, world units
    bool playOnAwake = false;

    void play();
    void stop();
    int playCount() const { return m_plays; }
    // Still showing the last burst (scaled game time).
    bool isPlaying() const;
    double playTime() const { return m_playTime; }   // game time of the last play
    vec3 playPosition() const { return m_playPos; }  // world position of the last play
    uint32_t seed() const { return m_seed; }

    void onEnable() override;

    static void registerType(Registry& r);

private:
    int m_plays = 0;
    double m_playTime = -1e9;
    vec3 m_playPos{0};
    uint32_t m_seed = 0;
    bool m_stopped = true;
};

}  // namespace rb
