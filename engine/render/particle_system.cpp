#include "engine/render/particle_system.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace rb {

void ParticleSystem::play() {
    ++m_plays;
    m_playTime = context().time().time;
    m_playPos = transform().position();
    m_seed = uint32_t(m_plays) * 2654435761u ^ object().id();
    m_stopped = false;
}

void ParticleSystem::stop() { m_stopped = true; }

bool ParticleSystem::isPlaying() const { return !m_stopped && context().time().time - m_playTime < double(lifetime); }

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

}  // namespace rb
