#pragma once
// The drawing service (engine.services().renderer). The windowed game draws
// with the OpenGL renderer after every frame; headless runs install the
// NullRenderer, which draws nothing but keeps what it would have drawn.
// Both read the scene through the same DrawCollector, so what the tests see
// is what the screen shows.
#include <array>
#include <cstdint>

#include "engine/core/math_types.h"

namespace rb {

class EngineContext;

struct RenderStats {
    int meshes = 0;  // mesh draws (shapes, custom meshes, character parts)
    int characters = 0;
    int shadows = 0;  // blob shadows
    int sprites = 0;
    int labels = 0;  // 3D texts
    int particles = 0;
    int uiImages = 0;
    int uiTexts = 0;
    int debugLines = 0;
    int drawCalls = 0;  // GL draw calls (0 headless)
};

// The floating on-screen stick as the input devices show it, in pixels
// (origin top-left).
struct JoystickOverlay {
    bool visible = false;
    vec2 base{0.f};
    vec2 knob{0.f};
    float radius = 0.f;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws the active scene of `engine` into a drawable of `size` pixels.
    // `realDelta` (real seconds since the last draw) ages debug lines and
    // feeds the frame-time graph.
    virtual void render(EngineContext& engine, glm::ivec2 size, float realDelta) = 0;

    const RenderStats& stats() const { return m_stats; }

    // The debug overlay (F1): colliders, debug lines, navigation, frame times.
    void setOverlay(bool on);
    bool overlay() const { return m_overlay; }
    void setJoystick(const JoystickOverlay& j) { m_joystick = j; }
    const JoystickOverlay& joystick() const { return m_joystick; }

    // Frame times in milliseconds, newest last, for the graph.
    void noteFrameTime(float ms);
    static constexpr size_t kFrameHistory = 120;
    const std::array<float, kFrameHistory>& frameTimes() const { return m_frameTimes; }
    size_t frameCursor() const { return m_frameCursor; }

protected:
    RenderStats m_stats;
    bool m_overlay = false;
    JoystickOverlay m_joystick;
    std::array<float, kFrameHistory> m_frameTimes{};
    size_t m_frameCursor = 0;
};

}  // namespace rb
