// The game in a browser page: runWindowed for the web build. The browser owns
// the frame loop, so the engine runs from a requestAnimationFrame callback
// (one frame per display refresh) instead of a loop of its own. The page's
// canvas, WebGL2, Web Audio, touch and navigator.vibrate stand in for SDL;
// preferences live in IndexedDB (the page mounts it, web/shell.js).
//
// The page (web/index.html) can hold the game: while its first-tap card or
// its "turn your phone" hint is shown, and while the page is hidden, time
// stands still. Coming back from the hint or from another tab, a player finds
// the level's pause panel rather than a fight under way.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "app/pose_sampler.h"
#include "app/runner.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/platform/input_devices.h"
#include "engine/platform/preferences.h"
#include "engine/platform/web/web_audio_device.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_input.h"
#include "engine/platform/web/web_vibration.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/ui/button.h"

namespace rb {

namespace {

// What the page holds the game for (Module.rbHold, set by web/index.html):
// 1 its first-tap card, 2 a phone held sideways, 4 a problem it shows.
constexpr int kHoldTurn = 2;
// The game holds only after its opening half second, so the picture behind
// the card is the level rather than the black of its fade-in.
constexpr double kOpeningSeconds = 0.5;

// The level's pause control: the button that opens its settings panel.
constexpr const char* kPauseOperation = "showsettingspanel";

// Frames slower than this for a while lower the render scale (unless the
// page's address fixed it), down to one drawing-buffer pixel per CSS pixel.
constexpr double kSlowFrameMs = 1000.0 / 50.0;
constexpr int kWarmupFrames = 120;  // shader builds and first uploads are not the steady state
constexpr int kJudgedFrames = 90;

struct Page {
    Engine& engine;
    RunOptions opt;
    Window window;
    std::shared_ptr<GlRenderer> renderer;  // null while the WebGL context is lost
    InputDevices devices;
    std::unique_ptr<WebInput> input;
    std::unique_ptr<InputPlayer> player;
    std::unique_ptr<PoseSampler> poses;
    bool scripted = false;
    double last = 0;  // ms, the previous frame's time
    double began = 0;
    bool hidden = false;
    int held = 0;              // Module.rbHold as of the last frame
    bool pauseOnReturn = false;
    long frames = 0;
    glm::ivec2 drawnSize{0};   // the drawing buffer of the last picture
    // The render scale's judgement: frames since play went on, and their time.
    int playedFrames = 0;
    int judged = 0;
    double judgedMs = 0;
    std::map<std::string, int> stored;  // preferences as last written to IndexedDB
    explicit Page(Engine& e) : engine(e) {}
};

Page* g_page = nullptr;  // for the page's state queries below

void showProblem(const std::string& text) {
    EM_ASM({ if (Module['rbProblem']) Module['rbProblem'](UTF8ToString($0)); else console.error(UTF8ToString($0)); },
           text.c_str());
}

// Writes the preferences folder back to IndexedDB after a change.
void persistPreferences(Page& p) {
    if (p.engine.prefs().values() == p.stored) return;
    p.stored = p.engine.prefs().values();
    EM_ASM({
        if (typeof rbSavePreferences == 'function') rbSavePreferences();
    });
}

void finish(Page& p) {
    emscripten_cancel_main_loop();
    p.engine.trace().close();
    std::printf("roombrawl: stopped\n");
    std::fflush(stdout);
}

// Presses the level's pause control when there is one to press (a level in
// play; not Home, not a level already paused or finished).
void openPausePanel(Page& p) {
    Scene* scene = p.engine.activeScene();
    if (!scene || p.engine.time().timeScale == 0.f) return;
    for (Button* b : scene->findObjectsOfType<Button>())
        if (b->operation == kPauseOperation && b->usable()) {
            p.engine.services().input.pressedOperation = kPauseOperation;
            return;
        }
}

bool createRenderer(Page& p, std::string& error) {
    auto renderer = std::make_shared<GlRenderer>();
    if (!renderer->init(&Window::glProcAddress, true, p.engine.content().root(), error)) return false;
    if (p.opt.debugOverlay) renderer->setOverlay(true);
    p.renderer = renderer;
    p.engine.services().renderer = renderer;
    p.drawnSize = glm::ivec2(0);
    return true;
}

void draw(Page& p, glm::ivec2 drawable, float dt) {
    if (!p.renderer) return;
    p.renderer->setJoystick(p.devices.overlay());
    p.renderer->render(p.engine, drawable, dt);
    p.drawnSize = drawable;
}

// Slow frames for a while: fewer pixels. Never back up within a visit, so
// the picture does not pump; the next visit starts sharp again.
void judgeFrameTime(Page& p, double ms) {
    if (web_canvas::renderScaleFixed()) return;
    if (++p.playedFrames <= kWarmupFrames) {
        p.judged = 0;
        p.judgedMs = 0;
        return;
    }
    p.judgedMs += ms;
    if (++p.judged < kJudgedFrames) return;
    const double mean = p.judgedMs / p.judged;
    p.judged = 0;
    p.judgedMs = 0;
    const double ratio = std::min(web_canvas::devicePixelRatio(), web_canvas::pixelRatioCap());
    const double floor = std::min(1.0, std::max(0.5, 1.0 / ratio));
    const double scale = web_canvas::renderScale();
    if (mean <= kSlowFrameMs || scale <= floor) return;
    web_canvas::setRenderScale(std::max(floor, scale * 0.8));
    p.playedFrames = 0;  // the new size settles before it is judged
    std::printf("roombrawl: render scale %.2f (frames took %.1f ms)\n", web_canvas::renderScale(), mean);
    std::fflush(stdout);
}

void frame(void* data) {
    Page& p = *static_cast<Page*>(data);
    double now = emscripten_get_now();
    double ms = now - p.last;
    float dt = float(std::min(ms / 1000.0, 0.1));
    p.last = now;
    if (p.hidden) return;

    glm::ivec2 drawable = p.window.drawableSize(), css = p.window.windowSize();
    const bool opening = p.engine.time().unscaledTime < kOpeningSeconds;
    const int held = opening ? 0 : EM_ASM_INT({ return Module['rbHold'] | 0; });
    if ((p.held & kHoldTurn) && !(held & kHoldTurn)) p.pauseOnReturn = true;
    p.held = held;
    if (held) {
        // A resize clears the canvas: the still picture is drawn again.
        if (drawable != p.drawnSize) draw(p, drawable, 0.f);
        p.playedFrames = 0;
        return;
    }
    if (p.pauseOnReturn) {
        p.pauseOnReturn = false;
        openPausePanel(p);
    }

    vec2 scale(css.x > 0 ? float(drawable.x) / float(css.x) : 1.f, css.y > 0 ? float(drawable.y) / float(css.y) : 1.f);
    p.input->setScale(scale);
    if (p.input->toggleOverlayRequested() && p.renderer) p.renderer->setOverlay(!p.renderer->overlay());
    p.devices.apply(p.engine, vec2(drawable), !p.scripted);
    if (p.scripted && !p.player->apply(p.engine, p.engine.time().unscaledTime)) return finish(p);

    p.engine.frame(dt);
    p.poses->afterFrame(p.engine);
    draw(p, drawable, dt);
    if (++p.frames == 1) EM_ASM({ if (Module['rbFirstFrame']) Module['rbFirstFrame'](); });
    else judgeFrameTime(p, ms);
    persistPreferences(p);
    if (p.engine.quitRequested() || (p.opt.seconds >= 0 && (now - p.began) / 1000.0 >= p.opt.seconds)) finish(p);
}

// A hidden page stops the game and its sound; shown again, it opens the
// pause panel and waits for the player.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Page& p = *static_cast<Page*>(data);
    if (p.hidden == bool(e->hidden)) return EM_FALSE;
    p.hidden = e->hidden;
    if (p.hidden) {
        WebAudioDevice::suspend();
    } else {
        WebAudioDevice::resume();
        p.last = emscripten_get_now();
        p.pauseOnReturn = true;
    }
    std::printf("roombrawl: %s\n", p.hidden ? "paused (page hidden)" : "resumed");
    std::fflush(stdout);
    return EM_FALSE;
}

// A lost WebGL context (the GPU reset, or the browser took it back) takes
// every GL object with it. The game goes on unseen; when the browser gives
// the context back, a new renderer builds them all again.
EM_BOOL onContextLost(int, const void*, void* data) {
    Page& p = *static_cast<Page*>(data);
    p.renderer.reset();  // its deletes are no-ops on a lost context
    p.engine.services().renderer = std::make_shared<NullRenderer>();
    std::printf("roombrawl: WebGL context lost\n");
    std::fflush(stdout);
    return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL onContextRestored(int, const void*, void* data) {
    Page& p = *static_cast<Page*>(data);
    // Extensions belong to the context of the moment: enabled again.
    EM_ASM({
        var c = GL.currentContext;
        if (c && GL.initExtensions) {
            c.initExtensionsDone = false;
            GL.initExtensions(c);
        }
    });
    std::string error;
    if (!createRenderer(p, error)) {
        showProblem("The picture could not be drawn again after the graphics were reset: " + error);
        return EM_TRUE;
    }
    std::printf("roombrawl: WebGL context restored, drawing again\n");
    std::fflush(stdout);
    return EM_TRUE;
}

}  // namespace

int runWindowed(Engine& engine, const RunOptions& opt, std::vector<InputCommand> input) {
    Services& sv = engine.services();
    sv.headless = false;
    // Lives as long as the page: the browser calls frame() after this returns.
    Page* page = new Page(engine);
    page->opt = opt;
    std::string error;
    if (!page->window.open(Window::Options{}, error)) {
        showProblem("This game draws with WebGL 2, which this browser does not offer (" + error + ").");
        return 2;
    }
    if (!createRenderer(*page, error)) {
        showProblem("The game cannot draw here: " + error);
        return 2;
    }
    auto audio = std::make_shared<WebAudioDevice>();
    if (audio->open()) sv.audio = audio;
    sv.vibration = std::make_shared<WebVibration>();
    sv.input.screenSize = vec2(page->window.drawableSize());
    page->stored = engine.prefs().values();

    if (!engine.scenes().loadNow(opt.scene)) {
        showProblem("The scene \"" + opt.scene + "\" cannot be loaded: " + engine.scenes().lastError());
        return 2;
    }
    page->scripted = !input.empty();
    page->player = std::make_unique<InputPlayer>(std::move(input));
    page->poses = std::make_unique<PoseSampler>(opt.tracePoses);
    page->input = std::make_unique<WebInput>(page->devices, engine);
    emscripten_set_visibilitychange_callback(page, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback("#canvas", page, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", page, EM_FALSE, onContextRestored);
    page->last = page->began = emscripten_get_now();
    g_page = page;
    std::printf("roombrawl: running %s (%s)\n", opt.scene.c_str(), page->window.description().c_str());
    std::fflush(stdout);
    // 0 fps: requestAnimationFrame. No simulated endless loop: its unwinding
    // would run the destructors of everything on the way out of main.
    emscripten_set_main_loop_arg(frame, page, 0, EM_FALSE);
    return 0;
}

}  // namespace rb

// The game's clock for the page (Module._rb_unscaled_time()): the browser
// tests wait for game time to pass rather than for the wall clock.
extern "C" EMSCRIPTEN_KEEPALIVE double rb_unscaled_time() {
    return rb::g_page ? rb::g_page->engine.time().unscaledTime : -1.0;
}
