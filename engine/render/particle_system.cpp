/*
 * Records when, where and with which seed a burst began; whether it is still playing is worked out
 * from the clock, with no per-frame update.
 */
#include "engine/render/particle_system.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/scene/type_builder.h"

namespace rb {

void ParticleSystem::play() {
    ++m_plays;
    m_playTime = context().time().time;
    m_playPos = transform().position();
    // The play count changes the seed on each replay, and the object id separates objects that are
    // on the same count.
    m_seed = uint32_t(m_plays) * 2654435761u ^ object().id();
    m_stopped = false;
}

void ParticleSystem::stop() { m_stopped = true; }

// A burst played at time 10 with lifetime 0.6 ends at 10.6 without a call to stop().
bool ParticleSystem::isPlaying() const { return !m_stopped && context().time().time - m_playTime < double(lifetime); }

// Runs on every enable, so re-enabling the object starts a new burst.
void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::registerType(Registry& r) {
    TypeBuilder<ParticleSystem>(r, "ParticleSystem")
        .field("effect", &ParticleSystem::effect)
        .field("color", &ParticleSystem::color)
        .field("burst", &ParticleSystem::burst)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("size", &ParticleSystem::size)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .op("play", &ParticleSystem::play)
        .op("stop", &ParticleSystem::stop);
}

}  // namespace rb
