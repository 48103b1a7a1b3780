#include "game/world/Key.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "game/flow/Gamemanager.h"
#include "game/player/Player.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/need.h"
#include "game/shared/tags.h"
#include "game/world/Television.h"

namespace rb {

void Key::start() {
    target = transform().position();
    television = scene().findObjectOfType<Television>();
    Collecting_position = Gamemanager::_instance->keymoveingpoint;
}

void Key::fixedUpdate() {
    const Time& t = engine().time();
    // The rest point itself moves, so the offsets accumulate into a slow swing.
    target.y += amplitude * std::sin(speed * float(t.fixedTime));
    vec3 p = transform().position();
    transform().setPosition(p + (target - p) * clamp01(t.fixedDeltaTime * 14.f));
}

void Key::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player) || collected) return;
    need(other.object().getComponent<Player>(), "Player").haskey = true;
    collected = true;
    // A level without a television still lets the player take the key.
    if (Television* tv = television.get()) tv->unlock();
    SoundManager::_instance->unlockedsfx();
    SceneObject& self = object();
    engine().tweens().move(self, Collecting_position->position(), kFlightTime).onComplete([this] {
        destroy(object());
    });
}

}  // namespace rb
