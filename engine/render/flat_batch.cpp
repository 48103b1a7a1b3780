/*
 * Turns shapes and lines into runs of FlatVertex on the CPU, and splits text into the lines that
 * layoutText then draws. The quad calls append four vertices with the same params on each, because
 * drawFlat reads shape and fill from the first vertex of a group only. Vertices are appended in
 * call order, which is also the draw order, until clear() empties the list. Keep lines and quads
 * in separate batches, since two line vertices would shift the groups of four after them.
 */
#include "engine/render/flat_batch.h"

#include <algorithm>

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

// Cuts in world x and z, so lo.y and hi.y are z bounds. Position and uv are interpolated together;
// height follows along but is not tested.
void FlatBatch::quadClipped(const vec3 (&corners)[4], Color color, FlatShape shape, float fill, float thickness,
                            float aspect, vec2 lo, vec2 hi) {
    struct V {
        vec3 p;
        vec2 uv;
    };
    // Sutherland-Hodgman against the four sides; a quad gains at most one corner per side.
    V a[8] = {{corners[0], {0, 0}}, {corners[1], {1, 0}}, {corners[2], {1, 1}}, {corners[3], {0, 1}}}, b[8];
    int n = 4;
    auto clip = [&](int axis, float bound, bool keepAbove) {
        auto inside = [&](const V& v) { return keepAbove ? v.p[axis] >= bound : v.p[axis] <= bound; };
        int m = 0;
        for (int i = 0; i < n && m < 8; ++i) {
            const V& cur = a[i];
            const V& next = a[(i + 1) % n];
            if (inside(cur)) b[m++] = cur;
            // The two ends lie on different sides here, so their coordinates differ and the
            // division is not by zero. From x 0 to 4 with bound 1, t is 0.25 and a uv running 0 to
            // 1 becomes 0.25.
            if (inside(cur) != inside(next) && m < 8) {
                const float t = (bound - cur.p[axis]) / (next.p[axis] - cur.p[axis]);
                b[m++] = {cur.p + (next.p - cur.p) * t, cur.uv + (next.uv - cur.uv) * t};
            }
        }
        n = m;
        for (int i = 0; i < n; ++i) a[i] = b[i];
    };
    clip(0, lo.x, true);
    clip(0, hi.x, false);
    clip(2, lo.y, true);
    clip(2, hi.y, false);
    if (n < 3) return;
    // A fan, two triangles per quad of the batch (the last one folded when odd).
    const vec4 params(float(shape), fill, thickness, aspect);
    // Five corners give 0,1,2,3 and then 0,3,4,4; three give 0,1,2,2.
    for (int i = 1; i + 1 < n; i += 2) {
        const V& v2 = a[std::min(i + 2, n - 1)];
        vertices.push_back({a[0].p, a[0].uv, color, params});
        vertices.push_back({a[i].p, a[i].uv, color, params});
        vertices.push_back({a[i + 1].p, a[i + 1].uv, color, params});
        vertices.push_back({v2.p, v2.uv, color, params});
    }
}

void FlatBatch::line(vec3 a, vec3 b, Color color) {
    vec4 params(float(FlatShape::Solid), 1, 0, 1);
    vertices.push_back({a, vec2(0.f), color, params});
    vertices.push_back({b, vec2(0.f), color, params});
}

// The returned views point into `text`, which must outlive them.
std::vector<std::string_view> wrapLines(const FontAtlas& font, std::string_view text, bool bold, float size,
                                        float maxWidth) {
    std::vector<std::string_view> out;
    const float k = font.pixelHeight() > 0.f ? size / font.pixelHeight() : 0.f;
    size_t start = 0;
    // The <= yields a last empty line after a trailing newline: "a\n" gives "a" and "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        // Greedy: as many words as fit, then the next line.
        while (maxWidth > 0.f && k > 0.f && font.lineWidth(para, bold) * k > maxWidth) {
            // Keeps the last space whose prefix still fits. At one unit per character and a width
            // of 10, "aaa bbb ccccc" is cut at index 7, leaving "ccccc" for the next pass.
            size_t cut = std::string_view::npos;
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
