/*
 * Collects a session as input commands in memory and turns them into script text at the end.
 * begin() queues the starting state, beforeFrame() adds the frame's input and then its time step,
 * and write() formats the lines in that order, so begin() has to come first.
 */
#include "app/session_recorder.h"

#include "app/runner.h"
#include "engine/core/output_file.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"

namespace rb {

void SessionRecorder::begin(const RunOptions& opt, Engine& engine) {
    if (opt.seedGiven) {
        InputCommand seed{InputCommand::Seed, 0.0, vec2(0.f), {}};
        seed.number = (long long)opt.seed;
        m_lines.push_back(seed);
    }
    m_lines.push_back({InputCommand::Scene, 0.0, vec2(0.f), opt.scene});
    for (const auto& [key, value] : engine.prefs().values()) {
        InputCommand pref{InputCommand::Pref, 0.0, vec2(0.f), key};
        pref.number = value;
        m_lines.push_back(pref);
    }
}

void SessionRecorder::beforeFrame(Engine& engine, float dt) {
    const InputState& in = engine.services().input;
    const double now = engine.time().unscaledTime;
    // m_stick starts at zero, so a centred stick records nothing; (1, 0) held for 60 frames gives
    // one line, and letting go a second.
    if (in.joystick != m_stick) {
        m_lines.push_back({InputCommand::Joystick, now, in.joystick, {}});
        m_stick = in.joystick;
    }
    if (!in.pressedOperation.empty()) m_lines.push_back({InputCommand::Press, now, vec2(0.f), in.pressedOperation});
    // The UI clicks the button under a pointer released in this frame; the
    // replay presses it by its operation in the same frame. A new scene's UI
    // has not seen the pointer go down.
    if (engine.activeScene() != m_scene) m_pointerWasDown = false;
    m_scene = engine.activeScene();
    // Down, down, up gives a release on the third frame only; the old state must be read before
    // the next line overwrites it.
    const bool released = m_pointerWasDown && !in.pointerDown;
    m_pointerWasDown = in.pointerDown;
    if (released && engine.activeScene())
        if (Button* b = buttonAt(*engine.activeScene(), in.pointer, in.screenSize))
            m_lines.push_back({InputCommand::Press, now, vec2(0.f), b->operation});
    // Added last, so the frame's input lines stand ahead of their step.
    InputCommand step{InputCommand::Step, now, vec2(0.f), {}};
    step.dt = dt;
    m_lines.push_back(step);
}

bool SessionRecorder::write(OutputFile& out, double endTime) const {
    std::string text = "# a windowed session, frame by frame; replay with --headless --input\n";
    for (const InputCommand& c : m_lines) text += formatInputCommand(c) + "\n";
    // The quit joins the text only; m_lines stays as it was.
    text += formatInputCommand({InputCommand::Quit, endTime, vec2(0.f), {}}) + "\n";
    return out.write(text) && out.close();
}

}  // namespace rb
