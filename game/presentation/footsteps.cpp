#include "game/presentation/footsteps.h"

#include "engine/input/joystick.h"
#include "engine/scene/type_builder.h"
#include "game/player/Player.h"
#include "game/presentation/SoundManager.h"

namespace rb {

void footsteps::start() { player = getComponent<Player>(); }

void footsteps::update() {
    Player* p = player.get();
    Joystick* stick = p ? p->joystick.get() : nullptr;
    // The body only moves above half deflection, and not while stunned or swinging.
    bool moving =
        stick && stick->isActiveAndEnabled() && glm::length(stick->Direction()) > 0.5f && !p->stunned && !p->attacking;
    if (!moving) {
        m_untilNext = 0.f;  // the first stride after standing sounds at once
        return;
    }
    m_untilNext -= engine().time().deltaTime;
    if (m_untilNext > 0.f) return;
    m_untilNext = interval;
    if (SoundManager* sound = SoundManager::_instance.get()) sound->footstep();
}

void footsteps::registerType(Registry& r) {
    TypeBuilder<footsteps>(r, "footsteps").field("interval", &footsteps::interval);
}

}  // namespace rb
