/*
 * Drains a ring image from full to empty with a tween and resets it when the weapon time is over.
 * The ids of running countdowns are kept in m_countdowns: natural completion removes one id, while
 * finishCountdown cancels them all.
 */
#include "game/world/weapon_timer_ring.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/shared/sound_cues.h"

namespace rb {

void WeaponTimerRing::awake() { initialGunTime = gunTime; }

void WeaponTimerRing::startGunCountdown() { startCountdown(gunTime); }

void WeaponTimerRing::startBatCountdown() { startCountdown(batTime); }

void WeaponTimerRing::startCountdown(float seconds) {
    Ref<Image> ring = fillImage;
    Tween t = engine().tweens().value(&object(), 1.f, 0.f, seconds, [ring](float v) { ring->fillAmount = v; });
    const uint64_t id = t.id();
    m_countdowns.push_back(id);
    // Each countdown removes only its own id, so others that overlap can still be cancelled.
    t.onComplete([this, id] {
        m_countdowns.erase(std::remove(m_countdowns.begin(), m_countdowns.end(), id), m_countdowns.end());
    });
}

void WeaponTimerRing::finishCountdown() {
    SoundCues::instance->stopTimerTicking();
    // On the player's ring a changed gun time lasts until this reset: 10 raised to 15 is 10 again
    // afterwards, while an enemy's ring stays at 15.
    if (!forEnemy) gunTime = initialGunTime;
    // A countdown still running would drain the ring again while it is hidden.
    for (uint64_t id : m_countdowns) engine().tweens().cancel(id);
    m_countdowns.clear();
    // Refilled after the cancelling, so no tween drains it again before the ring is next shown.
    fillImage->fillAmount = 1.f;
    object().setActive(false);
}

void WeaponTimerRing::registerType(Registry& r) {
    TypeBuilder<WeaponTimerRing>(r, "Guntimer")
        .field("time", &WeaponTimerRing::gunTime)
        .field("initialtime", &WeaponTimerRing::initialGunTime)
        .field("battime", &WeaponTimerRing::batTime)
        .field("isenemy", &WeaponTimerRing::forEnemy)
        .field("fillImage", &WeaponTimerRing::fillImage)
        .op("settimeindicator", &WeaponTimerRing::startGunCountdown)
        .op("battimer", &WeaponTimerRing::startBatCountdown)
        .op("guntimeOver", &WeaponTimerRing::finishCountdown);
}

}  // namespace rb
