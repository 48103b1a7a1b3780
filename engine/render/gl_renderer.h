#pragma once
// The OpenGL renderer of the windowed game (GL 3.3 core; the same calls and
// shaders run on OpenGL ES 3.0). Per frame:
//   1. gather the scene (DrawCollector);
//   2. blob shadows into a small top-down mask (max blending, so overlapping
//      blobs do not darken twice);
//   3. opaque shapes, one instanced draw per shape kind;
//   4. transparent shapes, far to near;
//   5. world sprites, particles and 3D labels in one flat batch;
//   6. the debug overlay lines, the UI canvases, the joystick and the
//      frame-time graph.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/draw_collector.h"
#include "engine/render/flat_batch.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/icon_atlas.h"
#include "engine/render/renderer.h"
#include "engine/scene/content.h"

namespace rb {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Needs the GL context current; `getProc` finds its entry points (the
    // window's lookup). `es` selects GLSL ES shaders. False with a message
    // when the driver lacks something.
    bool init(gl::ProcAddress getProc, bool es, const std::string& contentRoot, std::string& error);
    // Frees every GL object; call while the context is still current.
    void shutdown();
    void render(EngineContext& engine, glm::ivec2 size, float realDelta) override;

    // Waits until the GPU (or the software rasteriser) has finished the frame.
    void finish() const;
    // The last drawn frame as RGBA rows, top row first.
    bool readPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) const;
    const DrawList& lastFrame() const { return m_list; }

private:
    struct Instance {
        glm::mat4 model;
        Color color;
        float receive;
    };
    struct Range {
        GLuint first = 0, count = 0;  // in the shared index buffer
    };
    struct CustomMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        uint64_t version = 0;
        long lastUsed = 0;
    };

    void buildMeshes();
    void setInstanceAttributes(size_t firstInstance);
    void drawShadows();
    void prepareMeshes();  // the frame's shapes sorted, their instances uploaded
    void drawMeshRange(size_t begin, size_t end);
    void drawFlat(const FlatBatch& batch, const glm::mat4& viewProj, GLenum mode);
    void buildWorldFlat();
    void buildOverlayLines(EngineContext& engine);
    void buildUi(EngineContext& engine);
    CustomMesh* customMesh(const Mesh& mesh);

    bool m_ready = false;
    static constexpr size_t kShapeSlots = 32;  // FlatShape values, then the same with a radial fill
    const gl::Program* flatProgram(int shape, bool radial);

    bool m_es = false;
    gl::Program m_lit;
    std::array<gl::Program, 2 * kShapeSlots> m_flatPrograms{};
    std::array<bool, 2 * kShapeSlots> m_flatFailed{};
    std::string m_shaderError;
    GLuint m_meshVao = 0, m_meshVbo = 0, m_meshIbo = 0;
    Range m_ranges[4 + 8];  // box, sphere, cylinder, plane, capsules of length 1..8
    GLuint m_instanceVbo = 0;
    size_t m_instanceCapacity = 0;
    GLuint m_flatVao = 0, m_flatVbo = 0, m_quadIbo = 0;
    size_t m_flatCapacity = 0, m_quadCapacity = 0;
    GLuint m_fontTex = 0, m_whiteTex = 0, m_iconTex = 0;
    IconAtlas m_icons;
    std::unique_ptr<Content> m_iconFiles;  // the content folder the icons are read from, made on first use
    std::string m_contentRoot;
    std::unordered_set<std::string> m_refusedIcons;  // logged once each
    GLuint m_shadowTex = 0, m_shadowFbo = 0;
    std::unordered_map<const Mesh*, CustomMesh> m_custom;
    long m_frame = 0;

    DrawCollector m_collector;
    DrawList m_list;
    FontAtlas m_font;
    std::vector<Instance> m_instances;
    FlatBatch m_world, m_ground, m_lines, m_ui, m_blobs;
    size_t m_firstTransparent = 0;  // where the see-through shapes begin among the prepared ones
    struct FlatEntry {
        int order;
        float depth;
        uint8_t kind;  // 0 sprite, 1 particle, 2 label
        uint32_t index;
    };
    std::vector<FlatEntry> m_flatOrder;
    std::vector<std::pair<uint32_t, uint32_t>> m_meshKeys;  // (bucket, mesh index)
};

}  // namespace rb
