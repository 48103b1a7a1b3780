#pragma once
// Fixture for the presentation components: an engine with every engine type,
// a scratch content folder of the test's own files, and a small component
// whose named operations record when they ran.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_device.h"
#include "engine/core/services.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/scene/type_builder.h"
#include "tests/engine/test_support.h"

namespace rb::test {

// Records calls of its operations with the scaled time of each call.
class Striker : public Component {
public:
    std::vector<std::pair<std::string, double>> calls;
    void hit() { calls.emplace_back("hit", engine().time().time); }
    void resume() { calls.emplace_back("resume", engine().time().time); }
    void bathiteffect() { calls.emplace_back("bathiteffect", engine().time().time); }
    int count(const std::string& op) const {
        int n = 0;
        for (auto& c : calls) n += c.first == op;
        return n;
    }
};

class PresentationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TypeBuilder<Striker>(engine->registry(), "Striker")
            .op("hit", &Striker::hit)
            .op("resume", &Striker::resume)
            .op("bathiteffect", &Striker::bathiteffect);
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("rb_present_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "assets");
        engine->content().setRoot(root.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(root);
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Writes and enters a scene file; fails the test with the loader's message.
    Scene& loadScene(const std::string& name, const std::string& json) {
        write("scenes/" + name + ".json", json);
        EXPECT_TRUE(engine->scenes().loadNow(name)) << engine->scenes().lastError();
        return *engine->activeScene();
    }
    HeadlessAudioDevice& audio() { return static_cast<HeadlessAudioDevice&>(*engine->services().audio); }

    std::filesystem::path root;
};

}  // namespace rb::test
