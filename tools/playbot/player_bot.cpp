/*
 * Steers the player from what would show on a phone's screen, with a person's delay and unsteady
 * hand. Each frame the stick advances a simulated thumb; several times a second it also looks,
 * projecting the scene's objects through the camera and merging the visible ones into a short
 * memory. A decision is made from that memory at once but waits in a queue for its reaction time
 * before it becomes the thumb's new target. Decisions and tremor draw from two seeded generators,
 * so adding, dropping or reordering a draw changes the rest of a run for the same seed.
 */
#include "tools/playbot/player_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/camera/camera.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/presentation/wall_cutaway.h"
#include "game/weapons/weapon_table.h"
#include "game/world/bat_pickup.h"
#include "game/world/gun_pickup.h"
#include "game/world/level_key.h"
#include "tools/playbot/bot.h"
#include "tools/playbot/stuck_watch.h"

namespace rb::playbot {

namespace {

// Height is ignored, so a thing on a raised spot is as near as its place on the floor.
float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

vec3 flat(vec3 v) { return vec3(v.x, 0.f, v.z); }

// Turns about the vertical axis and drops any height: (1, 0, 0) turned by 90 degrees gives (0, 0,
// 1).
vec3 turned(vec3 d, float degrees) {
    const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    return vec3(d.x * c - d.z * s, 0.f, d.x * s + d.z * c);
}

// Heights above an object's origin the bot looks at: a character's middle,
// a pickup's body.
constexpr float kCharacterMiddle = 1.0f;
constexpr float kPickupMiddle = 0.5f;

}  // namespace

// Beginner ---------------------------------------------------------------------------

bool Beginner::parse(const std::string& text, Beginner& out, std::string& error) {
    // Empty text is accepted and changes nothing. Traits that are not named keep what `out` held,
    // and when a later item fails the ones before it have already been stored.
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t eq = item.find('=');
        // An item without '=' becomes a key with an empty value, which each known key refuses:
        // "hz" gives "bad value '' for hz".
        const std::string key = item.substr(0, eq), value = eq == std::string::npos ? "" : item.substr(eq + 1);
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // The number must use up the whole value and be finite, so "2.5x", "inf" and "nan" are
        // refused.
        const bool isNumber = !value.empty() && end && !*end && std::isfinite(number);
        // Takes exactly "0" or "1"; a word such as "true" counts as a bad value.
        auto flag = [&](bool& into) {
            if (value != "0" && value != "1") return false;
            into = value == "1";
            return true;
        };
        bool ok = true;
        // The assignment sits behind the range test and the comma makes it yield true, so a
        // refused number never reaches `out`. Noise and flee may be zero, while hz and damping
        // must be above it.
        if (key == "noise") ok = isNumber && number >= 0 && (out.aimNoiseDegrees = float(number), true);
        else if (key == "hz") ok = isNumber && number > 0 && (out.thumbHz = float(number), true);
        else if (key == "damping") ok = isNumber && number > 0 && (out.thumbDamping = float(number), true);
        else if (key == "flee") ok = isNumber && number >= 0 && (out.fleeRadius = float(number), true);
        else if (key == "straight") ok = flag(out.straightInView);
        else if (key == "stand") ok = flag(out.standsToShoot);
        else if (key == "furniture") {
            if (value == "weapon") out.furniture = Furniture::Weapon;
            else if (value == "last") out.furniture = Furniture::LastResort;
            else if (value == "never") out.furniture = Furniture::Never;
            else ok = false;
        } else {
            error = "unknown trait '" + key + "'";
            return false;
        }
        if (!ok) {
            error = "bad value '" + value + "' for " + key;
            return false;
        }
    }
    return true;
}

std::string Beginner::describe() const {
    // Writes the keys and words that parse() reads, so a new trait belongs in both. The defaults
    // give "noise=10,hz=2.5,damping=0.5,flee=10,furniture=never,straight=1,stand=1".
    std::ostringstream o;
    o << "noise=" << aimNoiseDegrees << ",hz=" << thumbHz << ",damping=" << thumbDamping << ",flee=" << fleeRadius
      << ",furniture="
      << (furniture == Furniture::Weapon ? "weapon" : furniture == Furniture::LastResort ? "last" : "never")
      << ",straight=" << int(straightInView) << ",stand=" << int(standsToShoot);
    return o.str();
}

// ScreenView -------------------------------------------------------------------------

ScreenView ScreenView::of(Engine& engine) {
    ScreenView v;
    Camera* cam = Camera::main();
    Scene* scene = engine.activeScene();
    // Without a camera or a scene the view stays not ready, and sees() then answers false for any
    // point.
    if (!cam || !scene) return v;
    v.m_ready = true;
    // The aspect is the upright phone's, 1080 / 1920 = 0.5625, and does not depend on a window's
    // size.
    v.m_viewProj = cam->projection(kWidth / kHeight) * cam->view();
    v.m_eye = cam->transform().position();
    // A plain pointer into the scene, so a view is good for one look and is built anew for the
    // next.
    v.m_walls = scene->findObjectOfType<WallCutaway>();
    return v;
}

bool ScreenView::toCanvas(vec3 p, vec2& out) const {
    const vec4 clip = m_viewProj * vec4(p, 1.f);
    // Dividing by a w near zero would blow up, and by a negative one would mirror a point behind
    // the camera onto the screen. `out` is left untouched here.
    if (clip.w <= 1e-4f) return false;
    const vec2 ndc = vec2(clip) / clip.w;
    // Maps -1..1 to the canvas and turns y over, since the canvas counts down from the top: the
    // centre (0, 0) becomes (540, 960).
    out = vec2((ndc.x + 1.f) * 0.5f * kWidth, (1.f - ndc.y) * 0.5f * kHeight);
    return true;
}

bool ScreenView::covered(vec2 c) {
    if (c.y < kHudBand) return true;
    const vec2 thumb(kThumbX, kThumbY);
    if (glm::length(c - thumb) < kThumbRadius) return true;
    // The hand covers corners that the disc misses. At (700, 1900) the thumb's centre is about 322
    // away, outside its 300, but 160 to the side is within the hand's 200.
    return c.y > kThumbY && std::fabs(c.x - kThumbX) < kHandHalfWidth;
}

bool ScreenView::sees(vec3 p) const {
    vec2 c;
    if (!m_ready || !toCanvas(p, c)) return false;
    if (c.x < 0.f || c.x > kWidth || c.y < 0.f || c.y > kHeight || covered(c)) return false;
    // In a scene without a WallCutaway no wall blocks the view.
    return !m_walls || !m_walls->hides(m_eye, p);
}

std::map<const void*, Sighting> lookAt(Engine& engine, const ScreenView& view, double now) {
    std::map<const void*, Sighting> out;
    MatchController* gm = MatchController::instance.get();
    PlayerController* player = PlayerController::instance.get();
    Scene* scene = engine.activeScene();
    if (!gm || !player || !scene || !view.ready()) return out;
    auto note = [&](const void* key, Sighting::What what, vec3 at, bool armed, float middle) {
        // Visibility is tested at the raised point, but the position stored is the object's
        // origin, which is what the steering works with.
        if (view.sees(at + vec3(0.f, middle, 0.f))) out[key] = Sighting{what, at, armed, now};
    };
    for (const Ref<Character>& e : gm->enemies)
        if (Character* c = e.get())
            note(c, Sighting::What::Enemy, c->transform().position(), c->armed(), kCharacterMiddle);
    for (GunPickup* g : scene->findObjectsOfType<GunPickup>())
        note(g, Sighting::What::Weapon, g->transform().position(), false, kPickupMiddle);
    for (BatPickup* b : scene->findObjectsOfType<BatPickup>())
        if (b->meshRenderer && b->meshRenderer->enabled())
            note(b, Sighting::What::Weapon, b->transform().position(), false, kPickupMiddle);
    // Furniture must be active in the scene and its renderer enabled to be noted, much as a bat
    // needs an enabled renderer.
    for (const Ref<SceneObject>& f : gm->furnitureWeapons)
        if (SceneObject* o = f.get(); o && o->activeInHierarchy() && o->require<MeshRenderer>().enabled())
            note(o, Sighting::What::Furniture, o->transform().position(), false, kPickupMiddle);
    // Once the player has the key, any others are no longer noted.
    if (!player->hasKey)
        for (LevelKey* k : scene->findObjectsOfType<LevelKey>())
            note(k, Sighting::What::Key, k->transform().position(), false, 0.f);
    return out;
}

// Thumb ------------------------------------------------------------------------------

void Thumb::aim(vec2 target, bool release) {
    if (release) {
        m_released = true;
        return;
    }
    // Without this reset a new touch would carry on from where the last one was let go, if no
    // step() came in between.
    if (m_released) m_pos = m_vel = vec2(0.f);  // a new touch starts where the finger lands
    m_released = false;
    m_target = target;
}

vec2 Thumb::step(float dt) {
    if (m_released) {
        m_pos = m_vel = m_tremor = vec2(0.f);
        return m_pos;
    }
    // The spring's rate in radians per second: 2.5 Hz gives about 15.7.
    const float w = 2.f * float(M_PI) * m_hz;
    // Velocity is updated first and the position then uses the new velocity, which keeps the
    // spring steady at frame-sized steps. From rest towards a target 1 away, at 2.5 Hz and 1/60 s,
    // the first step gives a velocity of about 4.11 and a position of about 0.069.
    m_vel += (w * w * (m_target - m_pos) - 2.f * m_damping * w * m_vel) * dt;
    m_pos += m_vel * dt;
    // The stick stops at its rim; what pushed past it is lost.
    if (float r = glm::length(m_pos); r > 1.f) {
        const vec2 n = m_pos / r;
        m_pos = n;
        // Takes away only the outward part of the velocity, so the thumb can slide along the rim
        // and move back in without first using up speed it gained against the edge.
        m_vel -= n * std::max(0.f, glm::dot(m_vel, n));
    }
    std::normal_distribution<float> shake(0.f, kTremor * 0.3f);
    // Drawn one at a time: the order of a call's arguments is the compiler's
    // choice, and the same seed must shake the same way in every build.
    const float shakeY = shake(m_rng);
    const float shakeX = shake(m_rng);
    // Each frame keeps 95% of the old tremor and adds a draw with deviation 0.009, so it drifts
    // instead of jittering. It settles at 0.009 / sqrt(1 - 0.95 * 0.95), about 0.029 per axis,
    // which is close to kTremor.
    m_tremor = m_tremor * 0.95f + vec2(shakeX, shakeY);
    vec2 out = m_pos + m_tremor;
    // The tremor can carry a thumb at the rim past it, so the sum is limited again. m_pos itself
    // stays free of tremor.
    if (float r = glm::length(out); r > 1.f) out /= r;
    return out;
}

// PlayerLikeStick --------------------------------------------------------------------

PlayerLikeStick::PlayerLikeStick(uint64_t seed, Beginner traits)
    : m_traits(traits),
      m_rng(seed),
      m_thumb(seed * 0x9E3779B97F4A7C15ull + 1, traits.thumbHz, traits.thumbDamping) {}

vec2 PlayerLikeStick::at(Engine& engine, float dt) {
    const double now = engine.time().unscaledTime;
    if (now >= m_nextLook) {
        look(engine, now);
        // Looks fall on frames, so at 60 frames a second a period of 1/7 s means one every ninth
        // frame.
        m_nextLook = now + kLookPeriod;
    }
    // The freshest decision whose reaction time has passed reaches the thumb.
    const Decision* due = nullptr;
    // A copy, because pop_front() destroys the queued entry. Taking from the front is enough
    // because the queue is in time order: reaction times differ by at most 0.1 s, less than the
    // 1/7 s between looks. Changing those constants could break that order.
    Decision last;
    while (!m_pending.empty() && m_pending.front().at <= now) {
        last = m_pending.front();
        due = &last;
        m_pending.pop_front();
    }
    // With nothing due the thumb goes on towards its earlier target, and it still takes its step
    // below.
    if (due) m_thumb.aim(due->stick, due->release);
    return m_thumb.step(dt);
}

void PlayerLikeStick::look(Engine& engine, double now) {
    const ScreenView view = ScreenView::of(engine);
    const std::map<const void*, Sighting> seen = lookAt(engine, view, now);
    // What is in view but not seen is gone (taken, dead); what is out of
    // view is remembered for a while where it was last seen.
    for (auto it = m_memory.begin(); it != m_memory.end();) {
        // Tests the remembered place, not where the object is now. If that spot is in plain view
        // and the object was not seen in this look, the memory of it is dropped at once instead of
        // after kMemory seconds.
        const bool shouldShow = view.sees(it->second.pos + vec3(0.f, kPickupMiddle, 0.f));
        if (!seen.count(it->first) && (shouldShow || now - it->second.seenAt > kMemory)) it = m_memory.erase(it);
        else ++it;
    }
    // Must come after the clearing and before decide(), which reads only the memory. A fresh
    // sighting replaces the old position and time.
    for (const auto& [key, s] : seen) m_memory[key] = s;
    std::uniform_real_distribution<double> reaction(kReactionMin, kReactionMax);
    // Runs before the reaction time is drawn, and both use m_rng, so swapping them would change
    // the run.
    Decision d = decide(engine, now);
    const double r = reaction(m_rng);
    m_reactions.push_back(r);
    // A look at 1.00 s with a reaction of 0.25 s moves the thumb's target at 1.25 s, by what was
    // known at 1.00 s.
    d.at = now + r;
    m_pending.push_back(d);
}

// `d` must have a length, since it is normalised here.
vec2 PlayerLikeStick::push(vec3 d) {
    std::normal_distribution<float> off(0.f, m_traits.aimNoiseDegrees);
    std::uniform_real_distribution<float> deflection(0.8f, 1.f);
    const vec3 aimed = turned(glm::normalize(d), off(m_rng));
    // The controller walks along world (-stick.y, 0, stick.x).
    return vec2(aimed.z, -aimed.x) * deflection(m_rng);
}

vec3 PlayerLikeStick::wanderDirection(Engine& engine, vec3 at, double now) {
    PlayerController& p = *PlayerController::instance;
    // Holds the heading until its time is up or the way ahead closes. The dereference above relies
    // on decide() having found a player first.
    if (now < m_wanderUntil && openRoomAlong(p, m_wander, 1.f)) return m_wander;
    // Somewhere open, leaning towards the middle of the room.
    vec3 centre = at;
    // Without a mesh the centre stays at the player's own place, so the heading is drawn from the
    // full circle.
    if (engine.services().nav) {
        vec3 lo(1e9f), hi(-1e9f);
        for (const auto& poly : engine.services().nav->debugPolygons())
            for (const vec3& v : poly) lo = glm::min(lo, v), hi = glm::max(hi, v);
        if (lo.x <= hi.x) centre = (lo + hi) * 0.5f;
    }
    std::uniform_real_distribution<float> spread(-100.f, 100.f), anyway(0.f, 360.f);
    std::uniform_real_distribution<double> hold(1.5, 3.0);
    const vec3 toCentre = flat(centre - at);
    vec3 best = m_wander;
    // Beyond 2 units from the centre a try lies within 100 degrees either side of it; nearer than
    // that, any direction will do. It asks for 1.5 of open room where keeping a heading asks for
    // 1, so a new one is not dropped straight away. If all eight tries are blocked the last is
    // used.
    for (int tries = 0; tries < 8; ++tries) {
        vec3 d = glm::length(toCentre) > 2.f ? turned(glm::normalize(toCentre), spread(m_rng))
                                             : turned(vec3(1, 0, 0), anyway(m_rng));
        best = d;
        if (openRoomAlong(p, d, 1.5f)) break;
    }
    m_wander = best;
    m_wanderUntil = now + hold(m_rng);
    return m_wander;
}

PlayerLikeStick::Decision PlayerLikeStick::decide(Engine& engine, double now) {
    // The default decision releases the stick, so returning it means standing still.
    Decision hold;  // released
    PlayerController* p = PlayerController::instance.get();
    if (!p) return hold;
    if (!m_started) {
        // A new player first reads the screen, then drags the stick.
        if (m_startAt == 0) m_startAt = now + std::uniform_real_distribution<double>(0.6, 1.5)(m_rng);
        if (now < m_startAt) return hold;
        m_started = true;
    }
    const vec3 at = p->transform().position();
    // Searches the whole memory, including things now out of view. The pointer returned leads into
    // m_memory, so it holds only until the next look changes that.
    auto nearest = [&](auto accept) -> const Sighting* {
        const Sighting* best = nullptr;
        for (const auto& [key, s] : m_memory)
            if (accept(s) && (!best || flatDistance(s.pos, at) < flatDistance(best->pos, at))) best = &s;
        return best;
    };
    auto go = [&](vec3 goal) {
        Decision d;
        vec3 heading = flat(goal - at);
        // Straight at it when the way is plainly open, around the walls otherwise.
        const bool open = m_traits.straightInView &&
                          (glm::length(heading) < 0.6f || openRoomAlong(*p, heading, glm::length(heading) - 0.5f));
        // The straight line is tested to 0.5 short of the goal, so for one 4 away the first 3.5
        // must be open. When the mesh offers no path either, the bot still pushes straight at the
        // goal.
        if (!open && !headingAlongMesh(engine, at, goal, heading)) heading = flat(goal - at);
        // On top of the goal there is no direction to normalise, so the stick is released.
        if (glm::length(heading) < 1e-4f) return d;
        d.stick = push(heading);
        d.release = false;
        return d;
    };
    auto along = [&](vec3 heading) {
        Decision d;
        d.stick = push(heading);
        d.release = false;
        return d;
    };
    using What = Sighting::What;
    // Comes before threats and weapons, so even an armed enemy close by does not turn the player
    // from a key.
    if (!p->hasKey)
        if (const Sighting* key = nearest([](const Sighting& s) { return s.what == What::Key; })) return go(key->pos);
    if (!p->hasWeapon) {
        // Distance is taken to the remembered position, so an enemy just out of view can still be
        // fled from.
        const Sighting* threat = nearest([&](const Sighting& s) {
            return s.what == What::Enemy && s.armed && flatDistance(s.pos, at) < m_traits.fleeRadius;
        });
        using F = Beginner::Furniture;
        const Sighting* weapon = nearest([&](const Sighting& s) {
            return s.what == What::Weapon || (s.what == What::Furniture && m_traits.furniture == F::Weapon);
        });
        // Asked only when the memory holds no gun or bat; with Never, furniture is seen but not
        // chosen.
        if (!weapon && m_traits.furniture == F::LastResort)
            weapon = nearest([](const Sighting& s) { return s.what == What::Furniture; });
        if (threat) {
            const vec3 toThreat = flat(threat->pos - at);
            // A weapon nearer than the enemy and not past him is worth the dash.
            if (weapon && flatDistance(weapon->pos, at) < glm::length(toThreat)) {
                const vec3 toWeapon = flat(weapon->pos - at);
                const float cosAngle =
                    glm::dot(toWeapon, toThreat) / std::max(1e-4f, glm::length(toWeapon) * glm::length(toThreat));
                // A cosine below 0.5 means the weapon lies more than 60 degrees off the enemy's
                // direction. A weapon at right angles gives 0 and is taken; one 30 degrees off
                // gives 0.87 and is left.
                if (cosAngle < 0.5f) return go(weapon->pos);
            }
            // With the enemy on the same spot there is no direction away from him, so +x stands
            // in.
            const vec3 away = glm::length(toThreat) > 1e-3f ? -glm::normalize(toThreat) : vec3(1, 0, 0);
            vec3 best = away;
            float bestScore = -2.f;
            // Sixteen steps of 22.5 degrees cover the full circle, starting straight away from the
            // enemy. The open heading with the highest cosine wins, so if only headings 45 degrees
            // or more off are open, one of those at 45 is taken with a score of 0.71. If none is
            // open, `best` stays straight away.
            for (int i = 0; i < 16; ++i) {
                const vec3 d = turned(away, float(i) * 22.5f);
                const float score = glm::dot(d, away);
                if (score > bestScore && openRoomAlong(*p, d, 1.5f)) best = d, bestScore = score;
            }
            return along(best);
        }
        if (weapon) return go(weapon->pos);
        return along(wanderDirection(engine, at, now));
    }
    const Sighting* enemy = nearest([](const Sighting& s) { return s.what == What::Enemy; });
    if (!enemy) return along(wanderDirection(engine, at, now));
    // A gun fires on its own while the ring has a target: stand and let it.
    if (weapons::record(p->held()).fire.fires && p->canShoot &&
        (m_traits.standsToShoot || flatDistance(enemy->pos, at) < 2.5f))
        return hold;
    return go(enemy->pos);
}

}  // namespace rb::playbot
