/*
 * Advances a list of timed animations, each a record holding its clock, curve and callbacks. The
 * starting methods build a record with an apply callback and pass it to add, which returns a
 * handle whose setters write straight into the stored record. On every tick a live record uses up
 * its delay, calls begin at the start of a leg, then apply with the eased progress, and onComplete
 * after the last leg. While the tick loop runs, new records wait in a second list and cancelled
 * ones are only marked, so callbacks can start and cancel tweens without disturbing the loop.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"

namespace rb {

namespace {
constexpr float kPi = 3.14159265358979f;
// A leg ends this close to its length: frame times are floats, and sixty of
// 1/60 may add up to a hair under one second.
constexpr double kLegSlack = 1e-5;
}  // namespace

// Curves, with t the normalised time 0..1:
//   Linear   t
//   OutQuad  1 - (1 - t)^2
//   InCirc   1 - sqrt(1 - t^2)
//   OutCirc  sqrt(1 - (t - 1)^2)
//   OutExpo  1 - 2^(-10 t), exactly 1 at t = 1
//   OutBack  1 + (s + 1)(t - 1)^3 + s (t - 1)^2, s = 1.70158 (overshoots ~10%)
//   InBack   (s + 1) t^3 - s t^2 (dips below 0 first)
//   Spring   (sin(pi t (0.2 + 2.5 t^3)) (1 - t)^2.2 + t) (1 + 1.2 (1 - t)):
//            overshoots, then settles on 1
//   Punch    sin(6 pi t) e^(-4 t) e^(1/3): reaches ~1 at t = 1/12, swings back
//            and forth with shrinking amplitude and ends at 0
//   Shake    sin(2 pi t) sqrt(1 - t): one swing out, one back, ends at 0
float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float s = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
        case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
        // At t = 1 the formula alone gives 1 - 2^-10, about 0.999, and the value would stop short
        // of its target.
        case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (s + 1.f) * u * u * u + s * u * u;
        }
        case Ease::InBack: return (s + 1.f) * t * t * t - s * t * t;
        case Ease::Spring:
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) *
                   (1.f + 1.2f * (1.f - t));
        case Ease::Punch:
            // The float sine of whole turns is not exactly 0, so both ends return exact zeros and
            // the value lands back on its start.
            if (t <= 0.f || t >= 1.f) return 0.f;
            return std::sin(6.f * kPi * t) * std::exp(-4.f * t) * std::exp(1.f / 3.f);
        case Ease::Shake:
            if (t <= 0.f || t >= 1.f) return 0.f;
            return std::sin(2.f * kPi * t) * std::sqrt(1.f - t);
    }
    return t;
}

// State of one tween, held by unique_ptr so that its address stays put while the lists grow and
// handles can point at it. A null owner means unbound.
struct TweenData {
    uint64_t id = 0;
    const SceneObject* owner = nullptr;
    LifeToken life;  // owner's, when bound
    // The delay counts down in place and is not restored, so it precedes the first leg only, not
    // the repeats.
    float duration = 0, delay = 0;
    // Time into the current leg, kept in double so long runs keep exact time.
    double elapsed = 0;
    // Time already run past the end of the leg before it (a loop built of
    // tweens started from onComplete): the new leg starts that far in.
    double headStart = 0;
    bool realTime = false, started = false, done = false;
    // Extra legs left: a positive count drops by one as each leg ends, a negative one is never
    // lowered.
    int repeat = 0;
    Ease ease = Ease::Linear;
    std::function<void()> begin;
    std::function<void(float)> apply;  // eased progress
    std::function<void()> complete;
};

Tween& Tween::setEase(Ease e) {
    m_d->ease = e;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    m_d->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::setRealTime(bool realTime) {
    m_d->realTime = realTime;
    return *this;
}
Tween& Tween::setRepeat(int count) {
    m_d->repeat = count;
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    m_d->complete = std::move(fn);
    return *this;
}
uint64_t Tween::id() const { return m_d->id; }

// Constructor and destructor are defined here because deleting the unique_ptr members needs the
// complete TweenData, which the header only declares.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// Ids count up from 1, so 0 never names a tween. m_carry is nonzero only around an onComplete
// call, so tweens started elsewhere get no head start.
Tween TweenSystem::add(std::unique_ptr<TweenData> d) {
    d->id = m_nextId++;
    d->headStart = m_carry;
    TweenData* raw = d.get();
    (m_ticking ? m_added : m_tweens).push_back(std::move(d));
    return Tween(raw);
}

// Takes the life token now, so tick can later tell whether the owner still exists without touching
// the object. A negative duration becomes 0.
static std::unique_ptr<TweenData> make(const SceneObject* owner, float duration) {
    auto d = std::make_unique<TweenData>();
    d->owner = owner;
    if (owner) d->life = owner->lifeToken();
    d->duration = std::max(0.f, duration);
    return d;
}

// Extrapolates when e leaves 0..1: from 0 to 10 with e = 1.1 gives 11, which is how overshooting
// curves pass the target.
template <class V>
static V lerpValue(V a, V b, float e) {
    return a + (b - a) * e;
}

// Both ends are fixed at the call, unlike in the object tweens. With an empty onValue the tween
// still runs as a plain timer.
Tween TweenSystem::value(SceneObject* owner, float from, float to, float duration, std::function<void(float)> onValue) {
    auto d = make(owner, duration);
    d->apply = [=](float e) {
        if (onValue) onValue(lerpValue(from, to, e));
    };
    return add(std::move(d));
}

Tween TweenSystem::color(SceneObject* owner, Color from, Color to, float duration, std::function<void(Color)> onValue) {
    auto d = make(owner, duration);
    d->apply = [=](float e) {
        if (onValue) onValue(lerpValue(from, to, e));
    };
    return add(std::move(d));
}

Tween TweenSystem::vector(SceneObject* owner, vec3 from, vec3 to, float duration, std::function<void(vec3)> onValue) {
    auto d = make(owner, duration);
    d->apply = [=](float e) {
        if (onValue) onValue(lerpValue(from, to, e));
    };
    return add(std::move(d));
}

// Object tweens: the start value is read when the tween begins.
template <class Get, class Set, class V>
static std::unique_ptr<TweenData> objectTween(SceneObject& obj, float duration, V to, Get get, Set set) {
    auto d = make(&obj, duration);
    // begin and apply are separate closures, so the start value sits behind a shared pointer that
    // both see. begin runs again for each repeat and reads it afresh.
    auto from = std::make_shared<V>();
    SceneObject* o = &obj;
    d->begin = [=] { *from = get(*o); };
    d->apply = [=](float e) { set(*o, lerpValue(*from, to, e)); };
    return d;
}

Tween TweenSystem::move(SceneObject& obj, vec3 to, float duration) {
    return add(objectTween(
        obj, duration, to, [](SceneObject& o) { return o.transform().position(); },
        [](SceneObject& o, vec3 v) { o.transform().setPosition(v); }));
}

Tween TweenSystem::moveLocal(SceneObject& obj, vec3 to, float duration) {
    return add(objectTween(
        obj, duration, to, [](SceneObject& o) { return o.transform().localPosition(); },
        [](SceneObject& o, vec3 v) { o.transform().setLocalPosition(v); }));
}

Tween TweenSystem::moveAxis(SceneObject& obj, int axis, float to, float duration) {
    return add(objectTween(
        obj, duration, to, [axis](SceneObject& o) { return o.transform().position()[axis]; },
        [axis](SceneObject& o, float v) {
            // Reads the whole position each time and replaces one component, so tweens on
            // different axes can run on one object together.
            vec3 p = o.transform().position();
            p[axis] = v;
            o.transform().setPosition(p);
        }));
}

Tween TweenSystem::moveLocalAxis(SceneObject& obj, int axis, float to, float duration) {
    return add(objectTween(
        obj, duration, to, [axis](SceneObject& o) { return o.transform().localPosition()[axis]; },
        [axis](SceneObject& o, float v) {
            vec3 p = o.transform().localPosition();
            p[axis] = v;
            o.transform().setLocalPosition(p);
        }));
}

Tween TweenSystem::scale(SceneObject& obj, vec3 to, float duration) {
    return add(objectTween(
        obj, duration, to, [](SceneObject& o) { return o.transform().localScale(); },
        [](SceneObject& o, vec3 v) { o.transform().setLocalScale(v); }));
}

Tween TweenSystem::scaleAxis(SceneObject& obj, int axis, float to, float duration) {
    return add(objectTween(
        obj, duration, to, [axis](SceneObject& o) { return o.transform().localScale()[axis]; },
        [axis](SceneObject& o, float v) {
            vec3 s = o.transform().localScale();
            s[axis] = v;
            o.transform().setLocalScale(s);
        }));
}

// Applies just the difference from the angle already turned, so rotation from other sources is
// kept. For 90 degrees with Linear, progress 0.5 turns 45 and progress 0.75 adds 22.5.
Tween TweenSystem::rotateAround(SceneObject& obj, vec3 axis, float degrees, float duration, bool local) {
    auto d = make(&obj, duration);
    auto turned = std::make_shared<float>(0.f);
    SceneObject* o = &obj;
    d->begin = [turned] { *turned = 0.f; };
    d->apply = [=](float e) {
        float target = degrees * e;
        float delta = target - *turned;
        *turned = target;
        if (local) o->transform().rotateLocal(axis, delta);
        else o->transform().rotateAround(o->transform().position(), axis, delta);
    };
    return add(std::move(d));
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 shape the slopes there, so neighbouring segments
// join smoothly.
static vec3 catmullRom(vec3 p0, vec3 p1, vec3 p2, vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

Tween TweenSystem::moveSpline(SceneObject& obj, std::vector<vec3> points, float duration, bool local) {
    auto d = make(&obj, duration);
    SceneObject* o = &obj;
    if (points.size() < 4) {
        // Too few points to shape a spline: a straight move to the last one.
        vec3 to = points.empty() ? obj.transform().position() : points.back();
        auto from = std::make_shared<vec3>();
        d->begin = [=] { *from = local ? o->transform().localPosition() : o->transform().position(); };
        d->apply = [=](float e) {
            vec3 v = lerpValue(*from, to, e);
            local ? o->transform().setLocalPosition(v) : o->transform().setPosition(v);
        };
        return add(std::move(d));
    }
    d->apply = [=](float e) {
        // Six points give 3 segments: e = 0.5 makes u = 1.5, halfway through segment 1. At e = 1,
        // u = 3 is held to segment 2 with lt = 1, or the reads would run past the last point.
        int segments = int(points.size()) - 3;
        float u = e * float(segments);
        int seg = std::min(int(u), segments - 1);
        float lt = u - float(seg);
        vec3 v = catmullRom(points[seg], points[seg + 1], points[seg + 2], points[seg + 3], lt);
        local ? o->transform().setLocalPosition(v) : o->transform().setPosition(v);
    };
    return add(std::move(d));
}

// Marks instead of erasing, since a callback may call this in mid-tick and erasing would shift the
// list being walked. Cancelled tweens do not run onComplete.
void TweenSystem::cancelAll(const SceneObject& obj) {
    for (auto& t : m_tweens)
        if (t->owner == &obj) t->done = true;
    for (auto& t : m_added)
        if (t->owner == &obj) t->done = true;
}

void TweenSystem::cancel(uint64_t id) {
    for (auto& t : m_tweens)
        if (t->id == id) t->done = true;
    for (auto& t : m_added)
        if (t->id == id) t->done = true;
}

// Logs a callback's exception so the other tweens still get their update. The tween itself carries
// on, so an update that keeps failing is logged every tick.
static void guardedCall(const TweenData& d, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const MissingReference& e) {
        EngineContext::current().logMissing("Tween", d.owner && d.life && d.life->alive ? d.owner->name() : "",
                                            e.field(), "tween callback", d.owner);
    } catch (const std::exception& e) {
        EngineContext::current().log(std::string("Exception in tween callback: ") + e.what());
    }
}

void TweenSystem::tick(float scaledDelta, float unscaledDelta) {
    m_ticking = true;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        TweenData& d = *m_tweens[i];
        if (d.done) continue;
        // Checked before any callback runs, because the closures of object tweens hold raw
        // pointers to the owner.
        if (d.owner && !(d.life && d.life->alive)) {
            d.done = true;
            continue;
        }
        double dt = d.realTime ? unscaledDelta : scaledDelta;
        dt += d.headStart;
        d.headStart = 0;
        if (d.delay > 0.f) {
            // A delay of 0.1 and a step of 0.25 leave -0.15, so the first leg starts 0.15 s in.
            d.delay -= dt;
            if (d.delay > 0.f) continue;
            dt = -double(d.delay);
            d.delay = 0.f;
        }
        if (!d.started) {
            d.started = true;
            if (d.begin) guardedCall(d, d.begin);
        }
        d.elapsed += dt;
        // A zero duration always ends here, so the division below never divides by 0.
        const bool legEnds = d.elapsed + kLegSlack >= d.duration;
        float t = legEnds ? 1.f : float(d.elapsed / d.duration);
        float e = evaluateEase(d.ease, t);
        guardedCall(d, [&] { d.apply(e); });
        // An apply callback may cancel its own tween; then neither a repeat nor onComplete
        // follows.
        if (legEnds && !d.done) {
            // What ran past the end belongs to the next leg, so legs do not
            // each lose the rest of a frame.
            const double over = std::max(0.0, d.elapsed - d.duration);
            // At most one leg ends per tick. A leg of 1 s that reaches 1.25 hands 0.25 to the next
            // tick, even if that exceeds another whole leg.
            if (d.repeat != 0) {
                if (d.repeat > 0) --d.repeat;
                d.elapsed = 0;
                d.headStart = over;
                d.started = false;
            } else {
                d.done = true;
                // Set just around the callback, so that add gives the overshoot to tweens started
                // inside it.
                m_carry = over;
                if (d.complete) guardedCall(d, d.complete);
                m_carry = 0;
            }
        }
    }
    m_ticking = false;
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(), [](auto& t) { return t->done; }), m_tweens.end());
    for (auto& t : m_added) m_tweens.push_back(std::move(t));
    m_added.clear();
}

// Destroys the tweens at once without onComplete. The id counter keeps going, so an old id never
// matches a later tween.
void TweenSystem::clear() {
    m_tweens.clear();
    m_added.clear();
}

// Leaves out tweens that are cancelled or finished but not yet erased; those waiting out a delay
// count.
size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (auto& t : m_tweens) n += !t->done;
    for (auto& t : m_added) n += !t->done;
    return n;
}

}  // namespace rb
