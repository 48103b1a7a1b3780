#pragma once
// What a fight feels like on top of the design's own slow motion and camera
// moves: the player's blows and every kill hold the game still for a few
// hundredths of a second and kick the camera; a kill pops a "+1" over the
// fallen enemy; a hit on the player flashes the screen red. It sits on the
// match controller's object; everything it does shows in the trace (feel,
// spawn and active records).
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"
#include "game/shared/feedback_cues.h"

namespace rb {

class Registry;
class CanvasGroup;

class HitFeedback : public FeedbackCues {
public:
    float meleeStop = 0.06f;    // real seconds a landed blow holds the game
    float killStop = 0.1f;      // ... and a kill
    float kickDistance = 0.3f;  // metres the camera is pushed
    TemplateRef killPop;        // spawned over a fallen enemy
    float popHeight = 2.3f;     // above its feet: over the head
    Ref<CanvasGroup> hurtFlash; // full-screen red, shown fading when the player is hit
    float flashTime = 0.35f;    // seconds of the fade (real time: it shows through a hit-stop)

    void awake() override;

    void meleeLanded(vec3 along) override;
    void enemyKilled(vec3 at) override;
    void playerHit() override;

    static void registerType(Registry& r);
};

// A short-lived text over the world (the kill pop): it rises `rise` metres
// over `duration` seconds while its text fades, then removes its object.
class FloatUp : public Component {
public:
    float rise = 1.f;
    float duration = 0.8f;

    void start() override;

    static void registerType(Registry& r);
};

}  // namespace rb
