/*
 * Times a level between the gameStarted and gameFinished events and turns the result into one to
 * three stars. The start step fixes the par and the full health, the win step freezes time, health
 * and stars and records the win, and a delayed step writes the detail line and lights the stars.
 * The event hub and the match controller must exist before start runs.
 */
#include "game/presentation/level_stars.h"

#include <cmath>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/characters/health.h"
#include "game/flow/event_hub.h"
#include "game/flow/level_manager.h"
#include "game/flow/match_controller.h"
#include "game/flow/progress.h"

namespace rb {

namespace {
Health* playerHealth() {
    MatchController* gm = MatchController::instance.get();
    return gm && gm->player ? gm->player->getComponent<Health>() : nullptr;
}
}  // namespace

void LevelStars::start() {
    MatchController& gm = *MatchController::instance;
    // A positive parSeconds wins; otherwise, with the defaults, three enemies give 20 + 10 * 3 =
    // 50 seconds.
    m_par = parSeconds > 0.f ? parSeconds : parBase + parPerEnemy * float(gm.enemies.size());
    if (Health* h = playerHealth()) m_fullHealth = h->hitPoints;
    EventHub& hub = *EventHub::instance;
    hub.gameStarted.subscribe(this, [this] { m_startedAt = engine().time().time; });
    hub.gameFinished.subscribe(this, [this] { won(); });
}

// Both limits are inclusive: with a par of 50, winning in 50 s with 10 of 20 hit points at a
// fraction of 0.5 earns all three stars. A full health of 0 rules out the health star.
int LevelStars::starsFor(float seconds, int health, int fullHealth) const {
    int stars = 1;
    if (seconds <= m_par) ++stars;
    if (fullHealth > 0 && float(health) >= healthForStar * float(fullHealth)) ++stars;
    return stars;
}

void LevelStars::won() {
    // A win with no gameStarted before it counts as 0 seconds.
    m_seconds = m_startedAt < 0 ? 0.f : float(engine().time().time - m_startedAt);
    const Health* h = playerHealth();
    m_healthLeft = h ? h->hitPoints : 0;
    m_earned = starsFor(m_seconds, m_healthLeft, m_fullHealth);
    const int level = object().scene().buildIndex();  // Home is 0, the levels follow
    if (level >= 1) {
        const LevelManager* levels = LevelManager::instance.get();
        const int scenes = engine().scenes().sceneCountInBuild();
        // Without level settings the count is every scene but Home.
        const int count = levels && levels->levelSettings ? levels->levelSettings->count(scenes) : scenes - 1;
        progress::recordWin(engine().prefs(), level, m_earned, count);
    }
    invoke("showstars", showDelay);
}

void LevelStars::showStars() {
    // Rounding the time up keeps a near miss visible: 45.2 s against a par of 45 reads 46 / 45.
    if (Text* d = detail.get())
        d->setText("TIME " + std::to_string(int(std::ceil(m_seconds))) + " s / " + std::to_string(int(m_par)) +
                   " s   HEALTH " + std::to_string(m_healthLeft) + " / " + std::to_string(m_fullHealth));
    startRoutine(light(m_earned));
}

Routine LevelStars::light(int count) {
    for (int i = 0; i < count && i < int(lit.size()); ++i) {
        if (i > 0) co_await Wait{starInterval};
        SceneObject& star = *lit[size_t(i)];
        star.setActive(true);
        // The resting scale must be read before the star is enlarged, as the tween shrinks it back
        // to that value.
        const vec3 rest = star.transform().localScale();
        star.transform().setLocalScale(rest * 1.6f);
        engine().tweens().scale(star, rest, 0.3f).setEase(Ease::OutBack);
    }
}

void LevelStars::registerType(Registry& r) {
    TypeBuilder<LevelStars>(r, "LevelStars")
        .needs({"lit"})
        .field("lit", &LevelStars::lit)
        .field("detail", &LevelStars::detail)
        .field("parSeconds", &LevelStars::parSeconds)
        .field("parBase", &LevelStars::parBase)
        .field("parPerEnemy", &LevelStars::parPerEnemy)
        .field("healthForStar", &LevelStars::healthForStar)
        .field("showDelay", &LevelStars::showDelay)
        .field("starInterval", &LevelStars::starInterval)
        .op("showstars", &LevelStars::showStars);
}

}  // namespace rb
