/*
 * Holds the GLSL text for lit and flat drawing and turns it into linked GL programs. A build call
 * puts the context's header, then any defines, in front of a body, compiles both stages, links
 * them and looks up the uniform locations. The lit pair shades whole instances per vertex; the
 * flat pair draws quads whose look is fixed at compile time by two macros. Nothing is cached here,
 * so each build call makes a new program that the caller owns through the Program it passed in. A
 * GL context must be current and the `api` entry points loaded before building.
 */
#include "engine/render/gl_shaders.h"

#include <algorithm>
#include <vector>

namespace rb::gl {

namespace {

// Lighting is worked out per vertex: the shapes are low-poly with flat
// faces, so it looks the same, and a software rasteriser pays per pixel only
// for one colour and the blob-shadow lookup.
const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aReceive;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec4 uShadowRect;
uniform vec3 uEye;
out vec4 vShade;
out vec2 vShadowUv;
out float vShadowK;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    // Inverse-transpose of a rotation times a scale, without inverse():
    // divide by the squared axis lengths before applying the matrix.
    vec3 s2 = vec3(dot(aM0.xyz, aM0.xyz), dot(aM1.xyz, aM1.xyz), dot(aM2.xyz, aM2.xyz));
    vec3 n = normalize(mat3(m) * (aNormal / max(s2, vec3(1e-8))));
    // Meshes drawn from both sides (custom ones) light the side seen.
    if (dot(n, uEye - w.xyz) < 0.0) n = -n;
    float diffuse = max(dot(n, uSunDir), 0.0);
    vec3 light = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * n.y) + uSunColor * diffuse;
    vShade = vec4(aColor.rgb * light, aColor.a);
    vShadowUv = (w.xz - uShadowRect.xy) * uShadowRect.zw;
    vShadowK = aReceive * clamp(n.y, 0.0, 1.0);
    gl_Position = uViewProj * w;
}
)";

// Only the blob-shadow lookup happens per pixel. vShadowK is the receive flag times how far the
// surface faces up, so a floor takes the full shadow and a wall none: a mask value of 0.5 halves
// the colour on a floor (1 - 0.5 * 1) and leaves a wall as it was. Alpha is passed through
// untouched.
const char* kLitFs = R"(
in vec4 vShade;
in vec2 vShadowUv;
in float vShadowK;
uniform sampler2D uShadow;
out vec4 fragColor;
void main() {
    // The mask's border texels stay clear, so uvs outside it read no shadow.
    fragColor = vec4(vShade.rgb * (1.0 - texture(uShadow, vShadowUv).r * vShadowK), vShade.a);
}
)";

// Positions get no model matrix here, so they must already be in the space uViewProj expects.
// Colour and params are `flat`: each triangle takes them from a single vertex, so all corners of a
// quad need the same values. vUv serves two purposes, as atlas coordinates for the textured shapes
// and as the 0..1 square that the fragment shader remaps to -1..1.
const char* kFlatVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform mat4 uViewProj;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Shapes are signed distances in the quad's own space: p runs -1..1 on both
// axes, q is p with x stretched to the quad's aspect (units of half height).
// Each shape is its own program (SHAPE and RADIAL are defined in front of
// the source): software rasterisers run every side of a branch, so one
// shader with every shape would cost every shape on every pixel.
const char* kFlatFs = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uFont;
uniform sampler2D uIcons;
out vec4 fragColor;
float cover(float d) {
    float w = max(fwidth(d), 1e-4);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRound(vec2 p, vec2 b, float r) { return sdBox(p, b - vec2(r)) - r; }
float sdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
void main() {
    float fill = vParams.y;
    float th = vParams.z;
    float aspect = vParams.w;
    vec2 p = vUv * 2.0 - 1.0;
    vec2 q = vec2(p.x * aspect, p.y);
    float a = 1.0;
    vec3 rgb = vColor.rgb;
#if SHAPE == 1
    a = cover(length(p) - 1.0);
#elif SHAPE == 2
    float t = clamp(th, 0.02, 1.0);
    a = cover(abs(length(p) - (1.0 - t * 0.5)) - t * 0.5);
#elif SHAPE == 3
    a = cover(sdRound(q, vec2(aspect, 1.0), min(aspect, 1.0) * 0.6));
#elif SHAPE == 4
    float head = sdTriangle(p, vec2(0.0, 1.0), vec2(-0.85, 0.05), vec2(0.85, 0.05));
    float shaft = sdBox(p - vec2(0.0, -0.45), vec2(0.3, 0.55));
    a = cover(min(head, shaft));
#elif SHAPE == 5
    float bar = sdSegment(q, vec2(0.0, 0.35), vec2(0.0, 0.85)) - 0.22 * aspect;
    float spot = length(q - vec2(0.0, -0.62)) - 0.24 * aspect;
    a = cover(min(bar, spot));
#elif SHAPE == 6
    float sole = length((p - vec2(0.0, -0.15)) / vec2(0.55, 0.8)) - 1.0;
    float toes = length((p - vec2(0.1, 0.78)) / vec2(0.45, 0.22)) - 1.0;
    a = cover(min(sole, toes) * 0.5);
#elif SHAPE == 7
    a = cover(sdRound(q, vec2(aspect, 1.0), min(aspect, 1.0) * 0.35));
#elif SHAPE == 8
    float d = length(p);
    a = cover(d - 1.0);
    rgb *= 1.0 - 0.25 * d * d;
#elif SHAPE == 9
    float finger = sdSegment(q, vec2(-0.05, 0.05), vec2(-0.05, 0.8)) - 0.17;
    float palm = sdRound(q - vec2(0.1, -0.45), vec2(0.45, 0.45), 0.25);
    a = cover(min(finger, palm));
#elif SHAPE == 20
    a = texture(uFont, vUv).r;
#elif SHAPE == 21
    a = 1.0 - smoothstep(0.35, 1.0, length(p));
#elif SHAPE == 22
    a = 1.0 - smoothstep(0.3, 1.0, length(p));
#elif SHAPE == 24
    vec4 icon = texture(uIcons, vUv);
    rgb *= icon.rgb;
    a = icon.a;
#endif
#if RADIAL
    // Clockwise from the top: only the filled fraction of the turn shows.
    if (fract(atan(p.x, p.y) / 6.2831853 + 1.0) > fill) a = 0.0;
#endif
#if SHAPE == 21
    fragColor = vec4(vColor.a * a);
#else
    fragColor = vec4(rgb, vColor.a * a);
    if (fragColor.a < 0.004) discard;
#endif
}
)";

// On success the caller owns the shader in `out`. On failure the shader is deleted here, `out`
// keeps its old value and `error` names the stage along with the driver's log.
bool compile(GLenum type, const std::string& src, GLuint& out, std::string& error) {
    GLuint s = api.CreateShader(type);
    const char* text = src.c_str();
    api.ShaderSource(s, 1, &text, nullptr);
    api.CompileShader(s);
    GLint ok = 0;
    api.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        api.GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the terminating zero and may be 0 when there is no log.
        // Keeping at least one zeroed char means log.data() can still be read as an empty string.
        std::vector<char> log(size_t(std::max(len, 1)));
        api.GetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        api.DeleteShader(s);
        return false;
    }
    out = s;
    return true;
}

// Fills `p` only as far as it gets: a compile failure leaves it untouched, a link failure leaves
// id 0 and the old uniform locations. A program already held in `p` is not deleted, so a caller
// that rebuilds must release the old one first.
bool link(bool es, const char* vs, const std::string& defines, const char* fs, Program& p, std::string& error) {
    std::string head = glslHeader(es);
    GLuint v = 0, f = 0;
    if (!compile(GL_VERTEX_SHADER, head + vs, v, error)) return false;
    // The header comes before the defines because #version has to precede everything else in a
    // shader. Only the fragment stage gets the defines, as the vertex bodies test no macros.
    if (!compile(GL_FRAGMENT_SHADER, head + defines + fs, f, error)) {
        // The vertex shader is already compiled by now and would leak if it were not released on
        // this path.
        api.DeleteShader(v);
        return false;
    }
    p.id = api.CreateProgram();
    api.AttachShader(p.id, v);
    api.AttachShader(p.id, f);
    api.LinkProgram(p.id);
    // Deleting an attached shader only marks it: GL frees it once the program goes. Doing it
    // before the status check covers both the success and the failure path.
    api.DeleteShader(v);
    api.DeleteShader(f);
    GLint ok = 0;
    api.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A longer link log is cut to 2047 characters plus the terminating zero.
        char log[2048] = {0};
        api.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        api.DeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    // A name the program does not use gives -1, and GL silently ignores uniform writes to location
    // -1. That lets one Program struct serve both kinds: a plain disc has no active uFont, a lit
    // program has no uIcons.
    auto u = [&](const char* n) { return api.GetUniformLocation(p.id, n); };
    p.uViewProj = u("uViewProj");
    p.uSunDir = u("uSunDir");
    p.uSunColor = u("uSunColor");
    p.uSkyColor = u("uSkyColor");
    p.uGroundColor = u("uGroundColor");
    p.uShadow = u("uShadow");
    p.uShadowRect = u("uShadowRect");
    p.uFont = u("uFont");
    p.uIcons = u("uIcons");
    p.uEye = u("uEye");
    return true;
}

}  // namespace

// ES fragment shaders have no default precision for floats, so the bodies would not compile there
// without these lines. The trailing newline keeps whatever is appended off the directive's line.
std::string glslHeader(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
}

// The lit vertex shader corrects normals for uneven scale. With scale (2, 1, 1), a normal (1, 1,
// 0) is divided by the squares (4, 1, 1) to (0.25, 1, 0), and the matrix then makes it (0.5, 1, 0)
// before normalising.
bool buildLit(bool es, Program& out, std::string& error) { return link(es, kLitVs, "", kLitFs, out, error); }
// Both macros are always defined, since GLSL does not treat an undefined name in #if as 0. A shape
// number without a branch keeps a = 1 and fills the whole quad. With `radial`, the turn starts at
// the top and grows clockwise: the point p = (1, 0) lies at 0.25 of the turn, so it shows once
// fill reaches 0.25. Shape 21 writes its coverage to all four channels and never discards; the
// others write colour with alpha and drop pixels below 0.004.
bool buildFlat(bool es, int shape, bool radial, Program& out, std::string& error) {
    std::string defines = "#define SHAPE " + std::to_string(shape) + "\n#define RADIAL " + (radial ? "1" : "0") + "\n";
    return link(es, kFlatVs, defines, kFlatFs, out, error);
}

// These bodies have no #version line, so put glslHeader() in front before compiling. The flat
// fragment body also needs SHAPE and RADIAL defined after that header.
const char* litVertexSource() { return kLitVs; }
const char* litFragmentSource() { return kLitFs; }
const char* flatVertexSource() { return kFlatVs; }
const char* flatFragmentSource() { return kFlatFs; }

}  // namespace rb::gl
