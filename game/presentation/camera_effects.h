#pragma once
// The level's camera moments on the virtual camera: start zoom, finish and
// death close-ups, the furniture-smash zoom, the zoom back out, and a short
// noise shake when an enemy is hit.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class VirtualCamera;

class CameraEffects : public Component {
public:
    float amplitude = 0.f;
    float timer = 0.f;
    static Ref<CameraEffects> _instance;

private:
    Ref<VirtualCamera> noise;  // the camera whose noise channel the shake drives
    float shaketimer = 0.f;
    Ref<VirtualCamera> vcam;

public:
    float tweeetime = 0.f;

    void awake() override;
    void start() override;
    void update() override;

    void shake();
    void slowmow();
    void gamestartzoom();
    void gamefinishzoom();
    void playerdie_zoom();
    void ZOOM();
    void Zoomout();

    static void registerType(Registry& r);

private:
    void closeUp(Transform* target);
    void fovTween(float from, float to, float duration, bool outExpo);
};

}  // namespace rb
