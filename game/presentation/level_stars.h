#pragma once
// The stars of a won level: one for the win, one for finishing within the
// level's par time (from the first push to the last kill, game time), one
// for keeping at least `healthForStar` of the player's hit points. The best
// of each level is kept (game/flow/progress.h); the level-finish panel lights
// its stars one by one once its bar has filled, with the time and health
// under them.
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Text;

class LevelStars : public Component {
public:
    std::vector<Ref<SceneObject>> lit;  // the finish panel's lit stars, first to third
    Ref<Text> detail;                   // "TIME 32 s / 45 s   HEALTH 15 / 20"
    float parSeconds = 0.f;             // 0: parBase plus parPerEnemy for each enemy of the level
    float parBase = 20.f;
    float parPerEnemy = 10.f;
    float healthForStar = 0.5f;  // the fraction of the hit points to keep
    float showDelay = 2.9f;      // after the win: the panel is in and its bar full
    float starInterval = 0.25f;

    void start() override;

    // What the win earned (0 before it).
    int earned() const { return m_earned; }
    float par() const { return m_par; }
    // The rule itself: the stars of a win in `seconds` with `health` of `fullHealth` left.
    int starsFor(float seconds, int health, int fullHealth) const;

    static void registerType(Registry& r);

private:
    void won();
    void showStars();
    Routine light(int count);

    double m_startedAt = -1;
    int m_fullHealth = 0;
    float m_par = 0.f;
    float m_seconds = 0.f;
    int m_healthLeft = 0;
    int m_earned = 0;
};

}  // namespace rb
