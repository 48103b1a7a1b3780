/*
 * Draws a whole frame with OpenGL from the draw list that the collector fills. init() loads the
 * entry points and creates the programs, buffers and textures; render() then fills the shadow
 * mask, draws opaque shapes, floor sprites, transparent shapes, the other world sprites, debug
 * lines and the UI, in that order. Shapes are sorted into keys with a parallel instance array, so
 * a range of keys is also a range of instances. Flat batches share one vertex array and grow its
 * buffers on demand. The passes hand GL state on to each other, so moving one means checking what
 * it sets and restores.
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/engine_context.h"
#include "engine/render/debug_draw.h"
#include "engine/render/mesh.h"

namespace rb {

using namespace gl;

namespace {

constexpr int kShadowSize = 256;
// Must stay above the outline buckets, which reach 111 for the longest capsule, so that sorting
// puts opaque custom meshes after the built-in shapes.
constexpr int kBucketCustom = 1000;
constexpr int kBucketOutline = 100;  // added to a built-in shape's bucket

// The sun comes from above, a little from the front right; the sky is cool,
// the ground warm, so lit faces and shaded faces stay apart in flat colours.
const vec3 kSunDir = glm::normalize(vec3(0.35f, 1.f, -0.45f));
const vec3 kSunColor(0.62f, 0.6f, 0.55f);
const vec3 kSkyColor(0.55f, 0.58f, 0.66f);
const vec3 kGroundColor(0.33f, 0.3f, 0.28f);

int bucketOf(const MeshItem& m) {
    switch (m.shape) {
        case Primitive::Box: return 0;
        case Primitive::Sphere: return 1;
        case Primitive::Cylinder: return 2;
        case Primitive::Plane: return 3;
        case Primitive::Capsule: return 4 + std::clamp(int(m.capsuleLength), 1, 8) - 1;
        case Primitive::Custom: return kBucketCustom;
    }
    return 0;
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() { shutdown(); }

// Does nothing unless init() succeeded, and clears m_ready first, so a second call, such as the
// one from the destructor, returns at once. The GL context must still be current, because the
// deletes are GL calls.
void GlRenderer::shutdown() {
    if (!m_ready) return;
    m_ready = false;
    for (auto& [mesh, c] : m_custom) {
        api.DeleteVertexArrays(1, &c.vao);
        api.DeleteBuffers(1, &c.vbo);
        api.DeleteBuffers(1, &c.ibo);
    }
    GLuint buffers[] = {m_meshVbo, m_meshIbo, m_instanceVbo, m_flatVbo, m_quadIbo};
    api.DeleteBuffers(5, buffers);
    GLuint vaos[] = {m_meshVao, m_flatVao};
    api.DeleteVertexArrays(2, vaos);
    GLuint tex[] = {m_fontTex, m_whiteTex, m_shadowTex, m_iconTex};
    api.DeleteTextures(4, tex);
    api.DeleteFramebuffers(1, &m_shadowFbo);
    api.DeleteProgram(m_lit.id);
    for (gl::Program& p : m_flatPrograms)
        if (p.id) api.DeleteProgram(p.id);
    m_flatPrograms = {};
    m_custom.clear();
}

// The entry points come first since the rest calls through `api`. A failed shader or an incomplete
// shadow framebuffer ends init with a message and leaves m_ready false, which makes render() and
// readPixels() return early. A missing font is not fatal: it is logged and the renderer runs
// without text.
bool GlRenderer::init(gl::ProcAddress getProc, bool es, const std::string& contentRoot, std::string& error) {
    const char* missing = nullptr;
    if (!gl::load(getProc, missing)) {
        error = std::string("OpenGL entry point missing: ") + missing;
        return false;
    }
    // Kept because flatProgram builds further shader variants later, long after this call has
    // returned.
    m_es = es;
    if (!buildLit(es, m_lit, error)) return false;
    // The common flat programs now; rarer shapes when first drawn.
    for (FlatShape s : {FlatShape::Quad, FlatShape::Disc, FlatShape::Ring, FlatShape::Bar, FlatShape::Round,
                        FlatShape::Glyph, FlatShape::Blob, FlatShape::Soft, FlatShape::Solid})
        if (!flatProgram(int(s), false)) {
            error = m_shaderError;
            return false;
        }
    buildMeshes();

    api.GenBuffers(1, &m_instanceVbo);
    api.GenVertexArrays(1, &m_flatVao);
    api.GenBuffers(1, &m_flatVbo);
    api.GenBuffers(1, &m_quadIbo);
    api.BindVertexArray(m_flatVao);
    api.BindBuffer(GL_ARRAY_BUFFER, m_flatVbo);
    const GLsizei stride = sizeof(FlatVertex);
    api.EnableVertexAttribArray(0);
    api.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, pos));
    api.EnableVertexAttribArray(1);
    api.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, uv));
    api.EnableVertexAttribArray(2);
    api.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, color));
    api.EnableVertexAttribArray(3);
    api.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, params));
    // The index buffer binding is stored in the vertex array, so this must happen while m_flatVao
    // is bound. drawFlat relies on it and uploads indices without binding the buffer again.
    api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIbo);
    api.BindVertexArray(0);

    // Glyphs: a one-channel texture; a white texel stands in when no font is found.
    std::string fontError;
    // Rows are read without padding. With GL's default of 4, the small mipmap levels, whose rows
    // are 2 bytes and then 1 byte long, would be read beyond their data.
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api.GenTextures(1, &m_fontTex);
    api.BindTexture(GL_TEXTURE_2D, m_fontTex);
    if (m_font.build(FontAtlas::defaultRegular(contentRoot), FontAtlas::defaultBold(contentRoot), fontError)) {
        api.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_font.width(), m_font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                       m_font.pixels().data());
        // The smaller levels made here (FontAtlas::halved says why).
        int w = m_font.width(), h = m_font.height();
        std::vector<uint8_t> level = FontAtlas::halved(m_font.pixels(), w, h);
        m_font.dropPixels();  // the texture holds them: a lost context makes a new renderer
        // `level` already holds the half-size picture when the loop starts, so w and h are halved
        // first to match it. From 1024 this uploads levels 1 to 10, the last being 1 x 1; a
        // mipmapped filter needs the chain complete.
        for (int l = 1; w > 1 || h > 1; ++l) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            api.TexImage2D(GL_TEXTURE_2D, l, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
            if (w > 1 || h > 1) level = FontAtlas::halved(level, w, h);
        }
        api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        const uint8_t white = 255;
        api.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
        // GL's default minifying filter expects mipmaps. This texture has one level, so without a
        // plain filter it would be incomplete.
        api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        if (EngineContext* e = EngineContext::currentOrNull()) e->log("Texts are not drawn: " + fontError);
    }
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // UI icons: filled from the content as images ask for them.
    m_contentRoot = contentRoot;
    api.GenTextures(1, &m_iconTex);
    api.BindTexture(GL_TEXTURE_2D, m_iconTex);
    api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, IconAtlas::kSize, IconAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    {
        // Cleared a band of cells at a time: the driver's own copy is the
        // only whole atlas.
        const std::vector<uint8_t> clear(size_t(IconAtlas::kSize) * IconAtlas::kCell * 4, 0);
        // The storage was allocated without data, so its contents are undefined until this loop
        // has run. kSize has to be a multiple of kCell, or the last band would reach past the
        // texture and be rejected.
        for (int y = 0; y < IconAtlas::kSize; y += IconAtlas::kCell)
            api.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y, IconAtlas::kSize, IconAtlas::kCell, GL_RGBA, GL_UNSIGNED_BYTE,
                              clear.data());
    }
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // The blob shadow mask.
    api.GenTextures(1, &m_shadowTex);
    api.BindTexture(GL_TEXTURE_2D, m_shadowTex);
    api.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kShadowSize, kShadowSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    api.GenFramebuffers(1, &m_shadowFbo);
    api.BindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    api.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_shadowTex, 0);
    if (api.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow mask framebuffer is not complete";
        return false;
    }
    api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    m_ready = true;
    return true;
}

// Packs the built-in shapes into one vertex and one index buffer, so that switching shapes needs
// only another index range. The order here defines the bucket numbers: box 0, sphere 1, cylinder
// 2, plane 3, capsules of length 1 to 8 in 4 to 11.
void GlRenderer::buildMeshes() {
    std::vector<MeshData> shapes;
    shapes.push_back(makeBox());
    shapes.push_back(makeSphere());
    shapes.push_back(makeCylinder());
    shapes.push_back(makePlane());
    for (int len = 1; len <= 8; ++len) shapes.push_back(makeCapsule(float(len)));
    std::vector<float> verts;
    std::vector<uint32_t> idx;
    for (size_t s = 0; s < shapes.size(); ++s) {
        // Each vertex takes six floats, position then normal, so this is the number of vertices
        // already stored. Adding it to a shape's own indices makes them point into the shared
        // buffer: after 24 vertices, index 0 of the next shape becomes 24.
        uint32_t base = uint32_t(verts.size() / 6);
        m_ranges[s].first = GLuint(idx.size());
        m_ranges[s].count = GLuint(shapes[s].indices.size());
        for (size_t v = 0; v < shapes[s].positions.size(); ++v) {
            verts.insert(verts.end(), {shapes[s].positions[v].x, shapes[s].positions[v].y, shapes[s].positions[v].z,
                                       shapes[s].normals[v].x, shapes[s].normals[v].y, shapes[s].normals[v].z});
        }
        for (uint32_t i : shapes[s].indices) idx.push_back(base + i);
    }
    api.GenVertexArrays(1, &m_meshVao);
    api.GenBuffers(1, &m_meshVbo);
    api.GenBuffers(1, &m_meshIbo);
    api.BindVertexArray(m_meshVao);
    api.BindBuffer(GL_ARRAY_BUFFER, m_meshVbo);
    api.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    api.EnableVertexAttribArray(0);
    api.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, (void*)0);
    api.EnableVertexAttribArray(1);
    api.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, (void*)12);
    api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_meshIbo);
    api.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    api.BindVertexArray(0);
}

// Returns the GL copy of a mesh, uploading it on first use and again when its version changes. The
// cache is keyed by the mesh's address, and lastUsed is stamped on each call so that render() can
// drop idle entries. A mesh without indices gives null, and the caller then draws nothing. Leaves
// no vertex array bound after an upload, so callers bind c.vao themselves.
GlRenderer::CustomMesh* GlRenderer::customMesh(const Mesh& mesh) {
    CustomMesh& c = m_custom[&mesh];
    c.lastUsed = m_frame;
    if (c.vao && c.version == mesh.version) return c.count ? &c : nullptr;
    MeshData d = makeFromMesh(mesh);
    if (!c.vao) {
        api.GenVertexArrays(1, &c.vao);
        api.GenBuffers(1, &c.vbo);
        api.GenBuffers(1, &c.ibo);
        api.BindVertexArray(c.vao);
        api.BindBuffer(GL_ARRAY_BUFFER, c.vbo);
        api.EnableVertexAttribArray(0);
        api.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, (void*)0);
        api.EnableVertexAttribArray(1);
        api.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, (void*)12);
        api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
    } else {
        // Binding the vertex array also brings back its index buffer, which is why only the vertex
        // buffer is bound by hand. Attribute pointers stay valid, since the buffers keep their
        // names and just get new contents.
        api.BindVertexArray(c.vao);
        api.BindBuffer(GL_ARRAY_BUFFER, c.vbo);
    }
    std::vector<float> verts;
    verts.reserve(d.positions.size() * 6);
    for (size_t v = 0; v < d.positions.size(); ++v)
        verts.insert(verts.end(), {d.positions[v].x, d.positions[v].y, d.positions[v].z, d.normals[v].x, d.normals[v].y,
                                   d.normals[v].z});
    api.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    api.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
                   GL_STATIC_DRAW);
    api.BindVertexArray(0);
    c.count = GLsizei(d.indices.size());
    c.version = mesh.version;
    return c.count ? &c : nullptr;
}

// Points attributes 2 to 7 of the bound vertex array at instance `first`: four columns of the
// model matrix, the colour and the shadow flag. Moving the pointers stands in for a base-instance
// draw, so this has to run before each draw. The divisor of 1 advances them once per instance. It
// binds the instance buffer itself, because customMesh may have left another one bound.
void GlRenderer::setInstanceAttributes(size_t first) {
    api.BindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    const size_t base = first * sizeof(Instance);
    for (GLuint col = 0; col < 4; ++col) {
        api.EnableVertexAttribArray(2 + col);
        api.VertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                (void*)(base + offsetof(Instance, model) + col * sizeof(vec4)));
        api.VertexAttribDivisor(2 + col, 1);
    }
    api.EnableVertexAttribArray(6);
    api.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + offsetof(Instance, color)));
    api.VertexAttribDivisor(6, 1);
    api.EnableVertexAttribArray(7);
    api.VertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + offsetof(Instance, receive)));
    api.VertexAttribDivisor(7, 1);
}

// Needs a current context. The frame counter goes up before any drawing, because customMesh stamps
// entries with it and the clean-up at the end compares against it.
void GlRenderer::render(EngineContext& engine, glm::ivec2 size, float realDelta) {
    if (!m_ready) return;
    ++m_frame;
    noteFrameTime(realDelta * 1000.f);
    m_stats = RenderStats{};
    m_collector.collect(engine, size, m_list);
    m_stats.characters = m_list.characters;
    m_stats.shadows = int(m_list.blobs.size());
    m_stats.sprites = int(m_list.sprites.size());
    m_stats.labels = int(m_list.labels.size());
    m_stats.particles = int(m_list.particles.size());

    drawShadows();

    api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    api.Viewport(0, 0, size.x, size.y);
    // Clearing obeys the scissor box and the colour and depth masks, so they are opened first. A
    // closed depth mask would leave the previous frame's depth in place.
    api.Disable(GL_SCISSOR_TEST);
    api.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api.DepthMask(GL_TRUE);
    const Color bg = m_list.view.background;
    api.ClearColor(bg.r, bg.g, bg.b, 1.f);
    api.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    prepareMeshes();
    drawMeshRange(0, m_firstTransparent);

    // What lies on the floor goes between the solid shapes and the
    // see-through ones, so a faded wall still covers it; the rest after all.
    buildWorldFlat();
    auto flatState = [&] {
        api.Enable(GL_DEPTH_TEST);
        api.DepthMask(GL_FALSE);
        api.Enable(GL_POLYGON_OFFSET_FILL);
        api.PolygonOffset(-1.f, -4.f);  // floor sprites sit on the floor without fighting it
        api.Enable(GL_BLEND);
        api.BlendEquation(GL_FUNC_ADD);
        api.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    // Set again before the second flat pass, because drawMeshRange ends with blending off and the
    // depth mask open. Flat quads are tested against depth but do not write it, so they do not
    // hide one another.
    flatState();
    drawFlat(m_ground, m_list.view.viewProj, GL_TRIANGLES);
    api.Disable(GL_POLYGON_OFFSET_FILL);
    drawMeshRange(m_firstTransparent, m_meshKeys.size());
    flatState();
    drawFlat(m_world, m_list.view.viewProj, GL_TRIANGLES);
    api.Disable(GL_POLYGON_OFFSET_FILL);

    if (overlay()) {
        buildOverlayLines(engine);
        // Debug lines ignore depth and show through shapes. Their ages advance only while the
        // overlay is on.
        api.Disable(GL_DEPTH_TEST);
        drawFlat(m_lines, m_list.view.viewProj, GL_LINES);
        m_stats.debugLines = int(m_lines.vertices.size() / 2);
        DebugDraw::instance().age(realDelta);
    }

    // Blending and the closed depth mask carry over from the last flatState call; the UI depends
    // on that blending. Its coordinates are pixels with the origin at the bottom left and y
    // upwards.
    api.Disable(GL_DEPTH_TEST);
    buildUi(engine);
    glm::mat4 ortho = glm::ortho(0.f, float(size.x), 0.f, float(size.y), -1.f, 1.f);
    drawFlat(m_ui, ortho, GL_TRIANGLES);
    api.Disable(GL_BLEND);
    api.DepthMask(GL_TRUE);

    // Custom meshes not drawn for a while have most likely been freed.
    if (m_frame % 240 != 0) return;
    // Runs once in 240 frames, so an entry is freed 241 to 480 frames after its last use. One last
    // used in frame 10 survives the check at 240, being 230 frames old, and goes at 480. erase()
    // returns the next iterator, hence no increment in the loop header.
    for (auto it = m_custom.begin(); it != m_custom.end();) {
        if (m_frame - it->second.lastUsed > 240) {
            api.DeleteVertexArrays(1, &it->second.vao);
            api.DeleteBuffers(1, &it->second.vbo);
            api.DeleteBuffers(1, &it->second.ibo);
            it = m_custom.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws the blobs into the mask as seen from above: world x and z become x and y, and shadowRect
// (origin, then size) is the visible area. It leaves the mask framebuffer bound, and render()
// switches back.
void GlRenderer::drawShadows() {
    m_blobs.clear();
    for (const BlobItem& b : m_list.blobs) {
        vec3 c = b.centre;
        vec2 h = b.halfExtent;
        m_blobs.quad(vec3(c.x - h.x, c.z - h.y, 0), vec3(c.x + h.x, c.z - h.y, 0), vec3(c.x + h.x, c.z + h.y, 0),
                     vec3(c.x - h.x, c.z + h.y, 0), Color(1, 1, 1, b.strength), FlatShape::Blob);
    }
    api.BindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    api.Viewport(0, 0, kShadowSize, kShadowSize);
    api.ClearColor(0, 0, 0, 0);
    api.Clear(GL_COLOR_BUFFER_BIT);
    // The return comes after the clear, so a frame without blobs wipes the shadows of the one
    // before.
    if (m_blobs.vertices.empty()) return;
    api.Disable(GL_DEPTH_TEST);
    api.Disable(GL_CULL_FACE);
    api.Enable(GL_BLEND);
    // Overlapping blobs keep the larger value instead of adding up: 0.4 over 0.6 stays 0.6. The
    // equation is set back to GL_FUNC_ADD below because drawMeshRange sets blend factors but not
    // the equation.
    api.BlendEquation(GL_MAX);
    // The border texels stay clear: lookups outside the area clamp to them.
    api.Enable(GL_SCISSOR_TEST);
    api.Scissor(1, 1, kShadowSize - 2, kShadowSize - 2);
    const vec4 r = m_list.shadowRect;
    drawFlat(m_blobs, glm::ortho(r.x, r.x + r.z, r.y, r.y + r.w, -1.f, 1.f), GL_TRIANGLES);
    api.Disable(GL_SCISSOR_TEST);
    api.BlendEquation(GL_FUNC_ADD);
    api.Disable(GL_BLEND);
}

// Builds m_meshKeys as pairs of bucket and item index, then m_instances in the same order. Alpha
// from 0.999 up counts as opaque, anything between that and 0 as transparent, and items at 0 or
// below are left out. Keys before m_firstTransparent are grouped by bucket; those after it are
// ordered by depth.
void GlRenderer::prepareMeshes() {
    const auto& meshes = m_list.meshes;
    m_meshKeys.clear();
    size_t opaque = 0;
    for (uint32_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].color.a >= 0.999f) {
            m_meshKeys.emplace_back(uint32_t(bucketOf(meshes[i])), i);
            ++opaque;
        }
    }
    // Outlines are opaque built-in shapes in buckets of their own, drawn with
    // the front faces culled.
    for (uint32_t i = 0; i < m_list.outlines.size(); ++i)
        m_meshKeys.emplace_back(uint32_t(kBucketOutline + bucketOf(m_list.outlines[i])), uint32_t(meshes.size() + i));
    // Pairs sort by bucket and then by index, which makes equal shapes neighbours and keeps the
    // order steady between frames. An outline's index starts after the meshes: with 10 meshes,
    // outline 2 is stored as 12 and resolved again when the instances are built.
    std::sort(m_meshKeys.begin(), m_meshKeys.end());
    // Transparent shapes after the opaque ones, far to near.
    size_t firstTransparent = m_meshKeys.size();
    for (uint32_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].color.a < 0.999f && meshes[i].color.a > 0.f)
            m_meshKeys.emplace_back(uint32_t(bucketOf(meshes[i])), i);
    // Sorts only the tail, leaving the opaque groups alone. Its indices all refer to meshes, never
    // outlines, so looking up the depth there is valid.
    std::sort(m_meshKeys.begin() + long(firstTransparent), m_meshKeys.end(),
              [&](auto& a, auto& b) { return meshes[a.second].depth > meshes[b.second].depth; });
    m_firstTransparent = firstTransparent;

    m_instances.clear();
    for (auto& [bucket, i] : m_meshKeys) {
        const MeshItem& m = i < meshes.size() ? meshes[i] : m_list.outlines[i - meshes.size()];
        m_instances.push_back({m.model, m.color, m.receiveShadow ? 1.f : 0.f});
    }
    m_stats.meshes = int(m_instances.size());
    if (m_instances.empty()) return;
    api.BindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    size_t bytes = m_instances.size() * sizeof(Instance);
    // Grows to at least double, so a slowly rising count does not reallocate each frame. The
    // buffer keeps its name, so the upload below simply fills the new storage.
    if (bytes > m_instanceCapacity) {
        m_instanceCapacity = std::max(bytes, m_instanceCapacity * 2);
        api.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    api.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_instances.data());
    (void)opaque;
}

// The prepared shapes from `begin` to `end` (the opaque ones come first,
// then the see-through ones, far to near).
void GlRenderer::drawMeshRange(size_t begin, size_t end) {
    if (begin >= end) return;
    const auto& meshes = m_list.meshes;
    const size_t firstTransparent = m_firstTransparent;
    api.BindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    api.UseProgram(m_lit.id);
    api.UniformMatrix4fv(m_lit.uViewProj, 1, GL_FALSE, glm::value_ptr(m_list.view.viewProj));
    api.Uniform3f(m_lit.uSunDir, kSunDir.x, kSunDir.y, kSunDir.z);
    api.Uniform3f(m_lit.uSunColor, kSunColor.x, kSunColor.y, kSunColor.z);
    api.Uniform3f(m_lit.uSkyColor, kSkyColor.x, kSkyColor.y, kSkyColor.z);
    api.Uniform3f(m_lit.uGroundColor, kGroundColor.x, kGroundColor.y, kGroundColor.z);
    const vec4 r = m_list.shadowRect;
    // Passes the origin and the inverse size, so that (p - origin) * scale runs from 0 to 1 over
    // the shadow area. With origin -10 and size 20, a coordinate of 0 gives 10 * 0.05 = 0.5. The
    // size must not be zero.
    api.Uniform4f(m_lit.uShadowRect, r.x, r.y, 1.f / r.z, 1.f / r.w);
    const vec3 eye = m_list.view.eye;
    api.Uniform3f(m_lit.uEye, eye.x, eye.y, eye.z);
    api.ActiveTexture(GL_TEXTURE0);
    api.BindTexture(GL_TEXTURE_2D, m_shadowTex);
    api.Uniform1i(m_lit.uShadow, 0);

    api.Enable(GL_DEPTH_TEST);
    api.DepthFunc(GL_LEQUAL);
    api.Disable(GL_BLEND);
    // Shapes wind outwards in the engine's left-handed world; the view's z
    // flip turns that into clockwise on screen.
    api.FrontFace(GL_CW);
    api.CullFace(GL_BACK);

    size_t i = begin;
    while (i < end) {
        bool transparent = i >= firstTransparent;
        const uint32_t bucket = m_meshKeys[i].first;
        size_t j = i + 1;
        // Opaque built-in shapes batch by kind; custom and transparent ones go one at a time.
        if (!transparent && bucket != kBucketCustom)
            while (j < std::min(firstTransparent, end) && m_meshKeys[j].first == bucket) ++j;
        // Transparent keys sit at the end of the list, so once this state is on, no later opaque
        // item in the loop needs it undone. With the depth mask closed, a see-through shape does
        // not block what is drawn after it.
        if (transparent) {
            api.Enable(GL_BLEND);
            api.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            api.DepthMask(GL_FALSE);
        }
        if (bucket == kBucketCustom) {
            const MeshItem& item = meshes[m_meshKeys[i].second];
            if (CustomMesh* c = customMesh(*item.custom)) {
                api.Disable(GL_CULL_FACE);  // authored meshes may face either way
                api.BindVertexArray(c->vao);
                setInstanceAttributes(i);
                api.DrawElementsInstanced(GL_TRIANGLES, c->count, GL_UNSIGNED_INT, nullptr, 1);
                ++m_stats.drawCalls;
            }
        } else {
            // Bucket 102 is the outline of bucket 2 and uses the same index range. Culling its
            // front faces leaves just the far side of the shell.
            const bool outline = bucket >= uint32_t(kBucketOutline);
            const Range& rg = m_ranges[outline ? bucket - kBucketOutline : bucket];
            api.Enable(GL_CULL_FACE);
            api.CullFace(outline ? GL_FRONT : GL_BACK);
            api.BindVertexArray(m_meshVao);
            setInstanceAttributes(i);
            // The range start is counted in indices, while GL wants a byte offset, hence the
            // factor of 4. Instances i to j - 1 go out in this one call.
            api.DrawElementsInstanced(GL_TRIANGLES, GLsizei(rg.count), GL_UNSIGNED_INT,
                                      (void*)(size_t(rg.first) * sizeof(uint32_t)), GLsizei(j - i));
            ++m_stats.drawCalls;
        }
        i = j;
    }
    api.BindVertexArray(0);
    api.Disable(GL_CULL_FACE);
    api.DepthMask(GL_TRUE);
    api.Disable(GL_BLEND);
}

// Returns the program for a shape, building it on first request; radial variants sit kShapeSlots
// further on. A failed build is remembered, so it is logged once and not retried on each frame.
// Null means the key is out of range or the build failed, and drawFlat then skips those quads.
const gl::Program* GlRenderer::flatProgram(int shape, bool radial) {
    size_t key = size_t(shape) + (radial ? kShapeSlots : 0);
    if (key >= m_flatPrograms.size()) return nullptr;
    gl::Program& p = m_flatPrograms[key];
    if (!p.id && !m_flatFailed[key] && !buildFlat(m_es, shape, radial, p, m_shaderError)) {
        m_flatFailed[key] = true;
        if (EngineContext* e = EngineContext::currentOrNull())
            e->log("Flat shader " + std::to_string(shape) + ": " + m_shaderError);
    }
    return p.id ? &p : nullptr;
}

// Uploads the batch and draws it as lines or as quads. Each call overwrites the shared vertex
// buffer from its start, so a batch has to be drawn before the next one is uploaded. Depth and
// blend state are left to the caller.
void GlRenderer::drawFlat(const FlatBatch& batch, const glm::mat4& viewProj, GLenum mode) {
    if (batch.vertices.empty()) return;
    api.BindVertexArray(m_flatVao);
    api.BindBuffer(GL_ARRAY_BUFFER, m_flatVbo);
    size_t bytes = batch.vertices.size() * sizeof(FlatVertex);
    if (bytes > m_flatCapacity) {
        m_flatCapacity = std::max(bytes, m_flatCapacity * 2);
        api.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_flatCapacity), nullptr, GL_STREAM_DRAW);
    }
    api.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), batch.vertices.data());
    api.ActiveTexture(GL_TEXTURE1);
    api.BindTexture(GL_TEXTURE_2D, m_iconTex);
    // Newly filled icon cells are copied to the texture before any quad is drawn, so this batch
    // can already show them. Unit 0 is made active again afterwards for the font.
    for (const IconAtlas::Cell& c : m_icons.takeFilled())
        api.TexSubImage2D(GL_TEXTURE_2D, 0, c.x, c.y, IconAtlas::kCell, IconAtlas::kCell, GL_RGBA, GL_UNSIGNED_BYTE,
                          c.pixels.data());
    api.ActiveTexture(GL_TEXTURE0);
    api.BindTexture(GL_TEXTURE_2D, m_fontTex);
    auto use = [&](const gl::Program& p) {
        api.UseProgram(p.id);
        api.UniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        api.Uniform1i(p.uFont, 0);
        if (p.uIcons >= 0) api.Uniform1i(p.uIcons, 1);
    };
    if (mode == GL_LINES) {
        if (const gl::Program* p = flatProgram(int(FlatShape::Solid), false)) {
            use(*p);
            api.DrawArrays(GL_LINES, 0, GLsizei(batch.vertices.size()));
            ++m_stats.drawCalls;
        }
        api.BindVertexArray(0);
        return;
    }
    size_t quads = batch.quadCount();
    // The index pattern is the same for any batch, so it is rebuilt only when a batch has more
    // quads than before. Quad 1 becomes 4,5,6 and 4,6,7, matching the corner order of
    // FlatBatch::quad.
    if (quads > m_quadCapacity) {
        m_quadCapacity = std::max(quads, m_quadCapacity * 2);
        std::vector<uint32_t> idx;
        idx.reserve(m_quadCapacity * 6);
        for (uint32_t q = 0; q < m_quadCapacity; ++q)
            idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        api.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    // Runs of quads of one shape (and fill kind) share a program and a draw call.
    auto keyOf = [&](size_t q) {
        const vec4& pr = batch.vertices[q * 4].params;
        // The shape travels as a float, so 0.5 is added before truncating. Only shapes numbered
        // below Glyph with a fill under 0.9999 ask for the radial variant.
        return std::make_pair(int(pr.x + 0.5f), pr.y < 0.9999f && pr.x < float(FlatShape::Glyph));
    };
    size_t first = 0;
    // Only neighbouring quads are merged, since regrouping distant ones would change what covers
    // what. Shapes in the order A, A, B, A therefore take three draw calls.
    while (first < quads) {
        auto key = keyOf(first);
        size_t end = first + 1;
        while (end < quads && keyOf(end) == key) ++end;
        if (const gl::Program* p = flatProgram(key.first, key.second)) {
            use(*p);
            api.DrawElements(GL_TRIANGLES, GLsizei((end - first) * 6), GL_UNSIGNED_INT,
                             (void*)(first * 6 * sizeof(uint32_t)));
            ++m_stats.drawCalls;
        }
        first = end;
    }
    api.BindVertexArray(0);
}

void GlRenderer::finish() const {
    if (m_ready) api.Finish();
}

// Copies the default framebuffer as RGBA, four bytes a pixel. GL returns the bottom row first, so
// rows are written in reverse: at height 3, output row 0 comes from raw row 2. Returns false
// before init or for an empty size, leaving `rgba` untouched.
bool GlRenderer::readPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) const {
    if (!m_ready || size.x <= 0 || size.y <= 0) return false;
    std::vector<uint8_t> raw(size_t(size.x) * size_t(size.y) * 4);
    api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    api.PixelStorei(GL_PACK_ALIGNMENT, 1);
    api.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const size_t row = size_t(size.x) * 4;
    for (int y = 0; y < size.y; ++y)
        std::copy_n(raw.data() + size_t(size.y - 1 - y) * row, row, rgba.data() + size_t(y) * row);
    return api.GetError() == GL_NO_ERROR;
}

}  // namespace rb
