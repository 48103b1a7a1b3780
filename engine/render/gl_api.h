/*
 * Keeps the set of OpenGL functions in a single list macro and expands it wherever code is needed
 * for each of them. Api expands it into null function pointers, and load() in gl_api.cpp expands
 * it again into the lookups that fill them, so a new function takes one new line in the list and
 * nothing else. GlRenderer::init calls load() before it creates any GL object, and the renderer
 * then makes its calls through the global `api`. On some platforms the pointers belong to the
 * context they were looked up in, so that context has to be current for the calls too.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time through the
// window's lookup (SDL_GL_GetProcAddress) so the same code runs on desktop GL
// 3.3 core and on OpenGL ES 3.0 (phones): only functions both share are listed. glcorearb.h
// gives the types and constants without declaring any prototypes.
#include <GL/glcorearb.h>

namespace rb::gl {

// Each entry gives the return type, the name without its "gl" prefix and the parameter types. The
// name serves both as the member of Api and, in load(), as the text of the lookup: Viewport
// becomes api.Viewport and "glViewport", so the spelling must match GL exactly. The parameter
// types stay in parentheses because their commas would otherwise split them into several macro
// arguments. load() casts to the signature written here without checking it, so a wrong type still
// compiles. An entry is mandatory: one that a driver does not return makes load() fail.
#define RB_GL_FUNCTIONS(X)                                                                               \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                                  \
    X(void, Scissor, (GLint, GLint, GLsizei, GLsizei))                                                   \
    X(void, Clear, (GLbitfield))                                                                         \
    X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                            \
    X(void, Enable, (GLenum))                                                                            \
    X(void, Disable, (GLenum))                                                                           \
    X(void, BlendFunc, (GLenum, GLenum))                                                                 \
    X(void, BlendFuncSeparate, (GLenum, GLenum, GLenum, GLenum))                                         \
    X(void, BlendEquation, (GLenum))                                                                     \
    X(void, DepthMask, (GLboolean))                                                                      \
    X(void, DepthFunc, (GLenum))                                                                         \
    X(void, ColorMask, (GLboolean, GLboolean, GLboolean, GLboolean))                                     \
    X(void, CullFace, (GLenum))                                                                          \
    X(void, FrontFace, (GLenum))                                                                         \
    X(void, PolygonOffset, (GLfloat, GLfloat))                                                           \
    X(const GLubyte*, GetString, (GLenum))                                                               \
    X(void, GetIntegerv, (GLenum, GLint*))                                                               \
    X(GLenum, GetError, ())                                                                              \
    X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                         \
    X(void, PixelStorei, (GLenum, GLint))                                                                \
    X(void, Finish, ())                                                                                  \
    X(GLuint, CreateShader, (GLenum))                                                                    \
    X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                         \
    X(void, CompileShader, (GLuint))                                                                     \
    X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                                       \
    X(void, GetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                      \
    X(void, DeleteShader, (GLuint))                                                                      \
    X(GLuint, CreateProgram, ())                                                                         \
    X(void, AttachShader, (GLuint, GLuint))                                                              \
    X(void, LinkProgram, (GLuint))                                                                       \
    X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                                      \
    X(void, GetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                     \
    X(void, UseProgram, (GLuint))                                                                        \
    X(void, DeleteProgram, (GLuint))                                                                     \
    X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                                \
    X(void, Uniform1i, (GLint, GLint))                                                                   \
    X(void, Uniform1f, (GLint, GLfloat))                                                                 \
    X(void, Uniform2f, (GLint, GLfloat, GLfloat))                                                        \
    X(void, Uniform3f, (GLint, GLfloat, GLfloat, GLfloat))                                               \
    X(void, Uniform4f, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                                      \
    X(void, UniformMatrix4fv, (GLint, GLsizei, GLboolean, const GLfloat*))                               \
    X(void, GenBuffers, (GLsizei, GLuint*))                                                              \
    X(void, BindBuffer, (GLenum, GLuint))                                                                \
    X(void, BufferData, (GLenum, GLsizeiptr, const void*, GLenum))                                       \
    X(void, BufferSubData, (GLenum, GLintptr, GLsizeiptr, const void*))                                  \
    X(void, DeleteBuffers, (GLsizei, const GLuint*))                                                     \
    X(void, GenVertexArrays, (GLsizei, GLuint*))                                                         \
    X(void, BindVertexArray, (GLuint))                                                                   \
    X(void, DeleteVertexArrays, (GLsizei, const GLuint*))                                                \
    X(void, VertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))               \
    X(void, EnableVertexAttribArray, (GLuint))                                                           \
    X(void, VertexAttribDivisor, (GLuint, GLuint))                                                       \
    X(void, DrawArrays, (GLenum, GLint, GLsizei))                                                        \
    X(void, DrawElements, (GLenum, GLsizei, GLenum, const void*))                                        \
    X(void, DrawElementsInstanced, (GLenum, GLsizei, GLenum, const void*, GLsizei))                      \
    X(void, GenTextures, (GLsizei, GLuint*))                                                             \
    X(void, BindTexture, (GLenum, GLuint))                                                               \
    X(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))    \
    X(void, TexSubImage2D, (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)) \
    X(void, TexParameteri, (GLenum, GLenum, GLint))                                                      \
    X(void, GenerateMipmap, (GLenum))                                                                    \
    X(void, ActiveTexture, (GLenum))                                                                     \
    X(void, DeleteTextures, (GLsizei, const GLuint*))                                                    \
    X(void, GenFramebuffers, (GLsizei, GLuint*))                                                         \
    X(void, BindFramebuffer, (GLenum, GLuint))                                                           \
    X(void, FramebufferTexture2D, (GLenum, GLenum, GLenum, GLuint, GLint))                               \
    X(GLenum, CheckFramebufferStatus, (GLenum))                                                          \
    X(void, DeleteFramebuffers, (GLsizei, const GLuint*))

// A member is null until load() stores a pointer in it, and calling it before then is a call
// through a null pointer. load() fills the members in list order, so after a failure the ones
// before the missing function are set and the missing one is null; a false result therefore means
// that none should be used. GlRenderer keeps to this by leaving m_ready false until init() has
// finished, and its render, finish, readPixels and shutdown do nothing while it is false.
struct Api {
// Turns one list entry into a member declaration. X(void, Clear, (GLbitfield)) becomes
// void(APIENTRY* Clear)(GLbitfield) = nullptr, so the parenthesised types drop straight in as the
// parameter list. APIENTRY is the calling convention of GL functions, which matters on 32-bit
// Windows and is empty on most other platforms; the cast in load() has to name the same one or the
// assignment would not compile there.
#define RB_GL_MEMBER(ret, name, args) ret(APIENTRY* name) args = nullptr;
    // The helper is undefined straight after this expansion so that it does not leak into the
    // files that include this header. RB_GL_FUNCTIONS itself stays defined, since gl_api.cpp
    // expands it with a helper of its own.
    RB_GL_FUNCTIONS(RB_GL_MEMBER)
#undef RB_GL_MEMBER
};

// The loaded entry points; valid after load() succeeded on a current context.
extern Api api;

// Looks up one entry point of the current context by name ("glViewport").
using ProcAddress = void* (*)(const char* name);

// Loads every entry point from the current context. On failure `missing`
// names the first function the driver does not have.
bool load(ProcAddress getProc, const char*& missing);

}  // namespace rb::gl
