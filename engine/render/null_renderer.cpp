/*
 * Collects a frame's draw list and derives statistics from it without touching a GPU. Each render
 * replaces the list, so lookups by name see only the latest frame.
 */
#include "engine/render/null_renderer.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/render/debug_draw.h"

namespace rb {

void NullRenderer::render(EngineContext& engine, glm::ivec2 size, float realDelta) {
    m_collector.collect(engine, size, m_list);
    ++m_frames;
    DebugDraw& dd = DebugDraw::instance();
    // Starting from zero matters for the UI counts, which are incremented one by one.
    m_stats = RenderStats{};
    m_stats.meshes = int(m_list.meshes.size());
    m_stats.characters = m_list.characters;
    m_stats.shadows = int(m_list.blobs.size());
    m_stats.sprites = int(m_list.sprites.size());
    m_stats.labels = int(m_list.labels.size());
    m_stats.particles = int(m_list.particles.size());
    for (const UiItem& u : m_list.ui) (u.kind == UiItem::ImageKind ? m_stats.uiImages : m_stats.uiTexts)++;
    // The hooks run before the lines are counted so that lines they add are included; ageing
    // follows the count.
    if (overlay() && engine.activeScene()) dd.runOverlayHooks(*engine.activeScene());
    m_stats.debugLines = overlay() ? int(dd.lines().size()) : 0;
    if (overlay()) dd.age(realDelta);
    noteFrameTime(realDelta * 1000.f);
}

// Counts draws, not objects: one object with a mesh and a label gives 2, and objects sharing a
// name add up. Draws without an object are skipped.
int NullRenderer::drawsOf(const std::string& name) const {
    int n = 0;
    auto is = [&](const SceneObject* o) { return o && o->name() == name; };
    for (auto& m : m_list.meshes) n += is(m.object);
    for (auto& s : m_list.sprites) n += is(s.object);
    for (auto& l : m_list.labels) n += is(l.object);
    for (auto& u : m_list.ui) n += is(u.object);
    return n;
}

}  // namespace rb
