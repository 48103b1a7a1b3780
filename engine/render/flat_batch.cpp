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

}  // namespace rb
