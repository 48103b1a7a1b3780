#pragma once
// The level's camera moments on the virtual camera: start zoom, finish and
// death close-ups, the furniture-smash zoom, the zoom back out, and a short
// noise shake when an enemy is hit.
#include "engine/runtime/behaviour.h"
#include "game/shared/camera_cues.h"

namespace rb {

class Registry;
class VirtualCamera;

class CameraEffects : public CameraCues {
public:
    float shakeAmplitude = 0.f;
    float shakeDuration = 0.f;
    static Ref<CameraEffects> instance;

private:
    Ref<VirtualCamera> m_noiseCamera;  // the camera whose noise channel the shake drives
    float m_shakeTimeLeft = 0.f;
    vec3 m_kick{0.f};
    float m_kickLeft = 0.f;
    Ref<VirtualCamera> m_camera;

public:
    float zoomDuration = 0.f;
    // The play view the start zoom ends on; the level's fit is measured on it.
    static constexpr vec3 kPlayOffset{11.f, 22.f, 0.1f};
    static constexpr float kPlayFieldOfView = 45.f;

    void awake() override;
    void start() override;
    void update() override;

    void shake() override;
    void slowMotion();
    void startZoom();
    void finishCloseUp();
    void deathCloseUp();
    void smashZoom() override;
    void zoomBackOut() override;
    void kick(vec3 push) override;
    // Real seconds a kick takes to die away (it runs through a hit-stop).
    static constexpr float kKickTime = 0.15f;

    static void registerType(Registry& r);

private:
    void closeUp(Transform* target);
    void fovTween(float from, float to, float duration, bool outExpo);
};

}  // namespace rb
