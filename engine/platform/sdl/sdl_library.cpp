/*
 * Binds SDL2 and SDL2_mixer at run time, filling one function pointer for each name in the
 * header's lists. load() and loadMixer() try their library once and keep the outcome, success or
 * failure, in a Library record that later calls report. The mixer is attempted only after SDL2 has
 * loaded.
 */
#include "engine/platform/sdl/sdl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <type_traits>

namespace rb::sdl {

// The pointer takes the function's own name inside this namespace, so ::name is needed to reach
// SDL's declaration for its type.
#define RB_SDL_DEFINE(name) decltype(&::name) name = nullptr;
RB_SDL_FUNCTIONS(RB_SDL_DEFINE)
RB_SDL_MIXER_FUNCTIONS(RB_SDL_DEFINE)
#undef RB_SDL_DEFINE

namespace {

// The libraries' run-time names: SDL2's and SDL2_mixer's ABI names, the same
// on every Linux distribution that ships them.
constexpr const char* kSdl = "libSDL2-2.0.so.0";
constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

struct Library {
    std::once_flag once;
    bool ok = false;
    std::string error;
};

template <class Bind>
void open(Library& lib, const char* file, Bind bind) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        lib.error = std::string("cannot load ") + file + ": " + (why ? why : "not found");
        return;
    }
    const char* missing = nullptr;
    // Binding carries on after a missing symbol, but the error names only the first one.
    auto find = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
        if (!fn && !missing) missing = name;
    };
    bind(find);
    if (missing) {
        lib.error = std::string(file) + " has no " + missing;
        return;
    }
    lib.ok = true;  // the handle stays open for the rest of the run
}

Library g_sdl, g_mixer;

}  // namespace

bool load(std::string& error) {
    std::call_once(g_sdl.once, [] {
        open(g_sdl, kSdl, [](auto& find) {
#define RB_SDL_FIND(name) find(name, #name);
            RB_SDL_FUNCTIONS(RB_SDL_FIND)
        });
    });
    if (!g_sdl.ok) error = g_sdl.error;
    return g_sdl.ok;
}

bool load() {
    std::string ignored;
    return load(ignored);
}

// Never starts a load, so cleanup code can ask without opening the library.
bool loaded() { return g_sdl.ok; }

bool loadMixer(std::string& error) {
    if (!load(error)) return false;
    std::call_once(g_mixer.once, [] {
        open(g_mixer, kMixer, [](auto& find) {
            RB_SDL_MIXER_FUNCTIONS(RB_SDL_FIND)
#undef RB_SDL_FIND
        });
    });
    if (!g_mixer.ok) error = g_mixer.error;
    return g_mixer.ok;
}

}  // namespace rb::sdl
