// The game window in a browser: the page's canvas (#canvas) with a WebGL2
// context, which is OpenGL ES 3.0 to the renderer. The canvas keeps its CSS
// size (the page makes it fill the screen); its drawing buffer follows that
// size times the device pixel ratio, so a phone draws at its real resolution.
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math_types.h"
#include "engine/platform/window.h"

namespace rb {

namespace {
constexpr const char* kCanvas = "#canvas";

glm::ivec2 cssSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return {int(w), int(h)};
}

// Sizes the drawing buffer to the CSS box at the device pixel ratio.
void fitCanvas() {
    glm::ivec2 css = cssSize();
    double ratio = emscripten_get_device_pixel_ratio();
    int w = std::max(1, int(std::lround(css.x * ratio))), h = std::max(1, int(std::lround(css.y * ratio)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvas();
    return EM_FALSE;
}
}  // namespace

Window::~Window() { close(); }

bool Window::open(const Options&, std::string& error) {
    EmscriptenWebGLContextAttributes attr;
    emscripten_webgl_init_context_attributes(&attr);
    attr.majorVersion = 2;
    attr.minorVersion = 0;
    attr.alpha = EM_FALSE;
    attr.depth = EM_TRUE;
    attr.stencil = EM_FALSE;
    attr.antialias = EM_TRUE;
    // The screenshot test reads the canvas back after the frame was shown.
    attr.preserveDrawingBuffer = EM_TRUE;
    fitCanvas();
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attr);
    if (ctx <= 0) {
        error = "no WebGL2 context on " + std::string(kCanvas);
        return false;
    }
    emscripten_webgl_make_context_current(ctx);
    m_context = reinterpret_cast<void*>(ctx);
    m_es = true;
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_description = std::string(v ? v : "?") + ", " + (r ? r : "?");
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    return true;
}

void Window::close() {
    if (!m_context) return;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(reinterpret_cast<intptr_t>(m_context)));
    m_context = nullptr;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const { return cssSize(); }

// The browser presents the canvas when the frame callback returns.
void Window::swap() {}

// requestAnimationFrame always follows the display.
bool Window::setVsync(bool) { return true; }

void Window::setFullscreen(bool on) {
    if (on == m_fullscreen) return;
    EmscriptenFullscreenStrategy s{};
    s.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
    s.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
    s.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    bool ok = on ? emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &s) == EMSCRIPTEN_RESULT_SUCCESS
                 : emscripten_exit_fullscreen() == EMSCRIPTEN_RESULT_SUCCESS;
    if (ok) m_fullscreen = on;
}

void* Window::glProcAddress(const char* name) { return emscripten_webgl_get_proc_address(name); }

}  // namespace rb
