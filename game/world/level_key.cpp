#include "game/world/level_key.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/presentation/sound_manager.h"
#include "game/shared/tags.h"
#include "game/world/television.h"

namespace rb {

void LevelKey::start() {
    target = transform().position();
    television = scene().findObjectOfType<Television>();
    Collecting_position = MatchController::_instance->keymoveingpoint;
}

void LevelKey::fixedUpdate() {
    const Time& t = engine().time();
    // The rest point itself moves, so the offsets accumulate into a slow swing.
    target.y += amplitude * std::sin(speed * float(t.fixedTime));
    vec3 p = transform().position();
    transform().setPosition(p + (target - p) * clamp01(t.fixedDeltaTime * 14.f));
}

void LevelKey::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player) || collected) return;
    other.object().require<PlayerController>().haskey = true;
    collected = true;
    // A level without a television still lets the player take the key.
    if (Television* tv = television.get()) tv->unlock();
    SoundManager::_instance->unlockedsfx();
    SceneObject& self = object();
    engine().tweens().move(self, Collecting_position->position(), kFlightTime).onComplete([this] {
        destroy(object());
    });
}

void LevelKey::registerType(Registry& r) {
    TypeBuilder<LevelKey>(r, "Key")
        .field("amplitude", &LevelKey::amplitude)
        .field("speed", &LevelKey::speed)
        .field("target", &LevelKey::target)
        .field("television", &LevelKey::television)
        .field("Collecting_position", &LevelKey::Collecting_position);
}

}  // namespace rb
