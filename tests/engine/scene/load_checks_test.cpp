// The checks made when a file loads that need the whole file: a button's
// operation must be one its target answers, an animation controller's events
// must name operations that exist, and a character that answers some of its
// events must answer all. A file that fails is refused with the place.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "tests/engine/test_components.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

class LoadChecks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerTestTypes(engine->registry());
        root = fs::temp_directory_path() / ("rb_checks_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "animations");
        engine->content().setRoot(root.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(root);
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path root;
};

TEST_F(LoadChecks, OperationsNamedByButtonsAndEventsMustExistWhereTheyAreCalled) {
    struct Case {
        const char* what;
        const char* events;     // of the hero's controller
        const char* heroTypes;  // components of the hero besides the animator
        const char* button;     // the operation a button on the hero calls
        const char* refusal;    // "" when the file loads
    } cases[] = {
        {"all answered", R"(["ping", "stopPing"])", R"({"type": "Recorder"})", "ping", ""},
        {"a model on show answers none", R"(["ping"])", R"({"type": "Holder"})", "", ""},
        {"a button's mistyped operation", R"(["ping"])", R"({"type": "Recorder"})", "pnig",
         "object 'UI', component Button, field 'operation': no such operation 'pnig': no component of 'Hero' has it"},
        {"an event no type has", R"(["ping", "pong"])", R"({"type": "Recorder"})", "",
         "event of state 'idle': no such operation 'pong' (no component type has it)"},
        {"an event the character does not answer", R"(["ping", "click"])", R"({"type": "Recorder"})", "",
         "object 'Hero', component Animator, field 'controller': no such operation 'click'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file of its own per case: the content folder keeps what it has read.
        const std::string controller = "animations/hero" + std::to_string(++n) + ".json";
        std::string events;
        nlohmann::json ops = nlohmann::json::parse(c.events);
        for (auto& op : ops)
            events += std::string(events.empty() ? "" : ",") + R"({"state": "idle", "time": 0.5, "operation": )" +
                      op.dump() + "}";
        write(
            controller,
            R"({"type": "AnimatorController", "states": [{"name": "idle", "duration": 1, "loop": true}], "events": [)" +
                events + "]}");
        std::string button = *c.button ? std::string(R"(, {"name": "UI", "components": [{"type": "Button",
            "target": {"ref": "Hero"}, "operation": ")") +
                                             c.button + "\"}]}"
                                       : std::string();
        write("scenes/L.json", std::string(R"({"objects": [{"name": "Hero", "components": [
            {"type": "Animator", "controller": {"asset": ")") +
                                   controller + R"("}}, )" + c.heroTypes + "]}" + button + "]}");
        bool loaded = engine->scenes().loadNow("L");
        if (!*c.refusal) {
            EXPECT_TRUE(loaded) << engine->scenes().lastError();
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_NE(engine->scenes().lastError().find(c.refusal), std::string::npos) << engine->scenes().lastError();
        }
    }
}

}  // namespace
}  // namespace rb::test
