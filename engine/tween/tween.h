#pragma once
// Tweens: a value goes from one state to another over a time along an easing
// curve, with update and completion callbacks. A tween bound to an object
// ends silently with that object; unbound tweens end with the scene.
// Tweens run in scaled game time unless set to real time. Legs keep exact
// time: what the frame that ends a leg runs past its end counts towards the
// next leg, whether repeated or a new tween started from onComplete.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math_fwd.h"
#include "engine/core/ref.h"

namespace rb {

class SceneObject;

enum class Ease {
    Linear,
    Spring,  // overshoots, settles on the end value
    Punch,   // goes out towards the end value and springs back to the start
    Shake,   // shakes around the start and comes back to it
    OutBack,
    InBack,
    InCirc,
    OutCirc,
    OutExpo,
    OutQuad,
};

// Curve value at normalised time t (0..1). All curves give 0 at t = 0; all but
// Punch and Shake give 1 at t = 1, those two give 0 again.
float evaluateEase(Ease ease, float t);

struct TweenData;

// Builder returned by the TweenSystem; valid until the next tick.
class Tween {
public:
    explicit Tween(TweenData* d) : m_d(d) {}
    Tween& setEase(Ease e);
    Tween& setDelay(float seconds);
    Tween& setRealTime(bool realTime = true);
    // Number of extra runs after the first; -1 repeats forever.
    Tween& setRepeat(int count);
    Tween& onComplete(std::function<void()> fn);
    uint64_t id() const;

private:
    TweenData* m_d;
};

class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();

    // A float from `from` to `to`; `onValue` gets the current value every update.
    Tween value(SceneObject* owner, float from, float to, float duration, std::function<void(float)> onValue);
    Tween color(SceneObject* owner, Color from, Color to, float duration, std::function<void(Color)> onValue);
    Tween vector(SceneObject* owner, vec3 from, vec3 to, float duration, std::function<void(vec3)> onValue);
    // Object tweens take their start value when they begin (after any delay).
    Tween move(SceneObject& obj, vec3 worldTo, float duration);
    Tween moveLocal(SceneObject& obj, vec3 localTo, float duration);
    Tween moveAxis(SceneObject& obj, int axis, float worldTo, float duration);  // 0 x, 1 y, 2 z
    Tween moveLocalAxis(SceneObject& obj, int axis, float localTo, float duration);
    Tween scale(SceneObject& obj, vec3 localTo, float duration);
    Tween scaleAxis(SceneObject& obj, int axis, float localTo, float duration);
    // Turns by `degrees` about `axis` (local axis when `local`, else world).
    Tween rotateAround(SceneObject& obj, vec3 axis, float degrees, float duration, bool local);
    // Catmull-Rom spline through `points`; the first and last points only shape
    // the ends, so the move runs from points[1] to points[n-2]. Needs 4 or more.
    Tween moveSpline(SceneObject& obj, std::vector<vec3> points, float duration, bool local = false);

    void cancelAll(const SceneObject& obj);
    void cancel(uint64_t id);
    void tick(float scaledDelta, float unscaledDelta);
    void clear();
    size_t activeCount() const;

private:
    Tween add(std::unique_ptr<TweenData> d);
    std::vector<std::unique_ptr<TweenData>> m_tweens;
    std::vector<std::unique_ptr<TweenData>> m_added;  // begin on the next tick
    uint64_t m_nextId = 1;
    double m_carry = 0;  // overshoot of the leg whose onComplete is running
    bool m_ticking = false;
};

}  // namespace rb
