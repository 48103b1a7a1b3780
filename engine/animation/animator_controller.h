#pragma once
// An animation controller: the states a character can be in, the triggers
// that move it between them and the events that call the character's own
// operations at set moments of a state (the impact of a swing). Loaded from a
// JSON file in the content folder; the format is described in docs/animation.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rb {

class Content;
using Json = nlohmann::json;

// The engine's procedural motions: the only words a state's "motion" may
// use. They are the engine's own vocabulary, not a game's; which state of a
// game shows which motion is said by the controller asset alone.
// engine/render/character_pose.h draws them.
enum class Motion : uint8_t { Idle, Run, Aim, Carry, Swing, Stumble, Dance };
constexpr int kMotionCount = 7;

// The motion spelled `name` ("idle", "run", "aim", "carry", "swing",
// "stumble", "dance"); false, leaving `out` alone, for any other word.
bool motionFromName(std::string_view name, Motion& out);
const char* motionName(Motion m);

// What the renderer shows for a state: one of the motions above, by name
// (checked when a controller is loaded), and its numeric parameters.
struct AnimMotion {
    std::string name = "idle";
    std::unordered_map<std::string, float> params;
    float param(std::string_view key, float fallback) const;
};

struct AnimState {
    std::string name;
    float duration = 1.f;  // seconds of one play at speed 1
    bool loop = true;
    std::string next;  // state after a one-shot ends; empty: stays on its last frame
    float hold = 0.f;  // seconds from entry during which triggers wait (a swing is not cut short)
    float speed = 1.f;
    AnimMotion motion;
};

struct AnimTransition {
    std::string trigger;
    std::string state;
    float blend = 0.f;  // seconds of cross-fade, for the renderer
};

struct AnimEvent {
    std::string state;
    float time = 0.f;  // seconds into the state
    std::string operation;
};

class AnimatorController {
public:
    std::string path;          // content path it was loaded from
    std::string defaultState;  // entry state; the first state when not given
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // from any state, by trigger
    std::vector<AnimEvent> events;

    int stateIndex(std::string_view name) const;  // -1 when absent
    const AnimTransition* transition(std::string_view trigger) const;
    // Events of one state, sorted by time.
    const std::vector<const AnimEvent*>& eventsOf(int state) const { return m_eventsByState[size_t(state)]; }

    // Parses and checks a controller; throws LoadError naming `path`.
    static std::shared_ptr<AnimatorController> fromJson(const Json& j, const std::string& path);
    static std::shared_ptr<AnimatorController> load(Content& content, const std::string& path);

private:
    void index();
    std::vector<std::vector<const AnimEvent*>> m_eventsByState;
    std::unordered_map<std::string, int> m_stateByName;
    std::unordered_map<std::string, size_t> m_transitionByTrigger;
};

}  // namespace rb
