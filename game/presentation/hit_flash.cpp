#include "game/presentation/hit_flash.h"

#include <algorithm>

#include "engine/render/character_model.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/characters/health.h"

namespace rb {

void HitFlash::start() { m_lastHitPoints = require<Health>().hitPoints; }

// Any loss of hit points is a hit: every kind of damage goes through Health.
void HitFlash::update() {
    const int hp = require<Health>().hitPoints;
    if (hp < m_lastHitPoints) m_left = duration;
    m_lastHitPoints = hp;
    m_left = std::max(0.f, m_left - engine().time().deltaTime);
    require<CharacterModel>().flash = duration > 0.f ? m_left / duration : 0.f;
}

void HitFlash::registerType(Registry& r) {
    TypeBuilder<HitFlash>(r, "HitFlash").field("duration", &HitFlash::duration);
}

}  // namespace rb
