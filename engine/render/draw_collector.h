#pragma once
// Walks the active scene and fills a DrawList: the view of the main camera,
// the lit shapes (mesh renderers and character parts), blob shadows, world
// sprites, 3D labels, particles and the screen-space UI.
#include "engine/render/draw_list.h"

namespace rb {

class EngineContext;
class Scene;
class SceneObject;

class DrawCollector {
public:
    void collect(EngineContext& engine, glm::ivec2 size, DrawList& out);

private:
    void walk(const SceneObject& obj, const glm::mat4& parent, bool inFigure, DrawList& out);
    void walkUi(const SceneObject& obj, const glm::mat3& parentToCanvas, vec2 parentMin, vec2 parentMax, float alpha,
                float scale, DrawList& out);
    void addParticles(const class ParticleSystem& ps, DrawList& out);
    std::vector<const SceneObject*> m_canvases;
    double m_time = 0;
};

// The view for a viewport: the main camera's, or a fixed view from above
// when the scene has no camera.
ViewSetup makeView(glm::ivec2 size);

}  // namespace rb
