/*
 * Owns an SDL window and its OpenGL context. open() starts SDL video, then creates the window,
 * then the context; if a step fails it returns false with a reason and leaves what it already made
 * in the members, for close() to release in reverse order. The size, swap, vsync and fullscreen
 * calls test for a window first.
 */
#include "engine/platform/window.h"

#include "engine/core/math_types.h"
#include "engine/platform/sdl/sdl_library.h"
#include "engine/render/gl_api.h"

namespace rb {

namespace {

// SDL keeps these attributes between calls and reads them when a context is created, so each
// attempt sets all three again.
SDL_GLContext tryContext(SDL_Window* w, int profile, int major, int minor) {
    sdl::SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    sdl::SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    sdl::SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    return sdl::SDL_GL_CreateContext(w);
}

}  // namespace

Window::~Window() { close(); }

bool Window::open(const Options& o, std::string& error) {
    if (!sdl::load(error)) return false;
    if (sdl::SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + sdl::SDL_GetError();
        return false;
    }
    m_sdlStarted = true;
    // The buffer and colour attributes must be set before the window is created, because they help
    // choose its pixel format.
    sdl::SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl::SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl::SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl::SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl::SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m_window = sdl::SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                     flags);
    if (!m_window) {
        error = std::string("cannot open the window: ") + sdl::SDL_GetError();
        return false;
    }
    // With preferEs false this tries core 3.3, then ES 3.0; with true, the reverse. On success
    // m_es tells which kind was made.
    for (bool es : {o.preferEs, !o.preferEs}) {
        m_context = es ? tryContext(m_window, SDL_GL_CONTEXT_PROFILE_ES, 3, 0)
                       : tryContext(m_window, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
        m_es = es;
        if (m_context) break;
    }
    if (!m_context) {
        error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + sdl::SDL_GetError();
        return false;
    }
    sdl::SDL_GL_MakeCurrent(m_window, m_context);
    sdl::SDL_GL_SetSwapInterval(0);  // the loop paces itself; some drivers refuse, which is fine
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // The strings can be queried only while a context is current, hence after SDL_GL_MakeCurrent.
    if (auto gs = reinterpret_cast<GetString>(sdl::SDL_GL_GetProcAddress("glGetString"))) {
        const char* v = reinterpret_cast<const char*>(gs(GL_VERSION));
        const char* r = reinterpret_cast<const char*>(gs(GL_RENDERER));
        m_description = std::string(v ? v : "?") + ", " + (r ? r : "?");
    }
    if (o.fullscreen) setFullscreen(true);
    return true;
}

void* Window::glProcAddress(const char* name) { return sdl::SDL_GL_GetProcAddress(name); }

// The context goes before its window, and the window before SDL video. Each member is reset, so
// the destructor can call this again after an explicit close.
void Window::close() {
    if (m_context) sdl::SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
    if (m_window) sdl::SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_sdlStarted) sdl::SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_sdlStarted = false;
}

// Counts pixels, which can exceed windowSize() on a high-DPI display: an 800x600 window at scale 2
// may give 1600x1200. Without a window both return zeros.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (m_window) sdl::SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (m_window) sdl::SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

void Window::swap() {
    if (m_window) sdl::SDL_GL_SwapWindow(m_window);
}

bool Window::setVsync(bool on) { return m_window && sdl::SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::setFullscreen(bool on) {
    if (!m_window) return;
    // m_fullscreen changes only when SDL accepts the switch, so a refusal leaves the old state
    // recorded.
    if (sdl::SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m_fullscreen = on;
}

}  // namespace rb
