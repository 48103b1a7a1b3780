#include "game/presentation/footsteps.h"

#include "engine/input/joystick.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/flow/event_hub.h"
#include "game/player/player_controller.h"
#include "game/presentation/sound_manager.h"

namespace rb {

void Footsteps::start() {
    m_player = getComponent<PlayerController>();
    // The level is over at the last kill: the win panel is no place for
    // strides, even with the stick still held.
    if (EventHub* ev = EventHub::instance.get()) ev->gameFinished.subscribe(this, [this] { m_over = true; });
}

void Footsteps::update() {
    PlayerController* p = m_player.get();
    Joystick* stick = p ? p->joystick.get() : nullptr;
    // The body only moves above half deflection, and not while stunned or swinging.
    bool moving =
        stick && stick->isActiveAndEnabled() && glm::length(stick->Direction()) > 0.5f && !p->stunned && !p->attacking;
    if (!moving || m_over) {
        m_untilNext = 0.f;  // the first stride after standing sounds at once
        return;
    }
    m_untilNext -= engine().time().deltaTime;
    if (m_untilNext > 0.f) return;
    m_untilNext = interval;
    if (SoundManager* sound = SoundManager::instance.get()) sound->playFootstep();
}

void Footsteps::registerType(Registry& r) {
    TypeBuilder<Footsteps>(r, "footsteps").field("interval", &Footsteps::interval);
}

}  // namespace rb
