#pragma once
// Quads of the flat pipeline built on the CPU: world sprites, particles,
// 3D labels, the UI, shadow blobs and debug lines all go through it, so a
// whole layer is one draw call.
#include <string_view>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/draw_list.h"

namespace rb {

class FontAtlas;

struct FlatVertex {
    vec3 pos;
    vec2 uv;
    Color color;
    vec4 params;  // shape, fill, thickness, aspect
};

class FlatBatch {
public:
    void clear() { vertices.clear(); }
    // Corners in order bottom-left, bottom-right, top-right, top-left; uv
    // runs from uv0 (bottom-left) to uv1 (top-right).
    void quad(vec3 bl, vec3 br, vec3 tr, vec3 tl, Color color, FlatShape shape, float fill = 1.f, float thickness = 0.f,
              float aspect = 1.f, vec2 uv0 = vec2(0.f), vec2 uv1 = vec2(1.f));
    // A quad with its own uv per corner (same corner order).
    void quadUv(const vec3 (&corners)[4], const vec2 (&uvs)[4], Color color, FlatShape shape, float fill, float aspect);
    // A quad (corners and uvs as `quad`) with the part outside the world
    // rectangle lo..hi (x, z) cut away; the uvs of the cut edges follow the
    // quad, so a shape drawn in it is cut, not squeezed. Nothing when the
    // quad lies wholly outside.
    void quadClipped(const vec3 (&corners)[4], Color color, FlatShape shape, float fill, float thickness, float aspect,
                     vec2 lo, vec2 hi);
    void line(vec3 a, vec3 b, Color color);  // two vertices for GL_LINES
    size_t quadCount() const { return vertices.size() / 4; }
    std::vector<FlatVertex> vertices;
};

enum class TextAlign { Left, Center, Right };

// Lays `text` out inside a box (lines stacked and centred vertically) in a
// 2D frame and emits one glyph quad per visible character; `place` maps the
// frame's points to the batch's space. `size` is the line's font size in
// frame units. Returns the number of glyphs emitted.
template <class Place>
int layoutText(const FontAtlas& font, std::string_view text, bool bold, TextAlign align, vec2 boxMin, vec2 boxMax,
               float size, Color color, const Place& place, FlatBatch& out);

}  // namespace rb

#include "engine/render/font_atlas.h"

namespace rb {

// The lines of `text` as drawn: split at '\n', and, when `maxWidth` > 0,
// wrapped at spaces so no line is wider than it (a single word wider than
// the box stays whole on its own line).
std::vector<std::string_view> wrapLines(const FontAtlas& font, std::string_view text, bool bold, float size,
                                        float maxWidth);

template <class Place>
int layoutText(const FontAtlas& font, std::string_view text, bool bold, TextAlign align, vec2 boxMin, vec2 boxMax,
               float size, Color color, const Place& place, FlatBatch& out) {
    if (!font.ready() || text.empty()) return 0;
    const float k = size / font.pixelHeight();
    const std::vector<std::string_view> lines = wrapLines(font, text, bold, size, boxMax.x - boxMin.x);
    const float lineH = font.lineHeight() * k;
    const float textH = float(lines.size() - 1) * lineH + (font.ascent() + font.descent()) * k;
    float baseline = (boxMin.y + boxMax.y) * 0.5f + textH * 0.5f - font.ascent() * k;
    int emitted = 0;
    for (std::string_view line : lines) {
        float w = font.lineWidth(line, bold) * k;
        float x = align == TextAlign::Left    ? boxMin.x
                  : align == TextAlign::Right ? boxMax.x - w
                                              : (boxMin.x + boxMax.x) * 0.5f - w * 0.5f;
        for (size_t i = 0; i < line.size();) {
            const FontAtlas::Glyph& g = font.glyph(nextCodepoint(line, i), bold);
            if (g.off1.x > g.off0.x) {
                vec2 p0(x + g.off0.x * k, baseline - g.off1.y * k), p1(x + g.off1.x * k, baseline - g.off0.y * k);
                out.quad(place(p0), place(vec2(p1.x, p0.y)), place(p1), place(vec2(p0.x, p1.y)), color,
                         FlatShape::Glyph, 1.f, 0.f, 1.f, vec2(g.uv0.x, g.uv1.y), vec2(g.uv1.x, g.uv0.y));
                ++emitted;
            }
            x += g.advance * k;
        }
        baseline -= lineH;
    }
    return emitted;
}

}  // namespace rb
