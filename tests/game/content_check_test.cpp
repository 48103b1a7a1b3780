// roombrawl --check-content on small content folders the test writes: a clean
// one passes, and each broken copy is reported with its file, object and field.
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "app/content_check.h"
#include "engine/scene/content.h"
#include "tests/game/game_test_support.h"
#include "tests/game/scratch_content.h"

namespace rb::test {

namespace {

using Files = std::map<std::string, Json>;

// Home and one level: a player with his stick, the managers, one listed enemy
// watching him, one spot gun, a button bound to a match controller
// operation, and the room they stand in: a floor under a navigation mesh.
Files cleanFolder() {
    // Other helpers find these objects by name, so the names here are part of their contract.
    // Renaming 'Player' or 'Seek' makes object() throw in the cases that look them up, while
    // addBox() would quietly add nothing if 'Geometry' were gone.
    Files f;
    // Home is in the list but is not counted as a level: the case that sets TotalLevels to 5
    // expects the report to say that the build list holds 1.
    f["build.json"] = Json::parse(R"({"scenes": ["Home", "Level1"]})");
    // TotalLevels is left out on purpose of the clean copy, which passes without it.
    // LevelCountThatIsNotTheBuildList adds the field with a wrong number.
    f["assets/levels.json"] = Json::parse(R"({"type": "LevelAsset"})");
    f["scenes/Home.json"] = Json::parse(R"({"objects": [{"name": "LevelManager",
        "components": [{"type": "LevelManager", "Leveldata": {"asset": "assets/levels.json"}}]}]})");
    // The floor is 16 by 12 round the origin, so the room runs from -8 to 8 in x and -6 to 6 in z,
    // with its top at y = 0. The positions in the cases are chosen against this: a gun at x = 12
    // or an enemy at z = 30 is outside it, and a wall ending at z = 6 reaches its edge.
    f["scenes/Level1.json"] = Json::parse(R"({"objects": [
        {"name": "Player", "id": "player", "tag": "player", "position": [0, 0.05, 0], "components": [
            {"type": "CapsuleCollider"}, {"type": "Rigidbody", "freezeRotation": true},
            {"type": "Player", "joystick": {"ref": "Stick"}}]},
        {"name": "Stick", "components": [{"type": "Joystick"}]},
        {"name": "GameManager", "components": [
            {"type": "Eventmanager"},
            {"type": "Gamemanager", "enemies": [{"ref": "Enemy1"}], "spotguns": [{"ref": "Gun1"}]},
            {"type": "LevelManager", "Leveldata": {"asset": "assets/levels.json"}}]},
        {"name": "Enemy1", "tag": "enemy", "position": [-6, 0, 0], "components": [
            {"type": "EnemyV2", "Weapon": "nothing"}, {"type": "Gizmoss", "player": {"ref": "player"}},
            {"type": "NavMeshAgent", "radius": 0.4}]},
        {"name": "Gun1", "active": false, "position": [2, 0, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Hover"}]},
        {"name": "Seek", "components": [{"type": "Button", "target": {"ref": "GameManager"}, "operation": "gotoweapon"}]},
        {"name": "Geometry", "children": [
            {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "size": [16, 0.5, 12]}]}]},
        {"name": "NavMesh", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4}]}
    ]})");
    return f;
}

// Hands back a reference into f, so an edit through it changes the folder that is later written.
// It searches the top level of Level1 only, not children. The reference points into the objects
// array and may dangle once add() grows that array, so add first and look up afterwards.
Json& object(Files& f, const std::string& name) {
    for (Json& o : f["scenes/Level1.json"]["objects"])
        if (o["name"] == name) return o;
    // A mistyped name stops the test here with an exception; otherwise the case would go on with a
    // folder that was not broken as intended.
    throw std::runtime_error("no object " + name);
}
// Gives the first component of that type on the object. An object without components gets a null
// entry from the lookup, the loop runs zero times, and the throw below follows.
Json& component(Files& f, const std::string& name, const std::string& type) {
    for (Json& c : object(f, name)["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}
// Appends at the end, after the player. Colliders added this way therefore do not come before him
// in the list; PlayerAfterTenColliders has to insert at the front to get that.
void add(Files& f, const Json& obj) { f["scenes/Level1.json"]["objects"].push_back(obj); }

// A television with its two looks and the point a collected key flies to.
void addTelevision(Files& f) {
    // Both looks are wired, so the television brings no unset field of its own. KeyPoint is only
    // created here; the match controller does not refer to it until setKeyPoint() is called, which
    // lets a case have the one without the other.
    add(f, Json::parse(R"({"name": "TV", "components": [
        {"type": "Television", "unlocked": {"ref": "TV/On"}, "locked": {"ref": "TV/Off"}}],
        "children": [{"name": "On", "active": false}, {"name": "Off"}, {"name": "KeyPoint"}]})"));
}
// The key alone needs both a Television and a keymoveingpoint in the level. Each key case supplies
// one of the two and leaves out the one it is about.
void addKey(Files& f) { add(f, Json::parse(R"({"name": "Key1", "components": [{"type": "Key"}]})")); }
// The path needs an object TV with a child KeyPoint, from addTelevision() or from a plain TV that
// a case adds itself. Call order does not matter, as the reference is only text until the files
// are loaded.
void setKeyPoint(Files& f) { component(f, "GameManager", "Gamemanager")["keymoveingpoint"] = {{"ref", "TV/KeyPoint"}}; }

// A cover-seeking enemy with `entries` slots in coverpositions and the cover
// spots of `spots`, each with a coverposition or not.
void addCoverEnemy(Files& f, int entries, const std::vector<bool>& spots) {
    // The two counts are independent so that they can disagree: entries = 2 with three spots gives
    // an array of length 2 beside children Spot0, Spot1 and Spot2, which is the mismatch one case
    // expects to see told as 2 entries against 3 cover spots.
    Json parent = {{"name", "CoverSpots"}, {"children", Json::array()}};
    for (size_t i = 0; i < spots.size(); ++i) {
        Json spot = {{"name", "Spot" + std::to_string(i)}};
        // A false leaves the spot in place but bare. With {true, false} it is Spot1 that lacks the
        // component, hence 'CoverSpots/Spot1' in the expected line.
        if (spots[i]) spot["components"] = Json::array({{{"type", "coverposition"}}});
        parent["children"].push_back(spot);
    }
    add(f, parent);
    // The slots are written as JSON nulls, so coverpositions has a length but refers to nothing.
    // The bat and the radar are wired to children of the enemy, so a case that erases one of them
    // leaves a single unset field.
    add(f, Json{{"name", "Cover1"},
                {"components", Json::array({{{"type", "E"},
                                             {"positionsParent", {{"ref", "CoverSpots"}}},
                                             {"playerbatscript", {{"ref", "Cover1/Bat"}}},
                                             {"radar", {{"ref", "Cover1/Radar"}}},
                                             {"coverpositions", Json(std::vector<std::nullptr_t>(size_t(entries)))}}})},
                {"children", Json::parse(R"([{"name": "Bat", "components": [{"type": "enemybatattack"}]},
                                             {"name": "Radar"}])")}});
}
void addDoor(Files& f, const Json& leaves) {
    Json door = Json::parse(R"({"name": "Door", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "Leveldoor", "x": true}], "children": [{"name": "Left"}, {"name": "Right"}]})");
    // Index 1 is the Leveldoor, after the trigger collider, so the order in the literal above
    // matters. update() overwrites key by key: an empty object leaves both leaves unset, and a
    // passed "x": false replaces the true set above.
    door["components"][1].update(leaves);
    add(f, door);
}
void addAlert(Files& f, bool withMark) {
    Json alert = Json::parse(R"({"name": "Alert", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "Alerttrigger"}], "children": [{"name": "Mark", "components": [{"type": "SpriteRenderer"}]}]})");
    // Without the mark the sprite object is still a child of the trigger; just the field that
    // should point to it is missing.
    if (withMark) alert["components"][1]["alertsprite"] = {{"ref", "Alert/Mark"}};
    add(f, alert);
}
// A fixed box of the level's geometry.
void addBox(Files& f, const std::string& name, vec3 at, vec3 size) {
    // The box goes under Geometry, so reports name it by path, as in 'Geometry/Pillar'. The push
    // grows the children array and not the one being walked, which keeps the loop valid. at is the
    // centre and size the full extent: a pillar at x = 0.3 and 1 wide covers -0.2 to 0.8, and so
    // the player's start at x = 0.
    for (Json& o : f["scenes/Level1.json"]["objects"])
        if (o["name"] == "Geometry")
            o["children"].push_back({{"name", name},
                                     {"position", {at.x, at.y, at.z}},
                                     {"components", Json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}},
                                                                 {{"type", "NavMeshObstacle"}}})}});
}
// Four walls round the enemy's place: a room with no way out.
void sealTheEnemyIn(Files& f) {
    // The walls overlap at the corners, so no gap is left. This one lies at z = 1.8 to 2.2 and
    // runs from x = -8.2 to -3.8, while the east wall runs from z = -2.2 to 2.2. The enemy at (-6,
    // 0) keeps a closed space of 3.6 by 3.6.
    addBox(f, "PenN", vec3(-6, 1, 2), vec3(4.4f, 2.5f, 0.4f));
    addBox(f, "PenS", vec3(-6, 1, -2), vec3(4.4f, 2.5f, 0.4f));
    addBox(f, "PenE", vec3(-4, 1, 0), vec3(0.4f, 2.5f, 4.4f));
    addBox(f, "PenW", vec3(-8, 1, 0), vec3(0.4f, 2.5f, 4.4f));
}
// A partition across the room with a 4 m gap at z = 0, closed by a door
// whose leaves are `leaf` wide, the passage on the navigation mesh or not.
void addDoorInPartition(Files& f, float leaf, bool passage) {
    // The partition stands at x = -3, between the enemy at -6 and the player at 0. The two pieces
    // cover z = -6 to -2 and 2 to 6, right up to the edges of the floor, so the gap in the middle
    // is the only way across.
    addBox(f, "PartitionA", vec3(-3, 1, -4), vec3(0.3f, 2.5f, 4));
    addBox(f, "PartitionB", vec3(-3, 1, 4), vec3(0.3f, 2.5f, 4));
    // Turned by 90 degrees, the door has its own x axis along the world's z. The obstacle, 4 wide
    // in local x, therefore fills the gap between the two wall pieces.
    Json door = Json::parse(R"({"name": "Door", "position": [-3, 0, 0], "rotation": [0, 90, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [4.4, 2, 3], "center": [0, 1, 0]},
        {"type": "Leveldoor", "x": true, "movement": 2, "Time": 0.8,
         "leftdoor": {"ref": "Door/Left"}, "rightdoor": {"ref": "Door/Right"}},
        {"type": "NavMeshObstacle", "useColliderBounds": false, "center": [0, 1, 0], "size": [4, 2, 1]}],
        "children": [{"name": "Left"}, {"name": "Right"}]})");
    // Index 2 is the NavMeshObstacle, the last in the list above. A component put in before it
    // would make this erase the wrong one.
    if (!passage) door["components"].erase(2);
    for (int side : {0, 1}) {
        Json& l = door["children"][side];
        // Each leaf is centred half its width from the middle, so the two meet there. Leaves of 2
        // m have centres at 1 and -1 and reach the walls at 2 and -2. Leaves of 1.4 m sit at 0.7
        // and -0.7, end at 1.4, and leave 0.6 m open on each side.
        l["position"] = {(side ? -1.f : 1.f) * leaf * 0.5f, 1.2f, 0.f};
        l["components"] = Json::array({{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                                       {{"type", "BoxCollider"}, {"size", {leaf, 2.4f, 0.3f}}}});
    }
    add(f, door);
}
void removeTheGun(Files& f) {
    // Erasing invalidates the iterator, so the loop has to stop right after it.
    Json& objs = f["scenes/Level1.json"]["objects"];
    for (auto it = objs.begin(); it != objs.end(); ++it)
        if ((*it)["name"] == "Gun1") {
            objs.erase(it);
            break;
        }
    // The list must be emptied too, or its reference to Gun1 would point at an object that no
    // longer exists. ANamedSceneIsCheckedAlone relies on this: it asserts exactly one error for
    // the level, the one that it cannot be won.
    component(f, "GameManager", "Gamemanager")["spotguns"] = Json::array();
}

void removeTheEnemy(Files& f) {
    Json& objs = f["scenes/Level1.json"]["objects"];
    for (auto it = objs.begin(); it != objs.end(); ++it)
        if ((*it)["name"] == "Enemy1") {
            objs.erase(it);
            break;
        }
    // Emptied for the same reason as the gun list: the match controller would otherwise still
    // refer to Enemy1.
    component(f, "GameManager", "Gamemanager")["enemies"] = Json::array();
}

// One broken copy: breakIt edits a fresh clean folder in memory before it is written, and expected
// tells what the report has to say about it.
struct Case {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(Files&)> breakIt;
    // Every fragment must be in one line of the report.
    std::vector<std::string> expected;
};

}  // namespace

// Serves both plain and parameterised tests. GetParam() is valid just in the TEST_P one; a TEST_F
// on this fixture has no parameter to read.
class ContentCheck : public GameTest, public ::testing::WithParamInterface<Case> {
protected:
    std::vector<std::string> check(const Files& files) {
        // The files must be on disk before the root is set and the build list read from it.
        // Writing adds or replaces files but does not clear the folder, so each test should check
        // one set of files.
        for (auto& [path, json] : files) folder.write(path, json.dump(1));
        engine->content().setRoot(folder.root());
        engine->content().loadBuildList();
        return checkContent(*engine);
    }
    ScratchContent folder;
};

TEST_F(ContentCheck, ACleanFolderHasNoFault) {
    EXPECT_THAT(check(cleanFolder()), IsEmpty());
    EXPECT_EQ(runContentCheck(*engine), 0);
}

// What still plays is a warning: told, and the check passes.
TEST_F(ContentCheck, WarningsAreToldAndTheCheckStillPasses) {
    Files files = cleanFolder();
    // A sprite given as a bare name that fits no shape is a warning, while a path to an image file
    // that is not there is an error, as the MissingImage case shows.
    add(files, Json::parse(R"({"name": "Badge", "components": [{"type": "Image", "sprite": "medal"}]})"));
    // A second level with fewer enemies than the first.
    files["build.json"]["scenes"].push_back("Level2");
    // Copied before Enemy2 is added, which is what makes the campaign get easier: Level1 ends with
    // two enemies and Level2 keeps one.
    files["scenes/Level2.json"] = files["scenes/Level1.json"];
    add(files, Json::parse(R"({"name": "Enemy2", "tag": "enemy", "position": [-6, 0, 3], "components": [
        {"type": "EnemyV2", "Weapon": "nothing"}, {"type": "Gizmoss", "player": {"ref": "player"}},
        {"type": "NavMeshAgent", "radius": 0.4}]})"));
    // The new enemy must be listed as well, since one left out of enemies is an error and this
    // test wants none.
    component(files, "GameManager", "Gamemanager")["enemies"].push_back({{"ref", "Enemy2"}});
    for (auto& [path, json] : files) folder.write(path, json.dump(1));
    engine->content().setRoot(folder.root());
    engine->content().loadBuildList();
    const ContentReport report = reviewContent(*engine);
    EXPECT_THAT(report.errors, IsEmpty());
    // True if a single warning holds every part. Parts spread over two warnings do not count.
    auto told = [&](std::initializer_list<const char*> parts) {
        for (const std::string& w : report.warnings) {
            bool all = true;
            for (const char* p : parts) all = all && w.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(told({"scenes/Level1.json", "object 'Badge'", "'medal' is no shape"}))
        << ::testing::PrintToString(report.warnings);
    EXPECT_TRUE(told({"campaign: Level2 has 1 enemy, fewer than Level1", "never get easier"}));
    EXPECT_TRUE(told({"campaign: no level of the build list shows pistol"}));
    EXPECT_EQ(runContentCheck(*engine), 0);
}

// --check-content --scene NAME: that scene alone.
TEST_F(ContentCheck, ANamedSceneIsCheckedAlone) {
    Files files = cleanFolder();
    // Bench is broken in its own way and is not in the build list. Level1 loses its gun, so each
    // scene has one fault, and a count of one in each report shows that the other scene's fault is
    // not mixed in.
    files["scenes/Bench.json"] = Json::parse(R"({"objects": [{"name": "A", "components": [
        {"type": "Gizmoss", "player": {"ref": "nobody"}}]}]})");
    removeTheGun(files);
    for (auto& [path, json] : files) folder.write(path, json.dump(1));
    engine->content().setRoot(folder.root());
    engine->content().loadBuildList();
    const ContentReport bench = reviewContent(*engine, "Bench");
    ASSERT_EQ(bench.errors.size(), 1u) << ::testing::PrintToString(bench.errors);
    EXPECT_NE(bench.errors[0].find("'nobody'"), std::string::npos);
    EXPECT_EQ(bench.scenes, 1u);
    const ContentReport level = reviewContent(*engine, "Level1");
    ASSERT_EQ(level.errors.size(), 1u) << ::testing::PrintToString(level.errors);
    EXPECT_NE(level.errors[0].find("cannot be won"), std::string::npos);
    // A scene name with no file behind it fails the run; it does not pass as an empty check.
    EXPECT_EQ(runContentCheck(*engine, "Gone"), 1);
}

// What the checker meets beside the files it reads: a template that is a link
// to itself, and files that nest without end, are faults of their own; the
// check goes on to the end of the folder.
TEST_F(ContentCheck, ALinkLoopOrEndlessNestingIsAFaultNotTheEndOfTheCheck) {
    // The brackets balance, so the text is well-formed JSON and its depth is the only thing wrong:
    // 100000 levels against the limit of 256 that the report names.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (auto& [path, json] : cleanFolder()) folder.write(path, json.dump(1));
    std::filesystem::create_directories(folder.root() + "/templates");
    // The target is relative and resolves against the folder the link lies in, so loop.json points
    // to itself. The templates folder has to be created first, because making a link does not
    // create it.
    std::filesystem::create_symlink("loop.json", folder.root() + "/templates/loop.json");
    folder.write("templates/deep.json", deep);
    // Written after the clean files, so it replaces the good levels.json and not the other way
    // round.
    folder.write("assets/levels.json", R"({"type": "LevelAsset", "TotalLevels": )" + deep + "}");
    engine->content().setRoot(folder.root());
    engine->content().loadBuildList();
    std::vector<std::string> faults = checkContent(*engine);
    auto reported = [&](const std::string& a, const std::string& b) {
        for (const std::string& line : faults)
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("templates/loop.json", "symbolic links")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(reported("templates/deep.json", "nest more than 256 levels deep")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(reported("assets/levels.json", "nest more than 256 levels deep")) << ::testing::PrintToString(faults);
    // The level that uses the unreadable asset gets a line too, which shows that the check went on
    // to the scenes after meeting the broken files.
    EXPECT_TRUE(reported("scenes/Level1.json", "assets/levels.json")) << ::testing::PrintToString(faults);
}

TEST_P(ContentCheck, ReportsTheFaultWithItsPlace) {
    Files files = cleanFolder();
    GetParam().breakIt(files);
    std::vector<std::string> faults = check(files);
    // Stops here on an empty report; the search below would only say that nothing matched.
    ASSERT_FALSE(faults.empty());
    bool found = false;
    for (const std::string& line : faults) {
        bool all = true;
        // The parts are collected per line and only then joined into found, so file, object and
        // field must stand together in one message. Other faults may be reported beside it.
        for (const std::string& part : GetParam().expected) all = all && line.find(part) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << ::testing::PrintToString(faults);
    EXPECT_NE(runContentCheck(*engine), 0);
}

// Each case runs as a test of its own, named by the lambda at the end. Where a break would cause a
// second fault, the case supplies what is needed to avoid it, so that the expected line is about
// the fault in its name.
INSTANTIATE_TEST_SUITE_P(
    BrokenCopies, ContentCheck,
    ::testing::Values(
        Case{"UnsetReference",
             [](Files& f) { component(f, "Enemy1", "Gizmoss").erase("player"); },
             {"scenes/Level1.json", "object 'Enemy1'", "component Gizmoss", "field 'player'", "unset"}},
        Case{"ButtonWithNoSuchOperation",
             [](Files& f) { component(f, "Seek", "Button")["operation"] = "gotoweapn"; },
             {"scenes/Level1.json", "object 'Seek'", "field 'operation'", "no such operation 'gotoweapn'"}},
        Case{"AnimationEventWithNoSuchOperation",
             [](Files& f) {
                 f["animations/enemy.json"] = Json::parse(R"({"type": "AnimatorController", "states": [
                     {"name": "idle", "duration": 1, "loop": true}, {"name": "wattack", "duration": 1}],
                     "transitions": [{"trigger": "wattack", "state": "wattack"}],
                     "events": [{"state": "wattack", "time": 0.3, "operation": "bathitefect"}]})");
                 // The Animator ties the controller file to Enemy1; this is why the expected line
                 // names the object as well as the animation file.
                 object(f, "Enemy1")["components"].push_back(
                     {{"type", "Animator"}, {"controller", {{"asset", "animations/enemy.json"}}}});
             },
             {"scenes/Level1.json", "object 'Enemy1'", "animations/enemy.json", "no such operation 'bathitefect'"}},
        Case{"SpotGunTheEnemiesNeverFetch",
             [](Files& f) {
                 // Gun2 is added before the match controller is looked up, as the add may move the
                 // objects that the reference points into. Both guns end up in spotguns but
                 // Gunsinscene holds Gun2 alone, so the report must name Gun1.
                 add(f, Json::parse(R"({"name": "Gun2", "active": false, "components": [{"type": "Hover"}]})"));
                 Json& gm = component(f, "GameManager", "Gamemanager");
                 gm["spotguns"].push_back({{"ref", "Gun2"}});
                 gm["Gunsinscene"] = Json::parse(R"([{"ref": "Gun2"}])");
             },
             {"scenes/Level1.json", "component Gamemanager", "field 'Gunsinscene'", "'Gun1' is not in Gunsinscene"}},
        Case{"EnemyLeftOutOfTheList",
             [](Files& f) {
                 add(f, Json::parse(R"({"name": "Enemy2", "tag": "enemy", "components": [
                     {"type": "EnemyV2"}, {"type": "Gizmoss", "player": {"ref": "player"}}]})"));
             },
             {"scenes/Level1.json", "field 'enemies'", "'Enemy2' carries EnemyV2 but is not in enemies"}},
        Case{"LevelCountThatIsNotTheBuildList",
             [](Files& f) { f["assets/levels.json"]["TotalLevels"] = 5; },
             {"scenes/Level1.json", "component LevelManager", "TotalLevels is 5 but the build list holds 1"}},
        Case{"MissingAsset",
             [](Files& f) { component(f, "GameManager", "LevelManager")["Leveldata"]["asset"] = "assets/gone.json"; },
             {"scenes/Level1.json", "object 'GameManager'", "field 'Leveldata'", "assets/gone.json"}},
        Case{"TemplateThatFailsWherePlaced",
             [](Files& f) {
                 // The level has an id 'player' but no 'hero', so the template fails where it is
                 // placed. The line must name both the scene and the template, and gives the id
                 // without its slash.
                 f["templates/guard.json"] = Json::parse(R"({"name": "Guard", "tag": "enemy", "components": [
                     {"type": "Gizmoss", "player": {"ref": "/hero"}}]})");
                 add(f, Json::parse(R"({"template": "templates/guard.json"})"));
             },
             {"scenes/Level1.json", "templates/guard.json", "field 'player'", "'hero'"}},
        Case{"TemplateBrokenOnItsOwn",
             [](Files& f) {
                 // No scene places this template, yet it has to be reported under its own path, so
                 // templates are checked by themselves too.
                 f["templates/crate.json"] =
                     Json::parse(R"({"name": "Crate", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})");
             },
             {"templates/crate.json", "object 'Crate'", "unknown field 'sise'"}},
        Case{"PlayerAfterTenColliders",
             [](Files& f) {
                 Json& objs = f["scenes/Level1.json"]["objects"];
                 // Each tile goes in at the front, which moves the player to index 10 with ten
                 // colliders before him. The position is taken anew from begin() each time, since
                 // an insert invalidates earlier iterators.
                 for (int i = 0; i < 10; ++i)
                     objs.insert(objs.begin(), Json{{"name", "Tile" + std::to_string(i)},
                                                    {"components", Json::array({{{"type", "BoxCollider"}}})}});
             },
             {"scenes/Level1.json", "object 'Player'", "10 colliders come before the player"}},
        Case{"SceneOfTheBuildListMissing",
             [](Files& f) { f["build.json"]["scenes"].push_back("Level2"); },
             {"scenes/Level2.json", "missing"}},
        Case{"KeyWithNoTelevision",
             [](Files& f) {
                 addKey(f);
                 // A plain TV with the child KeyPoint lets the keymoveingpoint reference resolve
                 // while there is still no Television component in the level.
                 add(f, Json::parse(R"({"name": "TV", "children": [{"name": "KeyPoint"}]})"));
                 setKeyPoint(f);
             },
             {"scenes/Level1.json", "object 'Key1', component Key", "no Television"}},
        Case{"KeyWithNoPointToFlyTo",
             [](Files& f) {
                 addKey(f);
                 addTelevision(f);
             },
             {"scenes/Level1.json", "object 'GameManager'", "field 'keymoveingpoint'", "unset", "'Key1'"}},
        Case{
            "RagdollKeyWithNoTelevision",
            [](Files& f) {
                // No key stands in the level here. The checker has to follow Enemy1's Health to
                // drop.json, and the Ragdoll in it to key.json, to find that a key will appear
                // with no Television to take it.
                f["templates/key.json"] = Json::parse(R"({"name": "Key", "components": [{"type": "Key"}]})");
                f["templates/drop.json"] = Json::parse(
                    R"({"name": "Drop", "components": [{"type": "Ragdoll", "key": {"template": "templates/key.json"}}]})");
                object(f, "Enemy1")["components"].push_back(
                    {{"type", "Health"}, {"ragdoll", {{"template", "templates/drop.json"}}}});
                add(f, Json::parse(R"({"name": "TV", "children": [{"name": "KeyPoint"}]})"));
                setKeyPoint(f);
            },
            {"scenes/Level1.json", "object 'Enemy1', component Health, field 'ragdoll'", "no Television"}},
        Case{"TelevisionWithNoKey",
             [](Files& f) {
                 addTelevision(f);
                 setKeyPoint(f);
             },
             {"scenes/Level1.json", "object 'TV', component Television", "no key"}},
        Case{"CoverEnemyWithFewerEntriesThanSpots",
             [](Files& f) {
                 addCoverEnemy(f, 2, {true, true, true});
             },
             {"scenes/Level1.json", "object 'Cover1'", "component E", "field 'coverpositions'", "has 2 entries",
              "'CoverSpots' has 3 cover spots"}},
        Case{"CoverSpotWithoutCoverposition",
             [](Files& f) {
                 // Two entries for two spots, so the counts agree and the bare Spot1 is what
                 // remains to report.
                 addCoverEnemy(f, 2, {true, false});
             },
             {"scenes/Level1.json", "object 'Cover1'", "field 'coverpositions'", "'CoverSpots/Spot1'",
              "no coverposition"}},
        Case{"CoverEnemyWithoutItsBatTrigger",
             [](Files& f) {
                 addCoverEnemy(f, 1, {true});
                 component(f, "Cover1", "E").erase("playerbatscript");
             },
             {"scenes/Level1.json", "object 'Cover1'", "field 'playerbatscript'", "unset"}},
        Case{"DoorWithoutItsLeaves",
             [](Files& f) { addDoor(f, Json::object()); },
             {"scenes/Level1.json", "object 'Door'", "component Leveldoor", "field 'leftdoor'", "unset"}},
        Case{"DoorWithOneLeafTwice",
             [](Files& f) {
                 addDoor(f, Json::parse(R"({"leftdoor": {"ref": "Door/Left"}, "rightdoor": {"ref": "Door/Left"}})"));
             },
             {"scenes/Level1.json", "object 'Door'", "field 'leftdoor'", "same object 'Door/Left'"}},
        Case{"DoorThatIsItsOwnLeaf",
             [](Files& f) {
                 addDoor(f, Json::parse(R"({"leftdoor": {"ref": "Door"}, "rightdoor": {"ref": "Door/Right"}})"));
             },
             {"scenes/Level1.json", "object 'Door'", "field 'leftdoor'", "the door's own object"}},
        Case{"DoorWithNoAxis",
             [](Files& f) {
                 addDoor(f,
                         Json::parse(
                             R"({"x": false, "leftdoor": {"ref": "Door/Left"}, "rightdoor": {"ref": "Door/Right"}})"));
             },
             {"scenes/Level1.json", "object 'Door'", "neither x nor z is set"}},
        Case{"CharacterWithNoRagdollToLeave",
             [](Files& f) {
                 object(f, "Enemy1")["components"].push_back({{"type", "Health"}});
             },
             {"scenes/Level1.json", "object 'Enemy1'", "component Health", "field 'ragdoll'", "unset"}},
        Case{"ShooterWithNoBulletToFire",
             [](Files& f) {
                 object(f, "Player")["components"].push_back({{"type", "Shooting"}});
             },
             {"scenes/Level1.json", "object 'Player'", "component Shooting", "field 'Bullet_prefab'", "unset"}},
        Case{"AlertTriggerWithoutItsMark",
             [](Files& f) { addAlert(f, false); },
             {"scenes/Level1.json", "object 'Alert'", "component Alerttrigger", "field 'alertsprite'", "unset"}},
        Case{"SealedRoom",
             [](Files& f) { sealTheEnemyIn(f); },
             {"scenes/Level1.json", "object 'Enemy1'", "cannot walk to the player", "sealed off"}},
        Case{"NoWeaponToWinWith",
             [](Files& f) { removeTheGun(f); },
             {"scenes/Level1.json", "object 'Player'", "no spot gun, bat or piece of furniture",
              "cannot be won"}},
        Case{"EnemyOffTheMesh",
             [](Files& f) { object(f, "Enemy1")["position"] = {-6, 0, 30}; },
             {"scenes/Level1.json", "object 'Enemy1'", "off the navigation mesh"}},
        Case{"EnemyInAPillar",
             [](Files& f) { addBox(f, "Pillar", vec3(-6, 1, 0), vec3(2, 2.5f, 2)); },
             {"scenes/Level1.json", "object 'Enemy1'", "m off the navigation mesh: in a wall"}},
        Case{"ObjectOutsideTheFloor",
             [](Files& f) { object(f, "Gun1")["position"] = {12, 0, 0}; },
             {"scenes/Level1.json", "object 'Gun1'", "(12.0, 0.0)", "outside the floor"}},
        Case{"MissingImage",
             [](Files& f) {
                 add(f, Json::parse(R"({"name": "Badge", "components": [{"type": "Image", "sprite": "images/medal.png"}]})"));
             },
             {"scenes/Level1.json", "object 'Badge'", "component Image", "field 'sprite'",
              "'images/medal.png' is not there"}},
        Case{"PlayerStartingInAWall",
             [](Files& f) { addBox(f, "Pillar", vec3(0.3f, 1, 0), vec3(1, 2.5f, 1)); },
             {"scenes/Level1.json", "object 'Player'", "inside or against 'Geometry/Pillar'"}},
        Case{"NoNavigationMesh",
             [](Files& f) { object(f, "NavMesh")["components"] = Json::array(); },
             {"scenes/Level1.json", "no navigation mesh"}},
        Case{"DoorWithoutItsPassage",
             [](Files& f) { addDoorInPartition(f, 2, false); },
             {"scenes/Level1.json", "object 'Door'", "no NavMeshObstacle", "walk through it closed"}},
        Case{"DoorLeavesShortOfTheWalls",
             [](Files& f) { addDoorInPartition(f, 1.4f, true); },
             {"scenes/Level1.json", "object 'Door'", "leaf 'Door/Left'", "does not reach the wall"}},
        Case{"UnlistedSceneBroken",
             [](Files& f) {
                 // The scene is written but not put in build.json; the full check is expected to
                 // read it all the same.
                 f["scenes/Bench.json"] = Json::parse(R"({"objects": [{"name": "A", "components": [
                     {"type": "Gizmoss", "player": {"ref": "nobody"}}]}]})");
             },
             {"scenes/Bench.json", "object 'A'", "'nobody'"}},
        Case{"AlertTriggerWithNoEnemyToAlert",
             [](Files& f) {
                 // The mark is set, so the unset alertsprite of the earlier case does not arise,
                 // and the missing enemy is what is left to report.
                 removeTheEnemy(f);
                 addAlert(f, true);
             },
             {"scenes/Level1.json", "object 'Alert'", "field 'enemyV'", "no enemy for it to alert"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace rb::test
