#include "app/pose_sampler.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/character_model.h"
#include "engine/runtime/engine.h"

namespace rb {

void PoseSampler::afterFrame(Engine& engine) {
    if (m_period <= 0 || !engine.trace().enabled()) return;
    const double now = engine.time().time;
    if (now + 1e-9 < m_next) return;
    // One record per character however long the frame was; the next sample
    // falls on the grid of the period again.
    m_next = (std::floor(now / m_period + 1e-6) + 1.0) * m_period;
    Scene* scene = engine.activeScene();
    if (!scene) return;
    for (CharacterModel* c : scene->findObjectsOfType<CharacterModel>()) {
        const Transform& t = c->transform();
        const vec3 f = t.forward();
        const vec3 p = t.position();
        const float pos[3] = {p.x, p.y, p.z};
        engine.trace().pose(c->object().path(), pos, std::atan2(f.x, f.z) * kRad2Deg);
    }
}

}  // namespace rb
