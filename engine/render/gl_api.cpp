/*
 * Expands the function list of gl_api.h into one lookup, null check and store for each entry,
 * stopping at the first missing one, with the results kept in the shared `api`.
 */
#include "engine/render/gl_api.h"

namespace rb::gl {

Api api;

bool load(ProcAddress getProc, const char*& missing) {
#define RB_GL_LOAD(ret, name, args)                                        \
    api.name = reinterpret_cast<ret(APIENTRY*) args>(getProc("gl" #name)); \
    if (!api.name) {                                                       \
        missing = "gl" #name;                                              \
        return false;                                                      \
    }
    RB_GL_FUNCTIONS(RB_GL_LOAD)
#undef RB_GL_LOAD
    missing = nullptr;
    return true;
}

}  // namespace rb::gl
