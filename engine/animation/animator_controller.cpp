/*
 * Turns controller JSON into a checked AnimatorController and answers the name lookups an Animator
 * makes while it plays. Loading runs in one direction: the JSON is read entry by entry into
 * vectors, those vectors are indexed by name, and then the names are checked against each other
 * and the event operations against the registered types. Each refusal is a LoadError that starts
 * with the file's path, so no half-checked controller is returned. The lookups hand out positions
 * in and pointers into the vectors, so the index has to be rebuilt after any change to them.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/scene/content.h"
#include "engine/scene/json_text.h"
#include "engine/scene/load_context.h"

namespace rb {

namespace {
// A name's position here is its Motion value: both functions below convert by index, so "run" at
// position 1 is Motion(1). Reordering the list without the enum would swap motions silently.
constexpr const char* kMotionNames[kMotionCount] = {"idle", "run", "aim", "carry", "swing", "stumble", "dance"};
}  // namespace

// The match is exact, case included. On false, `out` keeps what the caller put there.
bool motionFromName(std::string_view name, Motion& out) {
    for (int i = 0; i < kMotionCount; ++i)
        if (name == kMotionNames[i]) {
            out = Motion(i);
            return true;
        }
    return false;
}

// Indexes the table unchecked, so `m` must be below kMotionCount.
const char* motionName(Motion m) { return kMotionNames[size_t(m)]; }

// Looks up with find, so asking for a missing parameter never adds it.
float AnimMotion::param(std::string_view key, float fallback) const {
    auto it = params.find(std::string(key));
    return it == params.end() ? fallback : it->second;
}

// -1 stands for an unknown name; Animator::enter ignores a negative index, so the character stays
// in its current state.
int AnimatorController::stateIndex(std::string_view name) const {
    auto it = m_stateByName.find(std::string(name));
    return it == m_stateByName.end() ? -1 : it->second;
}

// Null for an unknown trigger, which is how Animator::setTrigger tells that it must refuse one.
// The pointer goes straight into `transitions` and holds only while that vector is left alone.
const AnimTransition* AnimatorController::transition(std::string_view trigger) const {
    auto it = m_transitionByTrigger.find(std::string(trigger));
    return it == m_transitionByTrigger.end() ? nullptr : &transitions[it->second];
}

// Rebuilds the lookups from scratch, so it may be run again. States come first because filing the
// events goes through stateIndex. A repeated name would end up at its last entry; fromJson refuses
// repeats beforehand. The event lists point into `events`, which must not grow afterwards.
void AnimatorController::index() {
    m_stateByName.clear();
    m_transitionByTrigger.clear();
    for (size_t i = 0; i < states.size(); ++i) m_stateByName[states[i].name] = int(i);
    for (size_t i = 0; i < transitions.size(); ++i) m_transitionByTrigger[transitions[i].trigger] = i;
    m_eventsByState.assign(states.size(), {});
    // An event on an unknown state is refused by fromJson after indexing; it
    // must not be filed anywhere first.
    for (auto& e : events)
        if (int si = stateIndex(e.state); si >= 0) m_eventsByState[size_t(si)].push_back(&e);
    // Animator::fireEvents walks a list in this order. The stable sort keeps events with equal
    // times in file order, so two at 0.2 s fire as written.
    for (auto& list : m_eventsByState)
        std::stable_sort(list.begin(), list.end(),
                         [](const AnimEvent* a, const AnimEvent* b) { return a->time < b->time; });
}

namespace {

// Typed access to the JSON that fails with the place of the mistake. The caller sets `where`
// before each entry, giving messages such as "<path>: states[2]: ...". `path` is only a reference
// and must outlive the reader.
struct Reader {
    const std::string& path;
    std::string where;

    [[noreturn]] void fail(const std::string& msg) const {
        throw LoadError(path + (where.empty() ? "" : ": " + where) + ": " + msg);
    }
    void onlyKeys(const Json& j, std::initializer_list<const char*> keys) const {
        for (auto& [k, v] : j.items()) {
            // Keys that begin with "//" serve as comments in the file and are passed over.
            if (k.rfind("//", 0) == 0) continue;
            bool ok = false;
            for (const char* key : keys) ok = ok || k == key;
            if (!ok) fail("unknown key '" + k + "'");
        }
    }
    // `required` concerns presence only: an empty string passes, and a value of the wrong type
    // fails even for an optional key.
    std::string str(const Json& j, const char* key, bool required, std::string fallback = {}) const {
        if (!j.contains(key)) {
            if (required) fail(std::string("missing \"") + key + "\"");
            return fallback;
        }
        if (!j[key].is_string()) fail(std::string("\"") + key + "\" must be a string");
        return j[key].get<std::string>();
    }
    float num(const Json& j, const char* key, float fallback) const {
        if (!j.contains(key)) return fallback;
        return number(j[key], std::string("\"") + key + "\"");
    }
    // Finite and within a float: 1e39 would turn into infinity.
    float number(const Json& v, const std::string& what) const {
        if (!v.is_number()) fail(what + " must be a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            fail(what + " is out of range: " + quoteValue(v));
        return float(d);
    }
    bool flag(const Json& j, const char* key, bool fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean()) fail(std::string("\"") + key + "\" must be true or false");
        return j[key].get<bool>();
    }
    const Json& array(const Json& j, const char* key) const {
        // Static, so the reference returned for a missing key stays valid and the caller's loop
        // simply runs zero times.
        static const Json empty = Json::array();
        if (!j.contains(key)) return empty;
        if (!j[key].is_array()) fail(std::string("\"") + key + "\" must be an array");
        return j[key];
    }
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const Json& j, const std::string& path) {
    Reader r{path, {}};
    if (!j.is_object()) r.fail("expected an object");
    r.onlyKeys(j, {"type", "defaultState", "states", "transitions", "events"});
    if (r.str(j, "type", true) != "AnimatorController") r.fail("expected \"type\": \"AnimatorController\"");
    auto c = std::make_shared<AnimatorController>();
    c->path = path;

    const Json& states = r.array(j, "states");
    // Also what makes states.front() usable as the default state further down.
    if (states.empty()) r.fail("a controller needs at least one state");
    // Names seen so far, looked up rather than compared with every earlier
    // one (a file may hold a million states). The views stay valid: the
    // states are reserved, so never moved while they are read.
    std::unordered_set<std::string_view> stateNames, triggers;
    c->states.reserve(states.size());
    for (size_t i = 0; i < states.size(); ++i) {
        r.where = "states[" + std::to_string(i) + "]";
        const Json& s = states[i];
        if (!s.is_object()) r.fail("expected an object");
        r.onlyKeys(s, {"name", "duration", "loop", "next", "hold", "speed", "motion", "params"});
        AnimState st;
        st.name = r.str(s, "name", true);
        st.duration = r.num(s, "duration", 1.f);
        st.loop = r.flag(s, "loop", true);
        st.next = r.str(s, "next", false);
        st.hold = r.num(s, "hold", 0.f);
        st.speed = r.num(s, "speed", 1.f);
        // A state without a motion stands idle; a word that is not a motion is
        // refused rather than shown as one (a game's state names are not motions).
        st.motion.name = r.str(s, "motion", false, "idle");
        if (Motion m = Motion::Idle; !motionFromName(st.motion.name, m)) {
            std::string known;
            for (int k = 0; k < kMotionCount; ++k) known += std::string(k ? ", " : "") + motionName(Motion(k));
            r.fail("state '" + st.name + "': \"motion\": '" + st.motion.name + "' is not a motion (" + known + ")");
        }
        if (s.contains("params")) {
            if (!s["params"].is_object()) r.fail("\"params\" must be an object of numbers");
            for (auto& [k, v] : s["params"].items()) {
                st.motion.params[k] = r.number(v, "motion parameter '" + k + "'");
            }
        }
        // Must be positive: normalizedTime divides by it, and a looping state takes it off once
        // per lap in Animator::tick.
        if (st.duration <= 0.f) r.fail("\"duration\" must be above 0");
        if (st.hold < 0.f) r.fail("\"hold\" must not be negative");
        // 0 is allowed and makes the state's time stand still.
        if (st.speed < 0.f) r.fail("\"speed\" must not be negative");
        if (stateNames.count(st.name)) r.fail("state '" + quoteText(st.name) + "' is defined twice");
        c->states.push_back(std::move(st));
        // Inserted only after the move, so the view refers to the name inside the vector; `st`
        // itself is gone at the end of this pass.
        stateNames.insert(c->states.back().name);
    }
    const Json& trans = r.array(j, "transitions");
    // Reserved for the same reason as the states: `triggers` holds views into these entries.
    c->transitions.reserve(trans.size());
    for (size_t i = 0; i < trans.size(); ++i) {
        r.where = "transitions[" + std::to_string(i) + "]";
        const Json& t = trans[i];
        if (!t.is_object()) r.fail("expected an object");
        r.onlyKeys(t, {"trigger", "state", "blend"});
        AnimTransition tr;
        tr.trigger = r.str(t, "trigger", true);
        tr.state = r.str(t, "state", true);
        tr.blend = r.num(t, "blend", 0.f);
        if (tr.blend < 0.f) r.fail("\"blend\" must not be negative");
        if (triggers.count(tr.trigger)) r.fail("trigger '" + quoteText(tr.trigger) + "' is defined twice");
        c->transitions.push_back(std::move(tr));
        triggers.insert(c->transitions.back().trigger);
    }
    const Json& events = r.array(j, "events");
    for (size_t i = 0; i < events.size(); ++i) {
        r.where = "events[" + std::to_string(i) + "]";
        const Json& e = events[i];
        if (!e.is_object()) r.fail("expected an object");
        r.onlyKeys(e, {"state", "time", "operation"});
        AnimEvent ev;
        ev.state = r.str(e, "state", true);
        ev.time = r.num(e, "time", 0.f);
        ev.operation = r.str(e, "operation", true);
        if (ev.operation.empty()) r.fail("\"operation\" must not be empty");
        c->events.push_back(std::move(ev));
    }
    // The remaining checks span several entries, so their messages name the entry themselves.
    r.where.clear();
    c->defaultState = r.str(j, "defaultState", false, c->states.front().name);

    // Every name must lead somewhere: a typo here would otherwise only show
    // as a character frozen in one pose.
    c->index();
    // Answers from the map that index() has just filled, so these checks cannot move ahead of that
    // call.
    auto known = [&](const std::string& s) { return c->stateIndex(s) >= 0; };
    if (!known(c->defaultState)) r.fail("defaultState '" + c->defaultState + "' is not a state");
    for (auto& s : c->states)
        if (!s.next.empty() && !known(s.next))
            r.fail("state '" + s.name + "': next state '" + s.next + "' is not a state");
    for (auto& t : c->transitions)
        if (!known(t.state)) r.fail("trigger '" + t.trigger + "' leads to '" + t.state + "', which is not a state");
    for (auto& e : c->events) {
        int si = c->stateIndex(e.state);
        if (si < 0) r.fail("event '" + e.operation + "' is on '" + e.state + "', which is not a state");
        // Both ends count as inside: with a duration of 0.5, an event at 0.5 is accepted and one
        // at 0.6 refused. Animator::tick fires both extremes, time 0 on entering and the duration
        // on reaching the end.
        const AnimState& s = c->states[size_t(si)];
        if (e.time < 0.f || e.time > s.duration)
            r.fail("event '" + e.operation + "' at " + std::to_string(e.time) + " s lies outside state '" + s.name +
                   "' (0.." + std::to_string(s.duration) + " s)");
    }
    // Only the shared pointer is handed over; the controller stays in place, so the event pointers
    // made by index() remain good.
    return c;
}

// Adds the one check that needs the registry, so component types must be registered before a
// controller is loaded. It asks whether some type has the operation; whether the animated object
// itself has it is checked by the Animator's own field check.
std::shared_ptr<AnimatorController> AnimatorController::load(Content& content, const std::string& path) {
    auto ctrl = fromJson(content.readJson(path), path);
    // An event calls an operation by name on the character; a name no component
    // type has is a typing mistake that would only show when the state plays.
    // Each name is looked for once, however many events use it.
    std::unordered_set<std::string_view> found;
    for (const AnimEvent& e : ctrl->events) {
        if (found.count(e.operation)) continue;
        bool known = false;
        // Once one type has it, the short circuit skips the search in the rest.
        for (const TypeInfo* t : content.registry().all()) known = known || t->findOperation(e.operation);
        found.insert(e.operation);
        if (!known)
            throw LoadError(path + ": event of state '" + e.state + "': no such operation '" + e.operation +
                            "' (no component type has it)");
    }
    return ctrl;
}

}  // namespace rb
