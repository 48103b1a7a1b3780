#pragma once
// The renderer's shader programs. Sources are written once for both GLSL
// 3.30 core and GLSL ES 3.00: `in`/`out`, explicit attribute locations,
// texture(), one fragment output, no uniform blocks or integer attributes.
// Only the first line differs; glslHeader() picks it for the context.
#include <string>

#include "engine/render/gl_api.h"

namespace rb::gl {

// "#version 330 core" on desktop GL, "#version 300 es" plus default
// precisions on OpenGL ES.
std::string glslHeader(bool es);

struct Program {
    GLuint id = 0;
    GLint uViewProj = -1;
    GLint uSunDir = -1, uSunColor = -1, uSkyColor = -1, uGroundColor = -1;
    GLint uShadow = -1, uShadowRect = -1, uFont = -1, uIcons = -1, uEye = -1;
};

// Builds the lit program (instanced shapes) or a flat one (sprites, text,
// UI, particles, lines, shadow blobs) for one FlatShape value, with or
// without a radial fill. False with the compiler's message.
bool buildLit(bool es, Program& out, std::string& error);
bool buildFlat(bool es, int shape, bool radial, Program& out, std::string& error);

// The bodies, exposed for the shader test that compiles them both ways.
const char* litVertexSource();
const char* litFragmentSource();
const char* flatVertexSource();
const char* flatFragmentSource();

}  // namespace rb::gl
