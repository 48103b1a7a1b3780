// The game window in a browser: the page's canvas (#canvas) with a WebGL2
// context, which is OpenGL ES 3.0 to the renderer. The canvas keeps its CSS
// size (the page makes it fill the screen's safe area); its drawing buffer
// follows that size times the pixels per CSS pixel of web_canvas.h.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math_types.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/window.h"

namespace rb {

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr double kDefaultCap = 2.0;

// The page's settings from its address (web/shell.js), read once.
struct CanvasSettings {
    double cap = kDefaultCap;
    double scale = 1.0;
    bool scaleFixed = false;
    bool read = false;
};

CanvasSettings& settings() {
    static CanvasSettings s;
    if (!s.read) {
        s.read = true;
        double cap = EM_ASM_DOUBLE({ return Number(Module['rbPixelRatio']) || 0; });
        double scale = EM_ASM_DOUBLE({ return Number(Module['rbRenderScale']) || 0; });
        if (cap > 0) s.cap = std::clamp(cap, 0.5, 4.0);
        if (scale > 0) {
            s.scale = std::clamp(scale, 0.25, 1.0);
            s.scaleFixed = true;
        }
    }
    return s;
}

glm::ivec2 cssSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return {int(w), int(h)};
}

// Sizes the drawing buffer to the CSS box.
void fitCanvas() {
    glm::ivec2 css = cssSize();
    double ratio = web_canvas::pixelsPerCssPixel();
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

namespace web_canvas {
double devicePixelRatio() { return emscripten_get_device_pixel_ratio(); }
double pixelRatioCap() { return settings().cap; }
double renderScale() { return settings().scale; }
bool renderScaleFixed() { return settings().scaleFixed; }
void setRenderScale(double scale) {
    settings().scale = std::clamp(scale, 0.25, 1.0);
    fitCanvas();
}
double pixelsPerCssPixel() { return std::min(devicePixelRatio(), pixelRatioCap()) * renderScale(); }
}  // namespace web_canvas

Window::~Window() { close(); }

bool Window::open(const Options&, std::string& error) {
    EmscriptenWebGLContextAttributes attr;
    emscripten_webgl_init_context_attributes(&attr);
    attr.majorVersion = 2;
    attr.minorVersion = 0;
    attr.alpha = EM_FALSE;
    attr.depth = EM_TRUE;
    attr.stencil = EM_FALSE;
    // Multisampling pays where pixels are large; from two pixels per CSS
    // pixel on, edges are fine without it and the fill rate is spared.
    attr.antialias = web_canvas::pixelsPerCssPixel() < 2.0 ? EM_TRUE : EM_FALSE;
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
