#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include <stb_perlin.h>

#include "engine/core/engine_context.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/scene/type_builder.h"

namespace rb {

namespace {
uint64_t g_activations = 0;
// ln(0.01): damping times are the time to close 99% of the gap.
constexpr float kLogResidual = -4.6051702f;

float damp(float current, float target, float seconds, float dt) {
    if (seconds <= 0.f || dt <= 0.f) return dt <= 0.f && seconds > 0.f ? current : target;
    return target + (current - target) * std::exp(kLogResidual * dt / seconds);
}
}  // namespace

void VirtualCamera::onEnable() {
    m_activation = ++g_activations;
    m_hasPose = false;
}

VirtualCamera* VirtualCamera::live() {
    EngineContext* e = EngineContext::currentOrNull();
    Scene* s = e ? e->activeScene() : nullptr;
    if (!s) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : s->findObjectsOfType<VirtualCamera>()) {
        if (!v->isActiveAndEnabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation() > best->activation()))
            best = v;
    }
    return best;
}

// The view is fitted on the floor along two axes: across the screen (right)
// and up the screen (the camera's heading on the ground). On each, an area
// narrower than the view is centred, a wider one clamps the view's edge to
// its edge, and the target never leaves the reach of the centre.
vec3 VirtualCamera::confineShift(vec3 eye, vec3 aim) const {
    if (!confine) return vec3(0);
    vec3 toAim = aim - eye;
    float dist = glm::length(toAim);
    vec3 ground{toAim.x, 0, toAim.z};
    float groundLen = glm::length(ground);
    if (dist < 1e-4f || groundLen < 1e-4f) return vec3(0);
    vec3 up = ground / groundLen;  // up the screen, on the floor
    vec3 right{-up.z, 0, up.x};    // across the screen
    float sinElevation = std::fabs(toAim.y) / dist;
    float halfV = dist * std::tan(0.5f * fieldOfView * kDeg2Rad);
    float halves[2] = {halfV * confineAspect, halfV / std::max(0.3f, sinElevation)};
    vec3 axes[2] = {right, up};
    vec3 shift{0};
    for (int i = 0; i < 2; ++i) {
        float lo = 1e30f, hi = -1e30f;
        for (float x : {confineMin.x, confineMax.x})
            for (float z : {confineMin.z, confineMax.z}) {
                float p = x * axes[i].x + z * axes[i].z;
                lo = std::min(lo, p);
                hi = std::max(hi, p);
            }
        float here = glm::dot(aim, axes[i]);
        bool fits = hi - lo <= 2.f * halves[i];
        float want = fits ? 0.5f * (lo + hi) : std::clamp(here, lo + halves[i], hi - halves[i]);
        // A target inside an area that fits is in view wherever the area is
        // centred: holding the view within reach of him there would show the
        // void on his side and cut the area off on the other.
        float reach = fits && here >= lo && here <= hi ? 1e30f : confineReach * halves[i];
        shift += axes[i] * std::clamp(want - here, -reach, reach);
    }
    return shift;
}

// Seen from centre + k * offset towards the centre, a point at v from the
// centre has depth dot(v, f) + k |offset| and stays across the fixed camera
// axes; each corner's bound on k follows directly.
float VirtualCamera::fitFactor(vec3 offset, float fov) const {
    float len = glm::length(offset);
    if (!confine || len < 1e-4f) return 1.f;
    vec3 f = -offset / len;
    vec3 ground{f.x, 0, f.z};
    if (glm::length(ground) < 1e-4f) ground = vec3(0, 0, 1);
    vec3 right = glm::normalize(glm::cross(f, kWorldUp));
    if (glm::length(glm::cross(f, kWorldUp)) < 1e-4f) right = glm::normalize(glm::cross(ground, kWorldUp));
    vec3 up = glm::cross(right, f);
    // A little inside the edges: the damped rig lags a moving target.
    float tanV = 0.97f * std::tan(0.5f * fov * kDeg2Rad);
    vec3 centre = 0.5f * (confineMin + confineMax);
    centre.y = 0;
    float k = 1.f;
    for (float x : {confineMin.x, confineMax.x})
        for (float z : {confineMin.z, confineMax.z}) {
            vec3 v = vec3(x, 0, z) - centre;
            float depth = glm::dot(v, f);
            k = std::max(k, (std::fabs(glm::dot(v, right)) / (tanV * confineAspect) - depth) / len);
            k = std::max(k, (std::fabs(glm::dot(v, up)) / tanV - depth) / len);
        }
    return k;
}

void VirtualCamera::updatePose(float dt) {
    Transform& self = transform();
    // Follow: target position plus the offset, damped per world axis.
    vec3 desired = self.position();
    if (Transform* f = follow.get()) {
        vec3 off = followOffset;
        if (binding == Binding::TargetYaw) {
            vec3 fwd = f->forward();
            float yaw = std::atan2(fwd.x, fwd.z) * kRad2Deg;
            off = rotate(angleAxis(yaw, kWorldUp), off);
        }
        // Never further back than the view of the moment needs: the wide
        // start view stays near the design's, a zoom-in still closes in.
        off *= std::min(fitScale, fitFactor(off, fieldOfView));
        desired = f->position() + off;
    }
    Transform* aimAt = lookAt.get() ? lookAt.get() : follow.get();
    vec3 shift = aimAt ? confineShift(desired, aimAt->position()) : vec3(0);
    desired += shift;
    if (!m_hasPose) {
        m_position = desired;
    } else {
        for (int i = 0; i < 3; ++i) m_position[i] = damp(m_position[i], desired[i], damping[i], dt);
    }
    // Aim: straight at the look-at target, else the rig object's own rotation.
    if (Transform* l = lookAt.get()) {
        vec3 d = l->position() + shift - m_position;
        m_rotation = glm::length(d) > 1e-5f ? lookRotation(d) : self.rotation();
    } else {
        m_rotation = self.rotation();
    }
    m_hasPose = true;
    self.setPosition(m_position);
    self.setRotation(m_rotation);

    // Noise: smooth Perlin wobble in the camera's own frame.
    m_noiseTime += double(dt) * noiseFrequency * noiseFrequencyGain;
    if (noiseAmplitudeGain == 0.f) {
        m_noisePos = vec3(0);
        m_noiseRot = quat(1, 0, 0, 0);
        return;
    }
    float t = float(std::fmod(m_noiseTime, 4096.0));
    auto n = [&](float channel) { return stb_perlin_noise3(t, channel * 7.31f, channel * 3.17f + 0.5f, 0, 0, 0); };
    vec3 p{n(1) * noisePositionAmplitude.x, n(2) * noisePositionAmplitude.y, n(3) * noisePositionAmplitude.z};
    vec3 r{n(4) * noiseRotationAmplitude.x, n(5) * noiseRotationAmplitude.y, n(6) * noiseRotationAmplitude.z};
    m_noisePos = rotate(m_rotation, p * noiseAmplitudeGain);
    m_noiseRot = fromEuler(r * noiseAmplitudeGain);
}

void VirtualCamera::registerType(Registry& r) {
    TypeBuilder<VirtualCamera>(r, "VirtualCamera")
        .field("fieldOfView", &VirtualCamera::fieldOfView)
        .field("priority", &VirtualCamera::priority)
        .field("lookAt", &VirtualCamera::lookAt)
        .field("follow", &VirtualCamera::follow)
        .field("followOffset", &VirtualCamera::followOffset)
        .enumField("binding", &VirtualCamera::binding, {"world", "targetYaw"})
        .field("damping", &VirtualCamera::damping)
        .field("noiseAmplitudeGain", &VirtualCamera::noiseAmplitudeGain)
        .field("noiseFrequencyGain", &VirtualCamera::noiseFrequencyGain)
        .field("noisePositionAmplitude", &VirtualCamera::noisePositionAmplitude)
        .field("noiseRotationAmplitude", &VirtualCamera::noiseRotationAmplitude)
        .field("noiseFrequency", &VirtualCamera::noiseFrequency)
        .field("confine", &VirtualCamera::confine)
        .field("confineMin", &VirtualCamera::confineMin)
        .field("confineMax", &VirtualCamera::confineMax)
        .field("confineAspect", &VirtualCamera::confineAspect)
        .field("confineReach", &VirtualCamera::confineReach)
        .field("fitScale", &VirtualCamera::fitScale);
}

}  // namespace rb
