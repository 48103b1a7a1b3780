#pragma once
// --record: what the engine took in, frame by frame, in the input script
// format: the stick whenever it changes, each UI control used (by name, or
// by a pointer released over it), and the frame's time step. A headless run
// of the file repeats the session exactly, whatever the frame times were;
// its first lines give the seed, the scene and the preferences it began with.
#include <string>
#include <vector>

#include "app/input_script.h"

namespace rb {

class Engine;
class OutputFile;
class Scene;

struct RunOptions;

class SessionRecorder {
public:
    // Before the first scene loads: how the session begins (seed, scene, preferences).
    void begin(const RunOptions& opt, Engine& engine);
    // Just before engine.frame(dt), after the frame's input is in place.
    void beforeFrame(Engine& engine, float dt);
    // The recording, closed by a quit at `endTime`, into `out` (opened when
    // the session began, so a path that cannot be written is told before the
    // play). False if it cannot be written: the reason is out.error().
    bool write(OutputFile& out, double endTime) const;

private:
    std::vector<InputCommand> m_lines;
    vec2 m_stick{0.f};
    bool m_pointerWasDown = false;
    const Scene* m_scene = nullptr;  // compared only: the UI forgets the pointer on a scene change
};

}  // namespace rb
