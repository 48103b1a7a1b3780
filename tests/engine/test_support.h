#pragma once
// Shared fixture for engine tests: a fresh engine with the engine's types
// registered, an empty live scene, and the trace collected in memory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/runtime/scene_manager.h"

namespace rb::test {

inline std::string sourceDir() {
#ifdef RB_SOURCE_DIR
    return RB_SOURCE_DIR;
#else
    return ".";
#endif
}

class EngineTest : public ::testing::Test {
public:
    // Run on every fixture's engine after the engine's types are registered:
    // the game tests add the game's types and content folder here
    // (tests/game/main.cpp). The engine tests add nothing and see no content
    // but their own.
    static inline std::function<void(Engine&)> extraSetUp;

protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        engine->setQuiet(true);
        engine->setDebugLog(true);  // the rules' own lines are part of what tests check
        registerEngineTypes(*engine);
        if (extraSetUp) extraSetUp(*engine);
        engine->prefs().open("");
        engine->random().reseed(1);
        engine->trace().setHook([this](const std::string& line) { trace.push_back(line); });
    }
    void TearDown() override { engine.reset(); }

    // Enters an empty scene built in code.
    Scene& emptyScene(const std::string& name = "Test") {
        engine->replaceScene(std::make_unique<Scene>(*engine, name, 0));
        return *engine->activeScene();
    }
    void step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) engine->frame(dt);
    }
    void runSeconds(double seconds, float dt = 1.f / 60.f) { step(int(seconds / dt + 0.5), dt); }

    // Trace records containing every given fragment.
    std::vector<std::string> traced(std::initializer_list<std::string> parts) const {
        std::vector<std::string> out;
        for (auto& l : trace) {
            bool all = true;
            for (auto& p : parts) all = all && l.find(p) != std::string::npos;
            if (all) out.push_back(l);
        }
        return out;
    }
    bool logged(const std::string& fragment) const { return !traced({"\"kind\":\"log\"", fragment}).empty(); }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> trace;
};

}  // namespace rb::test
