#pragma once
// A camera rig: follows a target at an offset with per-axis damping, aims at
// a look-at target, and adds a Perlin-noise shake scaled by a gain. Each frame
// (after the late updates) the live rig, the active one with the highest
// priority, computes its pose and the main Camera takes it. An optional
// confining area keeps the view on the level: the aim slides (within reach of
// the target) so the visible floor stays inside the area where it can.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace rb {

class Registry;
class Camera;

class VirtualCamera : public Component {
public:
    enum class Binding { World, TargetYaw };

    float fieldOfView = 60.f;
    int priority = 10;
    Ref<Transform> lookAt;
    Ref<Transform> follow;
    vec3 followOffset{0, 30, 0};
    Binding binding = Binding::World;  // frame of followOffset: world axes, or turned with the target's yaw
    vec3 damping{1, 1, 1};             // seconds to close 99% of the gap, per world axis; 0 snaps
    // Noise: amplitudes of the profile, scaled by the gains.
    float noiseAmplitudeGain = 0.f;
    float noiseFrequencyGain = 1.f;
    vec3 noisePositionAmplitude{0.3f, 0.3f, 0.3f};  // units, camera axes
    vec3 noiseRotationAmplitude{1.5f, 1.5f, 1.f};   // degrees: pitch, yaw, roll
    float noiseFrequency = 2.f;                     // cycles per second
    // Confining area on the floor (world x and z of its corners; y unused).
    bool confine = false;
    vec3 confineMin{0};
    vec3 confineMax{0};
    float confineAspect = 0.5625f;  // width / height of the view the area is fitted to (a portrait phone)
    float confineReach = 0.8f;      // the target stays within this share of the half view from the centre
    // Distance factor on top of followOffset: a level whose area is larger
    // than the play view backs the rig off along its offset (1 keeps it); at
    // most what the current offset and field of view need.
    float fitScale = 1.f;
    // A momentary push of the view (world units), added to the pose like the
    // noise and set by whoever kicks the camera; not damped, not stored.
    vec3 kick{0};

    // How far the aim slides from `aim` for the view from `eye` to stay in
    // the confining area (zero without one).
    vec3 confineShift(vec3 eye, vec3 aim) const;
    // The factor (at least 1) an offset must be scaled by for the confining
    // area, seen from its centre plus the scaled offset with `fov`, to be all
    // in view.
    float fitFactor(vec3 offset, float fov) const;

    // Pose of the last update, noise included.
    vec3 cameraPosition() const { return m_position + m_noisePos + kick; }
    quat cameraRotation() const { return m_rotation * m_noiseRot; }
    // Pose without the noise.
    vec3 rigPosition() const { return m_position; }
    quat rigRotation() const { return m_rotation; }

    // The live rig of the running scene, or nullptr.
    static VirtualCamera* live();
    // One step of `dt` scaled seconds (run by the camera system).
    void updatePose(float dt);
    // Forget the damping history: the next update snaps to the target.
    void snap() { m_hasPose = false; }

    void onEnable() override;

    uint64_t activation() const { return m_activation; }

    static void registerType(Registry& r);

private:
    vec3 m_position{0};
    quat m_rotation{1, 0, 0, 0};
    vec3 m_noisePos{0};
    quat m_noiseRot{1, 0, 0, 0};
    bool m_hasPose = false;
    double m_noiseTime = 0;
    uint64_t m_activation = 0;
};

}  // namespace rb
