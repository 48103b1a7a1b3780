// The game in a browser page: runWindowed for the web build. The browser owns
// the frame loop, so the engine runs from a requestAnimationFrame callback
// (one frame per display refresh) instead of a loop of its own. The page's
// canvas, WebGL2, Web Audio, touch and navigator.vibrate stand in for SDL;
// preferences live in IndexedDB (the page mounts it, web/shell.js).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "app/runner.h"
#include "engine/core/services.h"
#include "engine/platform/input_devices.h"
#include "engine/platform/preferences.h"
#include "engine/platform/web/web_audio_device.h"
#include "engine/platform/web/web_input.h"
#include "engine/platform/web/web_vibration.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"

namespace rb {

namespace {

struct Page {
    Engine& engine;
    RunOptions opt;
    Window window;
    std::shared_ptr<GlRenderer> renderer;
    InputDevices devices;
    std::unique_ptr<WebInput> input;
    std::unique_ptr<InputPlayer> player;
    bool scripted = false;
    double last = 0;  // ms, the previous frame's time
    double began = 0;
    bool hidden = false;
    std::map<std::string, int> stored;  // preferences as last written to IndexedDB
    explicit Page(Engine& e) : engine(e) {}
};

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

void frame(void* data) {
    Page& p = *static_cast<Page*>(data);
    double now = emscripten_get_now();
    float dt = float(std::min((now - p.last) / 1000.0, 0.1));
    p.last = now;
    if (p.hidden) return;

    glm::ivec2 drawable = p.window.drawableSize(), css = p.window.windowSize();
    vec2 scale(css.x > 0 ? float(drawable.x) / float(css.x) : 1.f, css.y > 0 ? float(drawable.y) / float(css.y) : 1.f);
    p.input->setScale(scale);
    if (p.input->toggleOverlayRequested()) p.renderer->setOverlay(!p.renderer->overlay());
    p.devices.apply(p.engine, vec2(drawable), !p.scripted);
    if (p.scripted && !p.player->apply(p.engine, p.engine.time().unscaledTime)) return finish(p);

    p.engine.frame(dt);
    p.renderer->setJoystick(p.devices.overlay());
    p.renderer->render(p.engine, drawable, dt);
    persistPreferences(p);
    if (p.engine.quitRequested() || (p.opt.seconds >= 0 && (now - p.began) / 1000.0 >= p.opt.seconds)) finish(p);
}

// A hidden page stops the game and its sound; it goes on where it was when shown.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Page& p = *static_cast<Page*>(data);
    p.hidden = e->hidden;
    if (p.hidden) {
        WebAudioDevice::suspend();
    } else {
        WebAudioDevice::resume();
        p.last = emscripten_get_now();
    }
    std::printf("roombrawl: %s\n", p.hidden ? "paused (page hidden)" : "resumed");
    return EM_FALSE;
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
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    page->renderer = std::make_shared<GlRenderer>();
    if (!page->renderer->init(&Window::glProcAddress, true, engine.content().root(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    sv.renderer = page->renderer;
    if (opt.debugOverlay) page->renderer->setOverlay(true);
    auto audio = std::make_shared<WebAudioDevice>();
    if (audio->open()) sv.audio = audio;
    sv.vibration = std::make_shared<WebVibration>();
    sv.input.screenSize = vec2(page->window.drawableSize());
    page->stored = engine.prefs().values();

    if (!engine.scenes().loadNow(opt.scene)) return 2;
    page->scripted = !input.empty();
    page->player = std::make_unique<InputPlayer>(std::move(input));
    page->input = std::make_unique<WebInput>(page->devices, engine);
    emscripten_set_visibilitychange_callback(page, EM_FALSE, onVisibility);
    page->last = page->began = emscripten_get_now();
    std::printf("roombrawl: running %s (%s)\n", opt.scene.c_str(), page->window.description().c_str());
    std::fflush(stdout);
    // 0 fps: requestAnimationFrame. No simulated endless loop: its unwinding
    // would run the destructors of everything on the way out of main.
    emscripten_set_main_loop_arg(frame, page, 0, EM_FALSE);
    return 0;
}

}  // namespace rb
