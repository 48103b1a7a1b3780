#include "game/world/level_key.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/shared/sound_cues.h"
#include "game/shared/tags.h"
#include "game/world/television.h"

namespace rb {

void LevelKey::start() {
    restPoint = transform().position();
    // A television the level names is kept; otherwise the first one found.
    if (!television) television = scene().findObjectOfType<Television>();
    collectingPoint = MatchController::instance->keyCollectPoint;
}

void LevelKey::fixedUpdate() {
    const Time& t = engine().time();
    // The rest point itself moves, so the offsets accumulate into a slow swing.
    restPoint.y += bobAmplitude * std::sin(bobSpeed * float(t.fixedTime));
    vec3 p = transform().position();
    transform().setPosition(p + (restPoint - p) * clamp01(t.fixedDeltaTime * 14.f));
}

void LevelKey::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player) || m_collected) return;
    other.object().require<PlayerController>().hasKey = true;
    m_collected = true;
    // A level without a television still lets the player take the key.
    if (Television* tv = television.get()) tv->unlock();
    SoundCues::instance->play(SoundCue::Unlocked);
    SceneObject& self = object();
    engine().tweens().move(self, collectingPoint->position(), kFlightTime).onComplete([this] { destroy(object()); });
}

void LevelKey::registerType(Registry& r) {
    TypeBuilder<LevelKey>(r, "Key")
        .field("amplitude", &LevelKey::bobAmplitude)
        .field("speed", &LevelKey::bobSpeed)
        .notSceneSet("target", "the key bobs about where it stands at level begin")
        .field("television", &LevelKey::television)
        .field("Collecting_position", &LevelKey::collectingPoint);
}

}  // namespace rb
