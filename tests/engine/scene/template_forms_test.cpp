// The forms a level uses to place templates: references from a template to
// the level's own objects ("/id"), resolved by the level whatever the order of
// its objects, or among the scene's named objects for a spawn during play; and
// group templates that place several objects under their own names.
#include <filesystem>
#include <fstream>

#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "tests/engine/test_components.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

// Places two shared templates in small levels and checks what their references, overrides and
// additions turn into. The fixture writes both templates before each test: a guard whose
// references start with a slash and so need an object of the placing level, and a group of two
// objects that refer to each other. A test then writes a level, loads it with loadNow() and
// compares pointers in the active scene, or looks for fragments in lastError(). The last test
// bypasses the level file and instantiates the guard directly into a running scene.
class TemplateForms : public EngineTest {
protected:
    // The guard template cannot be placed as it stands in a level without a "boss": such a level
    // must override both of its references or the load is refused.
    void SetUp() override {
        EngineTest::SetUp();
        registerTestTypes(engine->registry());
        root = fs::temp_directory_path() / ("rb_forms_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        engine->content().setRoot(root.string());
        // A guard refers to the level's boss and his hand.
        write("templates/guard.json", R"({"name": "Guard", "components": [{"type": "Holder",
              "target": {"ref": "/boss"}, "point": {"ref": "/boss/Hand"}}]})");
        // A group: a boss and a keeper that refers to him inside the group.
        write("templates/base.json", R"({"objects": [
              {"name": "Boss", "components": [{"type": "Recorder"}], "children": [{"name": "Hand"}]},
              {"name": "Keeper", "components": [{"type": "Holder", "count": 1, "recorder": {"ref": "Boss"}}]}]})");
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(root);
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Dereferences without a check, so the object must exist, be switched on and carry a Holder;
    // call it only after a load has succeeded. The reference belongs to the active scene, so fetch
    // it again after another load.
    Holder& holderOn(const std::string& name) {
        return *engine->activeScene()->findByName(name)->getComponent<Holder>();
    }
    fs::path root;
};

TEST_F(TemplateForms, LevelReferencesResolveInThePlacingLevelBeforeOrAfterTheObject) {
    // With the guard first, the boss has not been read when the reference to him is met, so it can
    // only be resolved once the whole level is known.
    for (bool guardFirst : {true, false}) {
        SCOPED_TRACE(guardFirst ? "guard first" : "boss first");
        std::string guard = R"({"template": "templates/guard.json"})";
        std::string boss = R"({"name": "Boss", "id": "boss", "children": [{"name": "Hand"}]})";
        write("scenes/L.json", "{\"objects\": [" + (guardFirst ? guard + "," + boss : boss + "," + guard) + "]}");
        ASSERT_TRUE(engine->scenes().loadNow("L")) << engine->scenes().lastError();
        Holder& h = holderOn("Guard");
        SceneObject* bossObj = engine->activeScene()->findByName("Boss");
        EXPECT_EQ(h.target.get(), bossObj);
        // The point field holds a transform, so the path "/boss/Hand" has to end at the hand's
        // transform and not at the object.
        EXPECT_EQ(h.point.get(), &bossObj->findChild("Hand")->transform());
    }
}

TEST_F(TemplateForms, AGroupPlacesItsObjectsUnderTheirNamesForOverridesAndReferences) {
    // Reader refers into the group, and the override on the group's Keeper refers back to Reader,
    // so neither order of reading would do alone. With several objects in the group, a "set" key
    // needs the object as well: "Keeper:Holder".
    write("scenes/L.json", R"({"objects": [
        {"name": "Reader", "components": [{"type": "Holder", "target": {"ref": "Keeper"}, "point": {"ref": "Boss/Hand"}}]},
        {"template": "templates/base.json", "set": {"Keeper:Holder": {"count": 4, "target": {"ref": "Reader"}}}}]})");
    ASSERT_TRUE(engine->scenes().loadNow("L")) << engine->scenes().lastError();
    Scene& s = *engine->activeScene();
    SceneObject* keeper = s.findByName("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->parent(), nullptr);  // side by side at the top, no wrapper object
    EXPECT_EQ(holderOn("Keeper").count, 4);
    EXPECT_EQ(holderOn("Keeper").target.get(), s.findByName("Reader"));
    // The override does not mention recorder, so the group's own reference to its Boss stays.
    EXPECT_EQ(holderOn("Keeper").recorder.get(), s.findByName("Boss")->getComponent<Recorder>());
    EXPECT_EQ(holderOn("Reader").target.get(), keeper);
    EXPECT_EQ(holderOn("Reader").point.get(), &s.findByName("Hand")->transform());
}

// The placing level's value for a field wins over the template's reference to
// a level object there: the reference is neither looked up (a level without
// that object loads) nor put back over the level's value.
TEST_F(TemplateForms, ALevelsOverrideWinsOverTheTemplatesLevelReference) {
    // This level has no boss. It loads only because both of the guard's level references are
    // overridden, one by another object and one by null.
    write("scenes/L.json", R"({"objects": [{"name": "Decoy"},
        {"template": "templates/guard.json", "set": {"Holder": {"target": {"ref": "Decoy"}, "point": null}}}]})");
    ASSERT_TRUE(engine->scenes().loadNow("L")) << engine->scenes().lastError();
    EXPECT_EQ(holderOn("Guard").target.get(), engine->activeScene()->findByName("Decoy"));
    EXPECT_EQ(holderOn("Guard").point.get(), nullptr);

    // With the boss there, the override still wins; a field left alone takes him.
    write("scenes/L.json", R"({"objects": [{"name": "Boss", "id": "boss", "children": [{"name": "Hand"}]},
        {"template": "templates/guard.json", "set": {"Holder": {"target": null}}}]})");
    ASSERT_TRUE(engine->scenes().loadNow("L")) << engine->scenes().lastError();
    // Null counts as a value given by the level, not as a field left out; otherwise the boss, who
    // is present here, would be filled in.
    EXPECT_EQ(holderOn("Guard").target.get(), nullptr);
    EXPECT_EQ(holderOn("Guard").point.get(), &engine->activeScene()->findByName("Hand")->transform());
}

// A placed template takes more components, on its root ("components") or on
// any of its objects ("add"), read in the placing level, and switches its
// objects on or off ("activate").
TEST_F(TemplateForms, APlacedTemplateAddsComponentsAndSwitchesItsObjects) {
    // The guard's two references are set to null because this level has no object with the id
    // "boss". The added Holder names Reader, which the group template knows nothing of, so its
    // reference has to be read as the level's.
    write("scenes/L.json", R"({"objects": [{"name": "Reader"},
        {"template": "templates/guard.json", "name": "Guard", "set": {"Holder": {"target": null, "point": null}},
         "components": [{"type": "Recorder", "recordFixed": false}]},
        {"template": "templates/base.json",
         "add": {"Boss/Hand": [{"type": "Holder", "count": 7, "target": {"ref": "Reader"}}]},
         "activate": {"Boss/Hand": false, "Keeper": false}}]})");
    ASSERT_TRUE(engine->scenes().loadNow("L")) << engine->scenes().lastError();
    Scene& s = *engine->activeScene();
    ASSERT_NE(s.findByName("Guard")->getComponent<Recorder>(), nullptr);
    EXPECT_FALSE(s.findByName("Guard")->getComponent<Recorder>()->recordFixed);
    // Reached through its parent because the hand is switched off, and findByName() does not
    // return such objects, as the check on Keeper below shows.
    SceneObject* hand = s.findByName("Boss")->findChild("Hand");
    ASSERT_NE(hand->getComponent<Holder>(), nullptr);
    EXPECT_EQ(hand->getComponent<Holder>()->count, 7);
    EXPECT_EQ(hand->getComponent<Holder>()->target.get(), s.findByName("Reader"));
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(s.findByName("Keeper"), nullptr) << "switched off";
    // Switching off the child leaves its parent on.
    EXPECT_TRUE(s.findByName("Boss")->activeSelf());
}

TEST_F(TemplateForms, BrokenPlacementsAreRefusedWithTheirPlace) {
    struct Case {
        const char* what;
        const char* objects;
        // Every fragment must occur in the one message, in any order, so a case can ask for the
        // place and the advice without fixing the words between them. The fragment "level
        // reference to 'boss" leaves its quote open and so fits both "boss" and "boss/Hand".
        std::vector<std::string> message;
    } cases[] = {
        {"a level without the object",
         R"([{"template": "templates/guard.json"}])",
         {"scenes/L.json", "templates/guard.json", "component Holder", "level reference to 'boss"}},
        {"a group override without the object's name",
         R"([{"template": "templates/base.json", "set": {"Holder": {}}}])",
         {"scenes/L.json", "several objects", "Boss:Holder"}},
        {"a group override naming no object of it",
         R"([{"template": "templates/base.json", "set": {"Nobody:Holder": {}}}])",
         {"scenes/L.json", "places no object 'Nobody'"}},
        {"a transform for a group",
         R"([{"template": "templates/base.json", "position": [1, 0, 0]}])",
         {"scenes/L.json", "\"position\" does not apply"}},
        {"a group as a template field",
         R"([{"name": "R", "components": [{"type": "Holder", "prefab": {"template": "templates/base.json"}}]}])",
         {"scenes/L.json", "field 'prefab'", "templates/base.json places several objects"}},
        {"components for a group",
         R"([{"template": "templates/base.json", "components": [{"type": "Recorder"}]}])",
         {"scenes/L.json", "\"components\" does not apply", "\"add\": {\"Boss\""}},
        {"an added component on no object of it",
         R"([{"template": "templates/base.json", "add": {"Boss/Foot": [{"type": "Recorder"}]}}])",
         {"scenes/L.json", "add \"Boss/Foot\"", "no child 'Foot'"}},
        {"a switch that is no switch",
         R"([{"template": "templates/base.json", "activate": {"Keeper": "off"}}])",
         {"scenes/L.json", "activate \"Keeper\"", "true or false"}},
        {"children for an instance",
         R"([{"template": "templates/guard.json", "children": [{"name": "Extra"}]}])",
         {"scenes/L.json", "no \"children\"", "\"activate\""}},
        {"a slash and nothing",
         R"([{"name": "R", "components": [{"type": "Holder", "target": {"ref": "/"}}]}])",
         {"scenes/L.json", "field 'target'", "a level reference"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case gives only the array of objects; the rest of the file is added here.
        write("scenes/L.json", std::string("{\"objects\": ") + c.objects + "}");
        EXPECT_FALSE(engine->scenes().loadNow("L"));
        for (const std::string& part : c.message)
            EXPECT_NE(engine->scenes().lastError().find(part), std::string::npos) << engine->scenes().lastError();
    }
}

TEST_F(TemplateForms, ASpawnDuringPlayFindsTheScenesObjectOrLeavesTheFieldUnset) {
    // Loaded before there is any scene, which shows that a template with level references is
    // accepted by itself; they are looked up only when it is placed or spawned. The same loaded
    // template serves both spawns below.
    auto tmpl = engine->content().loadTemplate("templates/guard.json");
    write("scenes/WithBoss.json", R"({"objects": [{"name": "Boss", "id": "boss", "children": [{"name": "Hand"}]}]})");
    ASSERT_TRUE(engine->scenes().loadNow("WithBoss"));
    SceneObject* g = engine->instantiate(*engine->activeScene(), *tmpl, vec3(0), quat(1, 0, 0, 0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getComponent<Holder>()->target.get(), engine->activeScene()->findByName("Boss"));

    write("scenes/Empty.json", R"({"objects": [{"name": "Nobody"}]})");
    ASSERT_TRUE(engine->scenes().loadNow("Empty"));
    // Clears what the first spawn and the loads recorded, so that the checks below concern the
    // second spawn.
    trace.clear();
    g = engine->instantiate(*engine->activeScene(), *tmpl, vec3(0), quat(1, 0, 0, 0));
    ASSERT_NE(g, nullptr);  // the spawn goes ahead
    // The same missing object makes a level file fail to load, as in
    // BrokenPlacementsAreRefusedWithTheirPlace; during play it costs only the field.
    EXPECT_EQ(g->getComponent<Holder>()->target.get(), nullptr);
    EXPECT_TRUE(logged("no object '/boss' for it; left unset"));
    // The missing object is reported as a field left unset and must not also be reported as a
    // failed spawn.
    EXPECT_FALSE(logged("Spawn failed"));
}

}  // namespace
}  // namespace rb::test
