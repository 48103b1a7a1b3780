#pragma once
// Immediate-mode debug drawing for development: lines, rays and wire spheres
// that the game may add from anywhere. They are shown by the debug overlay
// (F1 in the windowed game) for `seconds` of real time (0: one frame).
// Without a screen nothing collects them: the calls return at once.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math_types.h"

namespace rb {

class Scene;

void debugLine(vec3 a, vec3 b, Color color = Color(1, 1, 1, 1), float seconds = 0.f);
void debugRay(vec3 origin, vec3 direction, Color color = Color(1, 1, 1, 1), float seconds = 0.f);
void debugWireSphere(vec3 centre, float radius, Color color = Color(1, 1, 1, 1), float seconds = 0.f);

// The list behind the calls, read by the renderer.
class DebugDraw {
public:
    struct Line {
        vec3 a, b;
        Color color;
        float remaining;  // seconds left to show
    };

    static DebugDraw& instance();
    // Collecting is off until a renderer that can show the lines turns it on.
    void setCollecting(bool on);
    bool collecting() const { return m_collecting; }

    void add(vec3 a, vec3 b, Color color, float seconds);
    void addWireSphere(vec3 centre, float radius, Color color, float seconds);
    const std::vector<Line>& lines() const { return m_lines; }

    // Extra overlay drawing for things only the game knows (sight cones,
    // cover spots): called once per drawn frame while the overlay shows,
    // before the lines are drawn. One hook per name; setting a name again
    // replaces it, an empty function removes it.
    using OverlayHook = std::function<void(Scene&)>;
    void setOverlayHook(const std::string& name, OverlayHook hook);
    void runOverlayHooks(Scene& scene);
    // Wire drawings of what the renderer does not know (colliders, the
    // navigation mesh, agent paths), installed by the debug overlay module.
    // The screen overlay draws them after the lines, in the order they were
    // first installed; installing a name again replaces that layer in place.
    using LineSink = std::function<void(vec3 a, vec3 b, Color color)>;
    using WireLayer = std::function<void(Scene&, const LineSink&)>;
    void setWireLayer(const std::string& name, WireLayer layer);
    void drawWireLayers(Scene& scene, const LineSink& line) const;
    // Ages the lines by `dt` real seconds after a frame showed them.
    void age(float dt);
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    std::vector<std::pair<std::string, OverlayHook>> m_hooks;
    std::vector<std::pair<std::string, WireLayer>> m_layers;
    bool m_collecting = false;
};

}  // namespace rb
