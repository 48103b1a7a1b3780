// Scene and template files: a good file builds the objects it describes; a
// broken one is refused with a message naming file, object and field, and the
// running scene stays.
#include <filesystem>
#include <fstream>

#include "engine/core/math.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "tests/engine/test_components.h"
#include "tests/engine/test_support.h"
#include "tests/support/heap_meter.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

// Puts scene and template JSON into a temporary content folder, loads it through the real scene
// manager, and checks either the objects that result or the text of lastError(). The fixture owns
// the folder and points the engine's content at it, so each test only writes files under relative
// paths and then calls loadNow(). Broken files run as parameterised cases against a scene that is
// already running. The remaining tests cover limits on nesting, message length and memory,
// templates that are broken or reached through links, and the frame on which a requested scene
// switch takes effect.
class SceneFiles : public EngineTest {
protected:
    // The base SetUp() comes first because the lines after it use engine. The test component types
    // are registered before anything loads, since the files name them by strings such as "Holder"
    // and "Recorder".
    void SetUp() override {
        EngineTest::SetUp();
        registerTestTypes(engine->registry());
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders. For a parameterised test the name contains a slash, as in
        // AreRefusedAndTheRunningSceneStays/NotJson, so the root is then a folder within a folder
        // and needs create_directories.
        root = fs::temp_directory_path() / ("rb_scenes_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended before its TearDown() may have left a folder
        // of the same name; its files must not mix with this test's.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        engine->content().setRoot(root.string());
        // The reference to "Tip" is local to the template, and count is 7 so that a test can tell
        // the template's own value from an override.
        write("templates/marker.json",
              R"({"name": "Marker", "tag": "bullet", "components": [{"type": "Holder", "count": 7,
                  "target": {"ref": "Tip"}}], "children": [{"name": "Tip"}]})");
    }
    // The base class finishes with the engine before the folder under it is deleted.
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line loads it. An existing file is replaced, which lets a loop reuse one name. The
    // folder in rel must exist already, because ofstream creates files but not folders.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path root;
};

// The boss has the id "boss" and the name "Boss", so the keeper's references go by id, and
// "boss/Hand" goes on from the id to a child by name.
TEST_F(SceneFiles, GoodFileBuildsObjectsFieldsAndReferences) {
    write("scenes/Good.json", R"({"objects": [
      {"name": "Boss", "id": "boss", "tag": "enemy", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Recorder"}],
       "children": [{"name": "Hand", "position": [0, 1, 0]}]},
      {"name": "Keeper", "components": [{"type": "Holder", "count": 3, "speed": 2.5, "flag": true,
        "label": "hi", "offset": [1, 0, 0], "tint": [1, 0, 0, 0.5], "mode": "angry",
        "target": {"ref": "boss"}, "point": {"ref": "boss/Hand"}, "recorder": {"ref": "boss"},
        "list": [{"ref": "boss"}, null], "prefab": {"template": "templates/marker.json"}}]},
      {"template": "templates/marker.json", "name": "Placed", "position": [5, 0, 0],
       "set": {"Holder": {"count": 9}}}
    ]})");
    ASSERT_TRUE(engine->scenes().loadNow("Good")) << engine->scenes().lastError();
    Scene& s = *engine->activeScene();
    auto* keeper = s.findByName("Keeper")->getComponent<Holder>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->count, 3);
    EXPECT_FLOAT_EQ(keeper->speed, 2.5f);
    EXPECT_TRUE(keeper->flag);
    EXPECT_EQ(keeper->label, "hi");
    EXPECT_EQ(keeper->mode, Holder::Mode::angry);
    EXPECT_FLOAT_EQ(keeper->tint.a, 0.5f);
    EXPECT_EQ(keeper->target->name(), "Boss");
    EXPECT_EQ(keeper->target->tag(), "enemy");
    // The boss is turned 90 degrees about y, which leaves an offset along y unchanged, so the hand
    // is at 2 + 1 = 3.
    EXPECT_NEAR(keeper->point->position().y, 3.f, 1e-5);  // child offset, parent at y = 2
    // The file gives the same {"ref": "boss"} for target and recorder; the field's type decides
    // whether it becomes the object or its Recorder component.
    EXPECT_NE(keeper->recorder.get(), nullptr);
    // A null entry keeps its place in the list as an empty reference, so the size is 2 and not 1.
    ASSERT_EQ(keeper->list.size(), 2u);
    EXPECT_FALSE(keeper->list[1]);
    ASSERT_TRUE(keeper->prefab);
    auto* placed = s.findByName("Placed");
    ASSERT_NE(placed, nullptr);
    // "set" replaces the template's count of 7 with 9 and leaves the other fields as the template
    // has them, which the next check shows for target.
    EXPECT_EQ(placed->getComponent<Holder>()->count, 9);
    EXPECT_EQ(placed->getComponent<Holder>()->target->name(), "Tip");  // template-local reference
    EXPECT_NEAR(placed->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(s.findByName("Boss")->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(traced({"\"kind\":\"scene\"", "\"name\":\"Good\""}).size(), 1u);

    // Spawning the template gives a fresh copy with its own references.
    SceneObject* copy = keeper->spawn(*keeper->prefab, vec3(0, 0, 4), identityQuat());
    ASSERT_NE(copy, nullptr);
    // Placed has a child named Tip as well, so a check of the name would pass for the wrong one;
    // the parent proves that the reference leads to the copy's own child.
    EXPECT_EQ(copy->getComponent<Holder>()->target->parent(), copy);
    // Exactly one spawn record is expected, although the scene file also placed marker.json.
    EXPECT_EQ(traced({"\"kind\":\"spawn\"", "\"template\":\"templates/marker.json\""}).size(), 1u);
}

struct Broken {
    // Becomes the last part of the gtest name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    const char* expected;  // fragment of the error
};

// WithParamInterface adds GetParam() to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base. Every case runs as a test of its own, with a fresh folder.
class BrokenScenes : public SceneFiles, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenScenes, AreRefusedAndTheRunningSceneStays) {
    // Gives the failed load something to leave alone; the check of the active scene's name below
    // depends on it.
    emptyScene("Running");
    write("scenes/Bad.json", GetParam().text);
    EXPECT_FALSE(engine->scenes().loadNow("Bad"));
    const std::string& err = engine->scenes().lastError();
    // The path and the fragment are looked for separately, so the cases need not repeat the file
    // name, and the wording between the two is left open.
    EXPECT_NE(err.find("scenes/Bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err;
    EXPECT_EQ(engine->activeScene()->name(), "Running");
    EXPECT_TRUE(logged("Scene not loaded"));
}

// The number cases sit just past a limit. 1e400 is over the largest double, about 1.8e308, while
// 1e39 fits a double but not a float, whose largest value is about 3.4e38. The integers are ones
// that a plain cut to 32 bits would turn into valid values: 4294967297 into 1, -2147483649 into
// 2147483647, and the enum's 4294967296 into 0. The lambda at the end names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenScenes,
    ::testing::Values(
        Broken{"NotJson", R"({"objects": [ {"name": "A", })", "not valid JSON"},
        Broken{"NoObjects", R"({"things": []})", "\"objects\" array"},
        Broken{"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
               "object 'A', component Nope: unknown component type 'Nope'"},
        Broken{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cuont": 1}]}]})",
               "object 'A', component Holder, field 'cuont': unknown field"},
        Broken{"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "x"}]}]})",
               "field 'count': expected an integer"},
        Broken{"BadEnum", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "mode": "sleepy"}]}]})",
               "expected one of calm, angry"},
        Broken{"DanglingRef",
               R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": {"ref": "Ghost"}}]}]})",
               "field 'target': reference to 'Ghost'"},
        Broken{
            "RefToWrongComponent",
            R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "Holder", "recorder": {"ref": "B"}}]}]})",
            "object 'B' has no component"},
        Broken{
            "AmbiguousRef",
            R"({"objects": [{"name": "B"}, {"name": "B"}, {"name": "A", "components": [{"type": "Holder", "target": {"ref": "B"}}]}]})",
            "ambiguous"},
        Broken{
            "EscapingTemplate",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "prefab": {"template": "../../etc/passwd"}}]}]})",
            "leaves the content folder"},
        Broken{"AbsoluteTemplate", R"({"objects": [{"template": "/etc/hostname"}]})", "must be relative"},
        Broken{"MissingTemplate", R"({"objects": [{"template": "templates/none.json"}]})", "cannot be opened"},
        Broken{"BadVector", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
               "object 'A', field 'position': expected an array of 3 numbers"},
        // Numbers: beyond a double the parser refuses; beyond the field's type the field does.
        Broken{"NumberBeyondADouble", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "not valid JSON"},
        Broken{"FloatBeyondAFloat",
               R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 1e39}]}]})",
               "object 'A', component Holder, field 'speed': number out of range for a float"},
        Broken{"IntBeyondAnInt",
               R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 4294967297}]}]})",
               "field 'count': integer out of range"},
        Broken{"IntBelowAnInt",
               R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": -2147483649}]}]})",
               "field 'count': integer out of range"},
        Broken{"EnumNumberThatWraps",
               R"({"objects": [{"name": "A", "components": [{"type": "Holder", "mode": 4294967296}]}]})",
               "field 'mode': enum value out of range"},
        // The object's header, read before the object exists.
        Broken{"NumberAsName", R"({"objects": [{"name": 5}]})", "\"name\" must be a string"},
        Broken{"NullAsName", R"({"objects": [{"name": null}]})", "\"name\" must be a string"},
        Broken{"UnknownKeyNamesTheObject", R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
               "object 'A/B': unknown key 'colour'"},
        Broken{"ObjectThatIsNotAnObject", R"({"objects": [{"name": "A"}, 7]})",
               "object 'objects[1]': an object description must be a JSON object, got 7"},
        Broken{"ChildThatIsNotAnObject", R"({"objects": [{"name": "A", "children": [true]}]})",
               "object 'A', field 'children[0]': a child must be an object description"},
        Broken{"ComponentWithoutType", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
               "object 'A', field 'components[0]': a component needs a \"type\" string"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nesting of 100,000 (200 KB) is refused before the file is parsed, wherever
// it is: the messages and copies of the JSON library recurse once per level.
// Within that cap a tree of children is held to 64 levels.
TEST_F(SceneFiles, NestingWithoutEndIsRefusedBeforeItIsParsed) {
    // Writes open and close equally often around inner, so the text stays balanced: nested(2, "[",
    // "1", "]") gives [[1]].
    auto nested = [](int levels, const std::string& open, const std::string& inner, const std::string& close) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += open;
        text += inner;
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    const std::string arrays = nested(100000, "[", "1", "]");
    // In the last case each of the 70 steps opens an object and an array. With two levels around
    // them and the leaf inside, that makes 2 + 140 + 1 = 143 levels, under the cap of 256, so the
    // file gets as far as the separate limit of 64 on children.
    struct Case {
        const char* what;
        std::string scene;
        std::string templateText;  // templates/deep.json when not empty
        const char* refusal;
    } cases[] = {
        {"children", R"({"objects": [)" + nested(100000, R"({"children": [)", R"({"name": "Leaf"})", "]}") + "]}", "",
         "scenes/Deep.json: arrays and objects nest more than 256 levels deep"},
        {"a field value", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": )" + arrays + "}]}]}",
         "", "scenes/Deep.json: arrays and objects nest more than 256 levels deep"},
        {"a placed template", R"({"objects": [{"template": "templates/deep.json"}]})",
         R"({"name": "T", "components": [{"type": "Holder", "offset": )" + arrays + "}]}",
         "templates/deep.json: arrays and objects nest more than 256 levels deep"},
        {"children within the cap", R"({"objects": [)" + nested(70, R"({"children": [)", R"({"name": "Leaf"})", "]}") + "]}",
         "", "children nest more than 64 levels deep"},
    };
    // The cases share scenes/Deep.json and expect different errors from it, so each loadNow() has
    // to read the file again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("scenes/Deep.json", c.scene);
        if (!c.templateText.empty()) write("templates/deep.json", c.templateText);
        EXPECT_FALSE(engine->scenes().loadNow("Deep"));
        const std::string& err = engine->scenes().lastError();
        // Prints only the start on failure, because a message that did quote the whole value would
        // flood the test output.
        EXPECT_NE(err.find(c.refusal), std::string::npos) << err.substr(0, 300);
        EXPECT_LT(err.size(), 1000u);
    }
    // A deep but reasonable tree loads.
    std::string fine = R"({"name": "Leaf"})";
    // In JSON terms this is 2 + 120 + 1 = 123 levels, so the tree is under both limits: 61 of 64
    // for children and 123 of 256 for the text.
    for (int i = 0; i < 60; ++i) fine = R"({"name": "N", "children": [)" + fine + "]}";  // 61 levels
    write("scenes/Fine.json", R"({"objects": [)" + fine + "]}");
    EXPECT_TRUE(engine->scenes().loadNow("Fine")) << engine->scenes().lastError();
}

// A message quotes the start of a long value, key or name, not all of it.
TEST_F(SceneFiles, MessagesQuoteTheStartOfALongValueKeyOrName) {
    // 1 << 20 is 1,048,576 characters, about a thousand times the message length allowed below.
    const std::string longText(1 << 20, 'x');
    // repeated("1,", 50000) with a closing 1 makes an array of 50,001 numbers, all of it valid
    // JSON, so the refusal comes from the field and not from the parser.
    auto repeated = [](const std::string& part, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += part;
        return out;
    };
    struct Case {
        const char* what;
        std::string scene;
        // Each fragment stops a few characters into the quoted value, so the test does not fix how
        // much of it a message shows.
        const char* expected;
    } cases[] = {
        {"a string for a number",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": ")" + longText + R"("}]}]})",
         "field 'count': expected an integer, got \"xxxx"},
        {"a number too long for a double",
         R"({"objects": [{"name": "A", "position": [)" + std::string(100000, '1') + "]}]}",
         "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1111"},
        {"a long array for a vector", R"({"objects": [{"name": "A", "position": [)" + repeated("1,", 50000) + "1]}]}",
         "field 'position': expected an array of 3 numbers, got [1,1,1"},
        {"an unknown key", R"({"objects": [{"name": "A", ")" + longText + R"(": 1}]})", "unknown key 'xxxx"},
        {"an unknown type", R"({"objects": [{"name": "A", "components": [{"type": ")" + longText + R"("}]}]})",
         "unknown component type 'xxxx"},
        {"a long name", R"({"objects": [{"name": ")" + longText + R"(", "colour": 1}]})", "object 'xxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("scenes/Long.json", c.scene);
        EXPECT_FALSE(engine->scenes().loadNow("Long"));
        const std::string& err = engine->scenes().lastError();
        EXPECT_NE(err.find(c.expected), std::string::npos) << err.substr(0, 300);
        // The dots show that the value was cut; together with the length check they rule out both
        // a full quote and a message that merely happens to be short.
        EXPECT_NE(err.find("..."), std::string::npos) << err.substr(0, 300);
        EXPECT_LT(err.size(), 1000u);
    }
}

// A long name is held by its object (and the lookups by name), not copied for
// every component, child and reference below it: the load of an object named
// with 3 MB, with components and children holding references, costs a few
// times the name, as the parse of any 3 MB value does.
TEST_F(SceneFiles, ALongNameIsNotCopiedForEveryComponentOrReferenceBelowIt) {
    // 3 << 20 is 3,145,728 bytes, large enough that a few extra copies of the name stand out from
    // everything else the load allocates.
    const std::string name(3 << 20, 'n');
    std::string children, refs;
    // The children and references point to the object by its short id "big", so the name itself
    // occurs once in the file and any further copies come from the load.
    for (int i = 0; i < 12; ++i) {
        children += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                    R"(", "components": [{"type": "Holder", "target": {"ref": "big"}, "point": {"ref": "big"}}]})";
        refs += std::string(i ? "," : "") + R"({"ref": "big"})";
    }
    write("scenes/Named.json", R"({"objects": [{"name": ")" + name + R"(", "id": "big", "components": [
        {"type": "Holder", "list": [)" + refs + R"(]}, {"type": "Recorder"}], "children": [)" + children + "]}]}");
    // Marked after the strings are built and the file is written, so that only the load counts.
    markHeapPeak();
    ASSERT_TRUE(engine->scenes().loadNow("Named")) << engine->scenes().lastError().substr(0, 300);
    // Eight names are 24 MB. One copy for each of the 12 children would already take 36 MB, and
    // one for each of the 36 references 108 MB, so either would break the limit.
    EXPECT_LT(heapPeakSinceMark(), 8 * name.size());
    EXPECT_EQ(engine->activeScene()->findByName(name)->children().size(), 12u);
}

TEST_F(SceneFiles, BrokenTemplateIsRefusedWithTheSceneThatUsesIt) {
    // "speed" is a number field, so true is the wrong type for it. The template is valid JSON and
    // fails only when its fields are read.
    write("templates/broken.json", R"({"name": "X", "components": [{"type": "Holder", "speed": true}]})");
    write(
        "scenes/UsesBroken.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Holder", "prefab": {"template": "templates/broken.json"}}]}]})");
    EXPECT_FALSE(engine->scenes().loadNow("UsesBroken"));
    // The error starts its account at the template's own path and object, so the fault can be
    // found without opening the scene.
    EXPECT_NE(engine->scenes().lastError().find("templates/broken.json: object 'X', component Holder, field 'speed'"),
              std::string::npos)
        << engine->scenes().lastError();
    // Placed by an object of the scene: the message names that object too.
    write("scenes/PlacesBroken.json",
          R"({"objects": [{"name": "Hall", "children": [{"name": "Guard", "template": "templates/broken.json"}]}]})");
    EXPECT_FALSE(engine->scenes().loadNow("PlacesBroken"));
    // The message reads from the outside in: the scene, the placing object with its parent, the
    // "template" key, then the template with its own object, component and field.
    EXPECT_NE(engine->scenes().lastError().find("scenes/PlacesBroken.json: object 'Hall/Guard', field 'template': "
                                                "templates/broken.json: object 'X', component Holder, field 'speed'"),
              std::string::npos)
        << engine->scenes().lastError();
}

// The folder's confinement holds after links are followed: a link inside the
// content folder that leads out of it is refused like "..".
TEST_F(SceneFiles, LinkLeadingOutOfTheContentFolderIsRefused) {
    // A sibling of root, not a folder inside it, so the links below really do lead out.
    fs::path outside = root.string() + "_outside";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.json") << R"({"name": "Secret"})";
    // The two links cover different routes: here a folder along the path is the link, on the next
    // line the file itself is.
    fs::create_directory_symlink(outside, root / "templates" / "elsewhere");
    fs::create_symlink(outside / "secret.json", root / "templates" / "secret.json");
    write("templates/inside.json", R"({"name": "Inside"})");
    fs::create_symlink(root / "templates" / "inside.json", root / "templates" / "alias.json");
    // Neither path contains ".." or starts with a slash, so a check of the text alone would accept
    // both; only following the links shows where they end.
    for (const char* path : {"templates/elsewhere/secret.json", "templates/secret.json"}) {
        write("scenes/Out.json", std::string(R"({"objects": [{"template": ")") + path + R"("}]})");
        EXPECT_FALSE(engine->scenes().loadNow("Out")) << path;
        EXPECT_NE(engine->scenes().lastError().find("leads out of the content folder"), std::string::npos)
            << engine->scenes().lastError();
        // exists() has to agree with the load: it says no even though the file is there on disk.
        EXPECT_FALSE(engine->content().exists(path));
    }
    // A link that stays inside is fine.
    write("scenes/In.json", R"({"objects": [{"template": "templates/alias.json"}]})");
    EXPECT_TRUE(engine->scenes().loadNow("In")) << engine->scenes().lastError();
    // TearDown() removes root, and remove_all deletes links without following them, so this folder
    // has to be deleted here.
    fs::remove_all(outside);
}

TEST_F(SceneFiles, SceneSwitchByNameHappensAtEndOfFrameAndAsyncOneFrameLater) {
    // The position in this list is the build index: First is 0 and Second is 1.
    write("build.json", R"({"scenes": ["First", "Second"]})");
    write("scenes/First.json", R"({"objects": [{"name": "One"}]})");
    write("scenes/Second.json", R"({"objects": [{"name": "Two"}]})");
    // Must come before loadSceneAsync(1), which has only the index to go by.
    engine->content().loadBuildList();
    ASSERT_TRUE(engine->scenes().loadNow("First"));
    engine->scenes().loadSceneAsync(1);
    step();
    EXPECT_EQ(engine->scenes().activeSceneName(), "First");  // still running while the next loads
    // The asynchronous load needs this second step, whereas the loadScene() call below is complete
    // after one.
    step();
    EXPECT_EQ(engine->scenes().activeSceneName(), "Second");
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 1);
    engine->scenes().loadScene("First");
    step();
    EXPECT_EQ(engine->scenes().activeSceneName(), "First");
}

}  // namespace
}  // namespace rb::test
