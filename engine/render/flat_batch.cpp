/*
 * Appends vertices to a batch and splits text into lines. A quad is four vertices in a row
 * carrying the same params, and quadCount() and the renderer find quad q at vertex 4q, so lines
 * and quads have to stay in separate batches. wrapLines serves layoutText, which turns the
 * returned lines into glyph quads.
 */
#include "engine/render/flat_batch.h"

namespace rb {

void FlatBatch::quad(vec3 bl, vec3 br, vec3 tr, vec3 tl, Color color, FlatShape shape, float fill, float thickness,
                     float aspect, vec2 uv0, vec2 uv1) {
    vec4 params(float(shape), fill, thickness, aspect);
    vertices.push_back({bl, uv0, color, params});
    vertices.push_back({br, vec2(uv1.x, uv0.y), color, params});
    vertices.push_back({tr, uv1, color, params});
    vertices.push_back({tl, vec2(uv0.x, uv1.y), color, params});
}

void FlatBatch::quadUv(const vec3 (&c)[4], const vec2 (&uv)[4], Color color, FlatShape shape, float fill,
                       float aspect) {
    vec4 params(float(shape), fill, 0.f, aspect);
    for (int i = 0; i < 4; ++i) vertices.push_back({c[i], uv[i], color, params});
}

void FlatBatch::line(vec3 a, vec3 b, Color color) {
    vec4 params(float(FlatShape::Solid), 1, 0, 1);
    vertices.push_back({a, vec2(0.f), color, params});
    vertices.push_back({b, vec2(0.f), color, params});
}

// The returned views point into `text`, so its characters must outlive them.
std::vector<std::string_view> wrapLines(const FontAtlas& font, std::string_view text, bool bold, float size,
                                        float maxWidth) {
    std::vector<std::string_view> out;
    // With no baked font k is 0, which turns wrapping off below.
    const float k = font.pixelHeight() > 0.f ? size / font.pixelHeight() : 0.f;
    size_t start = 0;
    // The test is <= so that a trailing '\n' yields a last empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        // Greedy: as many words as fit, then the next line.
        while (maxWidth > 0.f && k > 0.f && font.lineWidth(para, bold) * k > maxWidth) {
            size_t cut = std::string_view::npos;
            // Ends with `cut` at the last space whose prefix still fits. If "aa bb" fits but "aa
            // bb cc" does not, cut is 5 and "cc" starts the next line.
            for (size_t sp = para.find(' '); sp != std::string_view::npos; sp = para.find(' ', sp + 1)) {
                if (font.lineWidth(para.substr(0, sp), bold) * k > maxWidth) break;
                cut = sp;
            }
            if (cut == std::string_view::npos) cut = para.find(' ');  // one long word: it stands alone
            if (cut == std::string_view::npos) break;
            out.push_back(para.substr(0, cut));
            size_t next = para.find_first_not_of(' ', cut);
            para = next == std::string_view::npos ? std::string_view() : para.substr(next);
        }
        out.push_back(para);
        start = end + 1;
    }
    return out;
}

}  // namespace rb
