#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 when
// desktop GL is not offered, as on phones). Portrait 540 x 960 by default,
// resizable, with a fullscreen switch.
#include <string>

#include "engine/core/math_fwd.h"

struct SDL_Window;

namespace rb {

class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool preferEs = false;  // try OpenGL ES 3.0 before desktop GL 3.3 (checks the phone path)
        std::string title = "Room Brawl";
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL video, opens the window and makes its context current.
    bool open(const Options& options, std::string& error);
    void close();

    glm::ivec2 drawableSize() const;  // GL pixels
    glm::ivec2 windowSize() const;    // event coordinates
    void swap();
    // Waits for the display between frames when the driver allows it.
    bool setVsync(bool on);
    void setFullscreen(bool on);
    bool fullscreen() const { return m_fullscreen; }
    void toggleFullscreen() { setFullscreen(!m_fullscreen); }
    bool isEs() const { return m_es; }
    // What the driver says it is ("4.5 (Core Profile) Mesa ..., llvmpipe ...").
    const std::string& description() const { return m_description; }
    SDL_Window* handle() const { return m_window; }
    // The GL entry point lookup of the current context, for the renderer.
    static void* glProcAddress(const char* name);

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_es = false;
    bool m_fullscreen = false;
    [[maybe_unused]] bool m_sdlStarted = false;  // desktop only
    std::string m_description;
};

}  // namespace rb
