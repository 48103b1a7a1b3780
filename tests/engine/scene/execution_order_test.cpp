// The order components run in: by type rank, then object path, whatever the
// order of the objects in the scene file; file order only between objects of
// one path, and objects spawned in play after those read with the scene.
#include <filesystem>
#include <fstream>

#include "engine/core/event.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/scene/type_builder.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

// Notes its start, updates and what it hears from the bell, as "label.hook".
class Ringer : public Component {
public:
    static inline Event* bell = nullptr;
    std::string label;
    void start() override {
        note("start");
        bell->subscribe(this, [this] { note("hears"); });
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void note(const char* hook) { calls().push_back((label.empty() ? object().path() : label) + "." + hook); }
};
// The same, at a later rank (its label is not scene-set).
class LateRinger : public Ringer {};

class ExecutionOrder : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TypeBuilder<Ringer>(engine->registry(), "Ringer").field("label", &Ringer::label);
        TypeBuilder<LateRinger>(engine->registry(), "LateRinger").executionRank(1);
        Ringer::bell = &bell;
        calls().clear();
        root = fs::temp_directory_path() / ("rb_order_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        engine->content().setRoot(root.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        Ringer::bell = nullptr;
        fs::remove_all(root);
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Loads a scene of these objects, runs one frame with one physics step and
    // rings the bell; returns the calls.
    std::vector<std::string> run(const std::string& objects) {
        write("scenes/Order.json", R"({"objects": [)" + objects + "]}");
        calls().clear();
        EXPECT_TRUE(engine->scenes().loadNow("Order")) << engine->scenes().lastError();
        step(1, 0.025f);
        bell.raise();
        return calls();
    }
    Event bell{"bell"};
    fs::path root;
};

TEST_F(ExecutionOrder, ObjectsInAnyFileOrderRunByRankThenPath) {
    const std::string zed = R"({"name": "Zed", "components": [{"type": "Ringer"}]})";
    const std::string amy = R"({"name": "Amy", "components": [{"type": "LateRinger"}]})";
    const std::string bob = R"({"name": "Bob", "children": [{"name": "Arm", "components": [{"type": "Ringer"}]}],
                                "components": [{"type": "LateRinger"}, {"type": "Ringer"}]})";
    // Rank 0 first (Bob, its child Bob/Arm, Zed), then rank 1 (Amy, Bob).
    const std::vector<std::string> order = {"Bob", "Bob/Arm", "Zed", "Amy", "Bob"};
    std::vector<std::string> expected;
    for (const char* hook : {"start", "fixedUpdate", "update", "lateUpdate", "hears"})
        for (const std::string& who : order) expected.push_back(who + "." + hook);
    const struct {
        const char* what;
        std::string objects;
    } cases[] = {
        {"by name", amy + "," + bob + "," + zed},
        {"reversed", zed + "," + bob + "," + amy},
        {"the late rank first", amy + "," + zed + "," + bob},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.objects), expected);
    }
}

TEST_F(ExecutionOrder, ObjectsOfOnePathKeepFileOrderAndSpawnedOnesComeLast) {
    write("templates/ringer.json", R"({"name": "Zzz", "components": [{"type": "Ringer", "label": "spawned"}]})");
    // A placed template's components run under the name it is placed with, not its own.
    std::vector<std::string> got = run(R"({"name": "Twin", "components": [{"type": "Ringer", "label": "first twin"}]},
               {"template": "templates/ringer.json", "name": "Mid", "set": {"Ringer": {"label": ""}}},
               {"name": "Twin", "components": [{"type": "Ringer", "label": "second twin"}]},
               {"name": "Late", "components": [{"type": "LateRinger"}]})");
    EXPECT_EQ(got, (std::vector<std::string>{
                       "Mid.start",       "first twin.start",       "second twin.start",       "Late.start",
                       "Mid.fixedUpdate", "first twin.fixedUpdate", "second twin.fixedUpdate", "Late.fixedUpdate",
                       "Mid.update",      "first twin.update",      "second twin.update",      "Late.update",
                       "Mid.lateUpdate",  "first twin.lateUpdate",  "second twin.lateUpdate",  "Late.lateUpdate",
                       "Mid.hears",       "first twin.hears",       "second twin.hears",       "Late.hears"}));

    // Spawned in play at rank 0: after the later rank too.
    std::shared_ptr<const Template> tmpl = engine->content().loadTemplate("templates/ringer.json");
    ASSERT_NE(tmpl, nullptr);
    engine->activeScene()->findByName("Late")->getComponent<LateRinger>()->spawn(*tmpl, vec3(0), quat(1, 0, 0, 0));
    calls().clear();
    step(1, 0.01f);  // no physics step
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"spawned.start", "Mid.update", "first twin.update", "second twin.update",
                                        "Late.update", "spawned.update", "Mid.lateUpdate", "first twin.lateUpdate",
                                        "second twin.lateUpdate", "Late.lateUpdate", "spawned.lateUpdate"}));
}

}  // namespace
}  // namespace rb::test
