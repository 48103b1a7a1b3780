#pragma once
// The headless renderer: gathers the frame exactly as the screen renderer
// would and keeps it, without drawing, so tests can check what would be seen.
#include "engine/render/draw_collector.h"
#include "engine/render/renderer.h"

namespace rb {

class NullRenderer : public Renderer {
public:
    void render(EngineContext& engine, glm::ivec2 size, float realDelta) override;

    // The last frame gathered.
    const DrawList& lastFrame() const { return m_list; }
    int framesRendered() const { return m_frames; }
    // Draws of the last frame that belong to the object named `name`
    // (meshes, sprites, labels and UI elements).
    int drawsOf(const std::string& name) const;

private:
    DrawCollector m_collector;
    DrawList m_list;
    int m_frames = 0;
};

}  // namespace rb
