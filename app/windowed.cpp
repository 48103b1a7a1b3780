// The windowed game: window, GL renderer, sound, vibration and input devices
// around the same engine the headless runner drives. Also the two unattended
// modes: --screenshot (fixed steps, one picture) and --bench-frames.
#include <SDL2/SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "app/pose_sampler.h"
#include "app/runner.h"
#include "app/scene_reload.h"
#include "app/session_recorder.h"
#include "engine/core/output_file.h"
#include "engine/core/services.h"
#include "engine/platform/input_devices.h"
#include "engine/platform/sdl/desktop_vibration.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/platform/window.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"

namespace rb {

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of every thread of the process (the GL driver's too): on a
// busy machine a steadier measure of the work per frame than the wall clock.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Encoded in memory and written through OutputFile, so that a write that
// fails (a full disk, /dev/full) is told: the image library's own file
// writing does not check its writes.
bool writePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba, std::string& error) {
    std::vector<uint8_t> rgb(size_t(size.x) * size_t(size.y) * 3);
    for (size_t i = 0, n = size_t(size.x) * size_t(size.y); i < n; ++i) std::copy_n(&rgba[i * 4], 3, &rgb[i * 3]);
    std::string png;
    auto append = [](void* out, void* data, int bytes) {
        static_cast<std::string*>(out)->append(static_cast<char*>(data), size_t(bytes));
    };
    OutputFile file;
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, 3, rgb.data(), size.x * 3)) {
        error = "the picture could not be encoded";
        return false;
    }
    if (file.open(path) && file.write(png) && file.close()) return true;
    error = file.error();
    return false;
}

// --vary-frame-times: 5 to 50 ms, in a fixed order that never settles, so
// a replay test meets short, long and uneven frames without a busy machine.
float variedFrameTime(long frame) { return float(5 + (frame * 7919 + frame / 7 * 13) % 46) / 1000.f; }

// Fixed steps of game time, then one picture of the last frame.
int runScreenshot(Engine& engine, const RunOptions& opt, Window& window, GlRenderer& renderer, InputPlayer& player) {
    const float dt = 1.f / float(opt.fps);
    const double seconds = opt.seconds < 0 ? 1.0 : opt.seconds;
    const long frames = std::max(1L, long(seconds * opt.fps + 0.5));
    for (long f = 0; f < frames && !engine.quitRequested(); ++f) {
        if (!player.apply(engine, engine.time().unscaledTime)) break;
        engine.frame(dt);
    }
    glm::ivec2 size = window.drawableSize();
    engine.services().input.screenSize = vec2(size);
    renderer.render(engine, size, dt);
    std::vector<uint8_t> rgba;
    std::string error = "the frame could not be read back";
    if (!renderer.readPixels(size, rgba) || !writePng(opt.screenshot, size, rgba, error)) {
        std::fprintf(stderr, "screenshot %s: %s\n", opt.screenshot.c_str(), error.c_str());
        return 1;
    }
    if (!opt.quiet)
        std::fprintf(stderr, "screenshot %s: %dx%d after %ld frames (%s)\n", opt.screenshot.c_str(), size.x, size.y,
                     frames, window.description().c_str());
    return 0;
}

// Frames as fast as they come: simulation, drawing and presenting each time.
int runBench(Engine& engine, const RunOptions& opt, Window& window, GlRenderer& renderer, InputPlayer& player) {
    const float dt = 1.f / 60.f;
    const int warmup = 30;  // first uploads and driver caches are not the steady state
    std::vector<double> times, sim, draw;
    times.reserve(size_t(opt.benchFrames));
    sim.reserve(size_t(opt.benchFrames));
    draw.reserve(size_t(opt.benchFrames));
    Clock::time_point start{};
    double cpuStart = 0;
    for (int f = 0; f < warmup + opt.benchFrames; ++f) {
        if (f == warmup) {
            start = Clock::now();
            cpuStart = processCpuSeconds();
        }
        Clock::time_point t0 = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        player.apply(engine, engine.time().unscaledTime);
        engine.frame(dt);
        Clock::time_point t1 = Clock::now();
        glm::ivec2 size = window.drawableSize();
        engine.services().input.screenSize = vec2(size);
        renderer.render(engine, size, dt);
        window.swap();
        // Offscreen surfaces never present, so a driver may leave a frame
        // unrasterised; waiting for it keeps the measurement honest.
        renderer.finish();
        if (f < warmup) continue;
        times.push_back(secondsSince(t0) * 1000.0);
        sim.push_back(std::chrono::duration<double>(t1 - t0).count() * 1000.0);
        draw.push_back(secondsSince(t1) * 1000.0);
    }
    double total = secondsSince(start);
    double cpu = processCpuSeconds() - cpuStart;
    auto p99of = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
    };
    auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return v.empty() ? 0.0 : s / double(v.size());
    };
    double p99 = p99of(times);
    const RenderStats& s = renderer.stats();
    std::fprintf(stderr,
                 "bench: %s, %dx%d, %d shapes in %d draw calls, %d characters; simulation %.2f ms mean, %.2f p99; "
                 "drawing %.2f ms mean, %.2f p99; %.2f ms of processor time per frame (all threads)\n",
                 window.description().c_str(), window.drawableSize().x, window.drawableSize().y, s.meshes, s.drawCalls,
                 s.characters, mean(sim), p99of(sim), mean(draw), p99of(draw),
                 opt.benchFrames > 0 ? cpu * 1000.0 / opt.benchFrames : 0.0);
    std::printf("frames=%d fps=%.1f p99_ms=%.2f\n", opt.benchFrames, total > 0 ? opt.benchFrames / total : 0.0, p99);
    return 0;
}

// SDL falls back to a driver without a screen when no display can be opened
// (no X server or Wayland, SDL_VIDEODRIVER unset): the game would then run
// unseen forever. That is refused unless asked for: the unattended modes,
// --offscreen, or SDL_VIDEODRIVER naming the driver.
bool checkDisplay(const RunOptions& opt, bool unattended, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return true;  // the window reports it
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (unattended || opt.offscreen || (asked && driver == asked)) return true;
    error = "no display: there is no screen to open the window on (SDL fell back to its " + driver +
            " video driver, where the game would run unseen). Run headless with --headless (and --seconds S, "
            "--trace FILE), or pass --offscreen to draw without a display.";
    return false;
}

}  // namespace

int runWindowed(Engine& engine, const RunOptions& opt, std::vector<InputCommand> input) {
    Services& sv = engine.services();
    sv.headless = false;
    const bool unattended = !opt.screenshot.empty() || opt.benchFrames > 0;

    std::string error;
    if (!checkDisplay(opt, unattended, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Window window;
    Window::Options wo;
    wo.fullscreen = opt.fullscreen && !unattended;
    wo.preferEs = opt.gles;
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto renderer = std::make_shared<GlRenderer>();
    if (!renderer->init(&Window::glProcAddress, window.isEs(), engine.content().root(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    sv.renderer = renderer;
    if (opt.debugOverlay) renderer->setOverlay(true);
    // The GL objects go with the window: whatever way this returns, the
    // engine is left with a headless renderer.
    struct Release {
        Services& sv;
        GlRenderer& gl;
        ~Release() {
            gl.shutdown();
            sv.renderer = std::make_shared<NullRenderer>();
        }
    } release{sv, *renderer};
    // Pictures and measurements stay silent and repeatable: no sound device.
    if (!unattended) sv.audio = createDesktopAudioDevice();
    sv.vibration = std::make_shared<DesktopVibration>();
    sv.input.screenSize = vec2(window.drawableSize());

    SessionRecorder recorder;
    OutputFile recording;
    if (!opt.record.empty()) {
        if (!recording.open(opt.record)) {
            std::fprintf(stderr, "recording: %s\n", recording.error().c_str());
            return 2;
        }
        recorder.begin(opt, engine);
    }
    if (!engine.scenes().loadNow(opt.scene)) return 2;
    const bool scripted = !input.empty();
    InputPlayer player(std::move(input));
    if (unattended) {
        int rc = !opt.screenshot.empty() ? runScreenshot(engine, opt, window, *renderer, player)
                                         : runBench(engine, opt, window, *renderer, player);
        return std::max(rc, closeTrace(engine));
    }

    InputDevices devices;
    // While a level is written: its scene is read again when one of its files
    // changes, and on F5. Not in a recorded or replayed session, which must
    // repeat exactly.
    const bool watching = !recording.isOpen() && !scripted;
    SceneWatch watch;
    const Scene* watched = nullptr;
    Clock::time_point lastLook = Clock::now();
    const bool vsync = window.setVsync(true);
    const double frameBudget = 1.0 / double(opt.fps);
    PoseSampler poses(opt.tracePoses);
    Clock::time_point last = Clock::now(), began = last;
    for (long frame = 0; !engine.quitRequested(); ++frame) {
        Clock::time_point frameStart = Clock::now();
        float dt = opt.varyFrameTimes ? variedFrameTime(frame)
                                      : float(std::min(std::chrono::duration<double>(frameStart - last).count(), 0.1));
        last = frameStart;

        glm::ivec2 drawable = window.drawableSize(), win = window.windowSize();
        vec2 scale(win.x > 0 ? float(drawable.x) / float(win.x) : 1.f,
                   win.y > 0 ? float(drawable.y) / float(win.y) : 1.f);
        InputDevices::Actions actions;
        SDL_Event e;
        while (SDL_PollEvent(&e)) devices.handle(e, engine, scale, actions);
        if (actions.quit) break;
        if (actions.toggleOverlay) renderer->setOverlay(!renderer->overlay());
        if (actions.toggleFullscreen) window.toggleFullscreen();
        if (watching) {
            if (engine.activeScene() != watched) {
                watch.look(engine);
                watched = engine.activeScene();
            }
            bool reload = actions.reloadScene;
            if (!reload && secondsSince(lastLook) > 0.5) {
                lastLook = Clock::now();
                reload = watch.changed(engine);
            }
            if (reload) {
                std::string message;
                reloadScene(engine, message);
                if (!opt.quiet) std::fprintf(stderr, "%s\n", message.c_str());
                watch.look(engine);
                watched = engine.activeScene();
            }
        }
        devices.apply(engine, vec2(drawable), !scripted);
        // A recording shown in the window keeps its own frames.
        if (scripted && player.stepped() ? !player.nextFrame(engine, dt)
                                         : scripted && !player.apply(engine, engine.time().unscaledTime))
            break;

        if (recording.isOpen()) recorder.beforeFrame(engine, dt);
        engine.frame(dt);
        poses.afterFrame(engine);
        renderer->setJoystick(devices.overlay());
        renderer->render(engine, window.drawableSize(), dt);
        window.swap();
        const double elapsed = opt.varyFrameTimes ? engine.time().unscaledTime : secondsSince(began);
        if (opt.seconds >= 0 && elapsed >= opt.seconds) break;
        if (!vsync && !opt.varyFrameTimes) {
            double spent = secondsSince(frameStart);
            if (spent < frameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
        }
    }
    int rc = closeTrace(engine);
    if (recording.isOpen() && !recorder.write(recording, engine.time().unscaledTime)) {
        std::fprintf(stderr, "recording: %s\n", recording.error().c_str());
        rc = 1;
    }
    return rc;
}

}  // namespace rb
