/*
 * Keeps the shared list of timed debug lines and the named overlay callbacks drawn with them. The
 * free functions forward to the single instance, where a line enters m_lines only while collecting
 * is on. A frame reads the lines and then calls age, which drops those whose time is up. Overlay
 * hooks can add lines of their own, so they have to run before the lines are read.
 */
#include "engine/render/debug_draw.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {
constexpr size_t kMaxLines = 20000;  // a runaway caller cannot eat the memory
}

DebugDraw& DebugDraw::instance() {
    static DebugDraw d;
    return d;
}

void DebugDraw::setCollecting(bool on) {
    m_collecting = on;
    if (!on) m_lines.clear();
}

// The cap is tested per line, so a sphere of 3 x 16 = 48 lines can be cut off part way. A negative
// time counts as 0.
void DebugDraw::add(vec3 a, vec3 b, Color color, float seconds) {
    if (!m_collecting || m_lines.size() >= kMaxLines) return;
    m_lines.push_back({a, b, color, std::max(seconds, 0.f)});
}

void DebugDraw::addWireSphere(vec3 c, float r, Color color, float seconds) {
    if (!m_collecting) return;
    constexpr int kSegments = 16;
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < kSegments; ++i) {
            float a0 = 6.2831853f * float(i) / kSegments, a1 = 6.2831853f * float(i + 1) / kSegments;
            auto at = [&](float a) {
                vec2 p(std::cos(a) * r, std::sin(a) * r);
                if (axis == 0) return c + vec3(p.x, 0, p.y);
                if (axis == 1) return c + vec3(p.x, p.y, 0);
                return c + vec3(0, p.x, p.y);
            };
            add(at(a0), at(a1), color, seconds);
        }
}

void DebugDraw::age(float dt) {
    // Every line has been shown once by now; it stays while time is left.
    for (Line& l : m_lines) l.remaining -= dt;
    // A line added with 0 seconds goes at the first call, even for a dt of 0.
    m_lines.erase(std::remove_if(m_lines.begin(), m_lines.end(), [](const Line& l) { return l.remaining <= 0.f; }),
                  m_lines.end());
}

// Replacing erases and appends, so the hook moves to the end of the order, while setWireLayer
// keeps the old place.
void DebugDraw::setOverlayHook(const std::string& name, OverlayHook hook) {
    auto it = std::find_if(m_hooks.begin(), m_hooks.end(), [&](const auto& h) { return h.first == name; });
    if (it != m_hooks.end()) m_hooks.erase(it);
    if (hook) m_hooks.emplace_back(name, std::move(hook));
}

void DebugDraw::runOverlayHooks(Scene& scene) {
    if (!m_collecting) return;
    // A hook must not set or remove hooks: that would change the vector under this loop.
    for (auto& [name, hook] : m_hooks) hook(scene);
}

void DebugDraw::setWireLayer(const std::string& name, WireLayer layer) {
    auto it = std::find_if(m_layers.begin(), m_layers.end(), [&](const auto& l) { return l.first == name; });
    if (it == m_layers.end()) m_layers.emplace_back(name, std::move(layer));
    else it->second = std::move(layer);
}

void DebugDraw::drawWireLayers(Scene& scene, const LineSink& line) const {
    for (auto& [name, layer] : m_layers)
        if (layer) layer(scene, line);
}

void debugLine(vec3 a, vec3 b, Color color, float seconds) { DebugDraw::instance().add(a, b, color, seconds); }

void debugRay(vec3 origin, vec3 direction, Color color, float seconds) {
    DebugDraw::instance().add(origin, origin + direction, color, seconds);
}

void debugWireSphere(vec3 centre, float radius, Color color, float seconds) {
    DebugDraw::instance().addWireSphere(centre, radius, color, seconds);
}

}  // namespace rb
