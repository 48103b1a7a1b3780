// The flat layers of the GL renderer: world sprites, particles and labels,
// the debug overlay's lines, the UI canvases, the joystick and the frame graph.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine_context.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/debug_draw.h"
#include "engine/render/gl_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rb {

namespace {

// The unit quad spans -0.5 to 0.5 in the shape's local plane; w is 1 so that the model's
// translation counts.
vec3 at(const glm::mat4& m, float x, float y) { return vec3(m * vec4(x, y, 0.f, 1.f)); }

// The four corners of a UI element, bottom-left first, in pixels.
void corners(const UiItem& u, vec2 mn, vec2 mx, vec3 (&c)[4]) {
    // This order has to match the uv array in buildUi, which also takes the width as c[1] - c[0]
    // and the height as c[3] - c[0].
    const vec2 pts[4] = {mn, vec2(mx.x, mn.y), mx, vec2(mn.x, mx.y)};
    for (int i = 0; i < 4; ++i) c[i] = vec3(vec2(u.toScreen * glm::vec3(pts[i], 1.f)), 0.f);
}

}  // namespace

// Merges sprites, particles and labels into one sorted list of small entries, then turns each into
// quads in that order. Ground sprites go to m_ground instead, so the sort ranks them only among
// themselves.
void GlRenderer::buildWorldFlat() {
    m_world.clear();
    m_ground.clear();
    m_flatOrder.clear();
    for (uint32_t i = 0; i < m_list.sprites.size(); ++i)
        m_flatOrder.push_back({m_list.sprites[i].order, m_list.sprites[i].depth, 0, i});
    // Particles sort as order 0, between sprites of negative and positive order; labels at 1000
    // follow every sprite of a lower order.
    for (uint32_t i = 0; i < m_list.particles.size(); ++i) m_flatOrder.push_back({0, m_list.particles[i].depth, 1, i});
    for (uint32_t i = 0; i < m_list.labels.size(); ++i) m_flatOrder.push_back({1000, m_list.labels[i].depth, 2, i});
    // Sorting order first, then far to near (labels stay on top of sprites).
    std::sort(m_flatOrder.begin(), m_flatOrder.end(), [](const FlatEntry& a, const FlatEntry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    const ViewSetup& v = m_list.view;
    for (const FlatEntry& e : m_flatOrder) {
        if (e.kind == 0) {
            const SpriteItem& s = m_list.sprites[e.index];
            // The first two model columns are the sides of the unit quad in the world, so their
            // lengths are its width and height. A vanishing height gives aspect 1 instead of a
            // division by zero.
            float w = glm::length(vec3(s.model[0])), h = glm::length(vec3(s.model[1]));
            float aspect = h > 1e-6f ? w / h : 1.f;
            if (s.shape == FlatShape::Bar) {
                // A bar fills from its left end; the filled part keeps round ends.
                float right = -0.5f + s.fill;
                // The quad itself is shortened, so the shader gets fill 1 and an aspect reduced to
                // match. A 4 x 1 bar at fill 0.25 ends at x = -0.25 and is drawn with aspect 1.
                m_world.quad(at(s.model, -0.5f, -0.5f), at(s.model, right, -0.5f), at(s.model, right, 0.5f),
                             at(s.model, -0.5f, 0.5f), s.color, s.shape, 1.f, 0.f, aspect * s.fill);
            } else if (s.onGround) {
                const vec3 c[4] = {at(s.model, -0.5f, -0.5f), at(s.model, 0.5f, -0.5f), at(s.model, 0.5f, 0.5f),
                                   at(s.model, -0.5f, 0.5f)};
                // With a known ground the quad is cut to its rectangle, so a sprite near the edge
                // does not hang over it.
                if (m_list.hasGround())
                    m_ground.quadClipped(c, s.color, s.shape, s.fill, s.thickness, aspect, m_list.groundMin,
                                         m_list.groundMax);
                else
                    m_ground.quad(c[0], c[1], c[2], c[3], s.color, s.shape, s.fill, s.thickness, aspect);
            } else {
                m_world.quad(at(s.model, -0.5f, -0.5f), at(s.model, 0.5f, -0.5f), at(s.model, 0.5f, 0.5f),
                             at(s.model, -0.5f, 0.5f), s.color, s.shape, s.fill, s.thickness, aspect);
            }
        } else if (e.kind == 1) {
            const ParticleItem& p = m_list.particles[e.index];
            vec3 r = v.right * (p.size * 0.5f), u = v.up * (p.size * 0.5f);
            m_world.quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, p.color,
                         p.shape);
        } else {
            const LabelItem& l = m_list.labels[e.index];
            vec3 o = l.position, r = v.right, u = v.up;
            // The text is laid out around (0, 0) in a plane of its own; the callback then puts
            // each point on the camera's axes at the label's position, so it faces the viewer.
            layoutText(
                m_font, *l.text, true, TextAlign::Center, vec2(0.f), vec2(0.f), l.height, l.color,
                [&](vec2 p) { return o + r * p.x + u * p.y; }, m_world);
        }
    }
}

void GlRenderer::buildOverlayLines(EngineContext& engine) {
    m_lines.clear();
    Scene* scene = engine.activeScene();
    if (scene) DebugDraw::instance().runOverlayHooks(*scene);
    for (const DebugDraw::Line& l : DebugDraw::instance().lines()) m_lines.line(l.a, l.b, l.color);
    // Then colliders, navigation and the like (engine/debug).
    if (scene) DebugDraw::instance().drawWireLayers(*scene, [this](vec3 a, vec3 b, Color c) { m_lines.line(a, b, c); });
}

// Appending order is stacking order: UI items as listed, then the joystick, then the frame graph,
// all in pixels with y running up. A TextKind item must carry its text pointer, any other its
// image pointer.
void GlRenderer::buildUi(EngineContext& engine) {
    m_ui.clear();
    const vec2 screen(m_list.view.size);
    for (const UiItem& u : m_list.ui) {
        if (u.kind == UiItem::TextKind) {
            const Text& t = *u.text;
            TextAlign align = t.alignment == Text::Alignment::Left    ? TextAlign::Left
                              : t.alignment == Text::Alignment::Right ? TextAlign::Right
                                                                      : TextAlign::Center;
            layoutText(
                m_font, t.text(), t.bold, align, u.min, u.max, t.fontSize, u.color,
                [&](vec2 p) { return vec3(vec2(u.toScreen * glm::vec3(p, 1.f)), 0.f); }, m_ui);
            ++m_stats.uiTexts;
            continue;
        }
        const Image& im = *u.image;
        FlatShape shape = uiImageShape(im.sprite);
        vec2 iconUv0(0.f), iconUv1(1.f);
        if (shape == FlatShape::Icon) {
            if (!m_iconFiles) {
                m_iconFiles = std::make_unique<Content>(engine.registry());
                m_iconFiles->setRoot(m_contentRoot);
            }
            int slot = m_icons.slotOf(im.sprite, *m_iconFiles);
            // slotOf keeps answering -1 for a refused file, but lastError() holds only the newest
            // refusal, so it fits this sprite just the first time, when the insert succeeds.
            if (slot < 0) {
                // Refused: said once per file, then a plain shape in its place.
                if (m_refusedIcons.insert(im.sprite).second)
                    engine.log("UI image refused: " + m_icons.lastError() + " (object " +
                               (u.object ? u.object->name() : std::string("?")) + ", field sprite)");
                shape = FlatShape::Round;
            } else {
                m_icons.uvOf(slot, iconUv0, iconUv1);
            }
        }
        vec2 mn = u.min, mx = u.max;
        float fill = 1.f;
        int quarter = 0;
        bool mirror = false;
        float amount = clamp01(im.fillAmount);
        switch (im.fillMethod) {
            case Image::FillMethod::None: break;
            case Image::FillMethod::Radial:
                fill = amount;
                // C++ keeps the sign in %, so the second step turns -1 into 3. The values 0 to 3
                // start the fill at the top, right, bottom and left.
                quarter = ((im.fillOrigin % 4) + 4) % 4;
                mirror = !im.fillClockwise;
                break;
            case Image::FillMethod::Horizontal:
                // Origin 1 keeps the right edge, any other value the left: 100 to 300 at amount
                // 0.25 becomes 250 to 300 or 100 to 150.
                if (im.fillOrigin == 1) mn.x = mx.x - (mx.x - mn.x) * amount;
                else mx.x = mn.x + (mx.x - mn.x) * amount;
                break;
            case Image::FillMethod::Vertical:
                if (im.fillOrigin == 1) mn.y = mx.y - (mx.y - mn.y) * amount;
                else mx.y = mn.y + (mx.y - mn.y) * amount;
                break;
        }
        // An empty fill draws nothing and is not counted; with FillMethod::None the amount is
        // ignored and the image is drawn whole.
        if (amount <= 0.f && im.fillMethod != Image::FillMethod::None) continue;
        vec3 c[4];
        corners(u, mn, mx, c);
        float w = glm::length(c[1] - c[0]), h = glm::length(c[3] - c[0]);
        float aspect = h > 1e-6f ? w / h : 1.f;
        // The shader fills clockwise from the top; other origins and
        // directions turn and mirror the quad's coordinates instead.
        vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (vec2& t : uv) {
            vec2 p = t * 2.f - 1.f;
            // Each step is a quarter turn about the centre: after one, the quad's corner (0, 0)
            // reads the shape's (1, 0). Mirroring comes after the turns, so it reverses the
            // direction but keeps the starting side.
            for (int k = 0; k < quarter; ++k) p = vec2(-p.y, p.x);
            if (mirror) p.x = -p.x;
            t = (p + 1.f) * 0.5f;
            if (shape == FlatShape::Icon) t = iconUv0 + t * (iconUv1 - iconUv0);
        }
        // After an odd number of quarter turns the shape's width runs along the quad's height, so
        // a 200 x 100 image is passed as 0.5, not 2.
        if (quarter % 2) aspect = 1.f / aspect;
        m_ui.quadUv(c, uv, u.color, shape, fill, aspect);
        ++m_stats.uiImages;
    }

    // The floating joystick over everything, except while the game is paused
    // or a panel lies where it is: it steers nothing there.
    const JoystickOverlay& j = joystick();
    if (j.visible && j.radius > 0.f && engine.time().timeScale > 0.f && !uiCovers(m_list, j.base)) {
        auto square = [&](vec2 centre, float r, Color col, FlatShape s, float thick) {
            // Joystick positions count y down from the top, the batch up from the bottom: 700 on a
            // screen 720 pixels high becomes 20.
            vec2 p(centre.x, screen.y - centre.y);
            m_ui.quad(vec3(p.x - r, p.y - r, 0), vec3(p.x + r, p.y - r, 0), vec3(p.x + r, p.y + r, 0),
                      vec3(p.x - r, p.y + r, 0), col, s, 1.f, thick);
        };
        square(j.base, j.radius, Color(0, 0, 0, 0.22f), FlatShape::Disc, 0.f);
        square(j.base, j.radius, Color(1, 1, 1, 0.55f), FlatShape::Ring, 0.08f);
        square(j.knob, j.radius * 0.42f, Color(1, 1, 1, 0.85f), FlatShape::Knob, 0.f);
    }

    if (!overlay()) return;
    // Frame times: one bar per frame, 16.7 ms marked; then the figures.
    const float barW = 2.f, scale = 3.f, x0 = 8.f, y0 = 8.f;
    // At 3 pixels per millisecond the height of 100 pixels is reached at about 33.3 ms; the bars
    // of slower frames are capped there.
    const float graphW = barW * float(kFrameHistory), graphH = 50.f * scale / 3.f * 2.f;
    m_ui.quad(vec3(x0 - 4, y0 - 4, 0), vec3(x0 + graphW + 4, y0 - 4, 0), vec3(x0 + graphW + 4, y0 + graphH + 26, 0),
              vec3(x0 - 4, y0 + graphH + 26, 0), Color(0, 0, 0, 0.55f), FlatShape::Quad);
    float worst = 0.f, sum = 0.f;
    int n = 0;
    for (size_t i = 0; i < kFrameHistory; ++i) {
        // Walks the ring once from the cursor, wrapping at its end. A slot of 0 or less leaves a
        // gap in the graph and stays out of the average.
        float ms = frameTimes()[(frameCursor() + i) % kFrameHistory];
        if (ms <= 0.f) continue;
        worst = std::max(worst, ms);
        sum += ms;
        ++n;
        float hgt = std::min(ms * scale, graphH);
        Color col = ms <= 17.f   ? Color(0.3f, 0.9f, 0.4f, 0.9f)
                    : ms <= 34.f ? Color(1, 0.8f, 0.2f, 0.9f)
                                 : Color(1, 0.3f, 0.3f, 0.9f);
        float x = x0 + float(i) * barW;
        m_ui.quad(vec3(x, y0, 0), vec3(x + barW, y0, 0), vec3(x + barW, y0 + hgt, 0), vec3(x, y0 + hgt, 0), col,
                  FlatShape::Quad);
    }
    float line = y0 + 16.67f * scale;
    m_ui.quad(vec3(x0, line, 0), vec3(x0 + graphW, line, 0), vec3(x0 + graphW, line + 1, 0), vec3(x0, line + 1, 0),
              Color(1, 1, 1, 0.6f), FlatShape::Quad);
    char text[128];
    // The rate is frames over total time, not a mean of rates: 10, 20 and 30 ms give 3000 / 60 =
    // 50 fps. With no frame recorded it is 0, which avoids 0 / 0.
    std::snprintf(text, sizeof text, "%.0f fps  worst %.1f ms  %d shapes  %d draws", n ? 1000.f * float(n) / sum : 0.f,
                  worst, m_stats.meshes, m_stats.drawCalls);
    layoutText(
        m_font, text, false, TextAlign::Left, vec2(x0, y0 + graphH + 4), vec2(x0 + graphW, y0 + graphH + 22), 15.f,
        Color(1, 1, 1, 1), [](vec2 p) { return vec3(p, 0.f); }, m_ui);
    (void)engine;
}

}  // namespace rb
