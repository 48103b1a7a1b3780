#pragma once
// SDL2 and SDL2_mixer, opened when the window, a gamepad or the sound device
// first asks for them rather than when the program starts. Between them they
// bring some sixty shared libraries (X11, Wayland, PulseAudio, the codecs),
// whose loading and page faults were most of a short headless run's time; a
// headless run now never maps them, and a run without sound never maps the
// mixer's.
//
// The desktop code calls SDL through the pointers below (sdl::SDL_PollEvent,
// sdl::Mix_Volume): the program itself does not link either library, so a
// direct call would not link.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

// The functions the desktop code uses; a new call needs its line here.
// clang-format off
#define RB_SDL_FUNCTIONS(X)                                                                                   \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_SetHintWithPriority)                    \
    X(SDL_GetCurrentVideoDriver) X(SDL_GetCurrentAudioDriver) X(SDL_PollEvent) X(SDL_CreateWindow)          \
    X(SDL_DestroyWindow) X(SDL_GetWindowSize) X(SDL_SetWindowFullscreen) X(SDL_GL_SetAttribute)             \
    X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent) X(SDL_GL_SetSwapInterval)         \
    X(SDL_GL_GetProcAddress) X(SDL_GL_GetDrawableSize) X(SDL_GL_SwapWindow) X(SDL_RWFromConstMem)           \
    X(SDL_NumJoysticks) X(SDL_IsGameController) X(SDL_GameControllerOpen) X(SDL_GameControllerClose)        \
    X(SDL_GameControllerGetJoystick) X(SDL_JoystickInstanceID) X(SDL_NumHaptics) X(SDL_HapticOpen)          \
    X(SDL_HapticClose) X(SDL_HapticRumbleSupported) X(SDL_HapticRumbleInit) X(SDL_HapticRumblePlay)          \
    X(SDL_realloc)
#define RB_SDL_MIXER_FUNCTIONS(X)                                                                             \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_SetPostMix)           \
    X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Playing)            \
    X(Mix_Volume) X(Mix_GetChunk)
// clang-format on

namespace rb::sdl {

#define RB_SDL_DECLARE(name) extern decltype(&::name) name;
RB_SDL_FUNCTIONS(RB_SDL_DECLARE)
RB_SDL_MIXER_FUNCTIONS(RB_SDL_DECLARE)
#undef RB_SDL_DECLARE

// Opens SDL2 (once; later calls only report). False with the reason when the
// library or one of its functions is missing: then nothing of SDL may be called.
bool load(std::string& error);
bool load();
bool loaded();
// Opens SDL2_mixer, and SDL2 before it.
bool loadMixer(std::string& error);

}  // namespace rb::sdl
