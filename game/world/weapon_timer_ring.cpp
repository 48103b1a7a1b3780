#include "game/world/weapon_timer_ring.h"

#include <algorithm>

#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "game/presentation/sound_manager.h"

namespace rb {

void WeaponTimerRing::awake() { initialtime = time; }

void WeaponTimerRing::settimeindicator() { countdown(time); }

void WeaponTimerRing::battimer() { countdown(battime); }

void WeaponTimerRing::countdown(float seconds) {
    Ref<Image> ring = fillImage;
    Tween t = engine().tweens().value(&object(), 1.f, 0.f, seconds, [ring](float v) { ring->fillAmount = v; });
    const uint64_t id = t.id();
    countdowns.push_back(id);
    t.onComplete(
        [this, id] { countdowns.erase(std::remove(countdowns.begin(), countdowns.end(), id), countdowns.end()); });
}

void WeaponTimerRing::guntimeOver() {
    SoundManager::_instance->stoptimer();
    if (!isenemy) time = initialtime;
    // A countdown still running would drain the ring again while it is hidden.
    for (uint64_t id : countdowns) engine().tweens().cancel(id);
    countdowns.clear();
    fillImage->fillAmount = 1.f;
    object().setActive(false);
}

void WeaponTimerRing::registerType(Registry& r) {
    TypeBuilder<WeaponTimerRing>(r, "Guntimer")
        .field("time", &WeaponTimerRing::time)
        .field("initialtime", &WeaponTimerRing::initialtime)
        .field("battime", &WeaponTimerRing::battime)
        .field("isenemy", &WeaponTimerRing::isenemy)
        .field("fillImage", &WeaponTimerRing::fillImage)
        .op("settimeindicator", &WeaponTimerRing::settimeindicator)
        .op("battimer", &WeaponTimerRing::battimer)
        .op("guntimeOver", &WeaponTimerRing::guntimeOver);
}

}  // namespace rb
