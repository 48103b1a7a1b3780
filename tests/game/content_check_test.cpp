// roombrawl --check-content on small content folders the test writes: a clean
// one passes, and each broken copy is reported with its file, object and field.
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "app/content_check.h"
#include "tests/game/game_test_support.h"
#include "tests/game/scratch_content.h"

namespace rb::test {

namespace {

using Files = std::map<std::string, Json>;

// Home and one level: a player with his stick, the managers, one listed enemy
// watching him, one spot gun, a button bound to a match controller operation.
Files cleanFolder() {
    Files f;
    f["build.json"] = Json::parse(R"({"scenes": ["Home", "Level1"]})");
    f["assets/levels.json"] = Json::parse(R"({"type": "LevelAsset"})");
    f["scenes/Home.json"] = Json::parse(R"({"objects": [{"name": "LevelManager",
        "components": [{"type": "LevelManager", "Leveldata": {"asset": "assets/levels.json"}}]}]})");
    f["scenes/Level1.json"] = Json::parse(R"({"objects": [
        {"name": "Player", "id": "player", "tag": "player", "components": [
            {"type": "CapsuleCollider"}, {"type": "Player", "joystick": {"ref": "Stick"}}]},
        {"name": "Stick", "components": [{"type": "Joystick"}]},
        {"name": "GameManager", "components": [
            {"type": "Eventmanager"},
            {"type": "Gamemanager", "enemies": [{"ref": "Enemy1"}], "spotguns": [{"ref": "Gun1"}]},
            {"type": "LevelManager", "Leveldata": {"asset": "assets/levels.json"}}]},
        {"name": "Enemy1", "tag": "enemy", "components": [
            {"type": "EnemyV2"}, {"type": "Gizmoss", "player": {"ref": "player"}}]},
        {"name": "Gun1", "active": false, "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Hover"}]},
        {"name": "Seek", "components": [{"type": "Button", "target": {"ref": "GameManager"}, "operation": "gotoweapon"}]}
    ]})");
    return f;
}

Json& object(Files& f, const std::string& name) {
    for (Json& o : f["scenes/Level1.json"]["objects"])
        if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
}
Json& component(Files& f, const std::string& name, const std::string& type) {
    for (Json& c : object(f, name)["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}
void add(Files& f, const Json& obj) { f["scenes/Level1.json"]["objects"].push_back(obj); }

// A television with its two looks and the point a collected key flies to.
void addTelevision(Files& f) {
    add(f, Json::parse(R"({"name": "TV", "components": [
        {"type": "Television", "unlocked": {"ref": "TV/On"}, "locked": {"ref": "TV/Off"}}],
        "children": [{"name": "On", "active": false}, {"name": "Off"}, {"name": "KeyPoint"}]})"));
}
void addKey(Files& f) { add(f, Json::parse(R"({"name": "Key1", "components": [{"type": "Key"}]})")); }
void setKeyPoint(Files& f) { component(f, "GameManager", "Gamemanager")["keymoveingpoint"] = {{"ref", "TV/KeyPoint"}}; }

// A cover-seeking enemy with `entries` slots in coverpositions and the cover
// spots of `spots`, each with a coverposition or not.
void addCoverEnemy(Files& f, int entries, const std::vector<bool>& spots) {
    Json parent = {{"name", "CoverSpots"}, {"children", Json::array()}};
    for (size_t i = 0; i < spots.size(); ++i) {
        Json spot = {{"name", "Spot" + std::to_string(i)}};
        if (spots[i]) spot["components"] = Json::array({{{"type", "coverposition"}}});
        parent["children"].push_back(spot);
    }
    add(f, parent);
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
    door["components"][1].update(leaves);
    add(f, door);
}
void addAlert(Files& f, bool withMark) {
    Json alert = Json::parse(R"({"name": "Alert", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "Alerttrigger"}], "children": [{"name": "Mark", "components": [{"type": "SpriteRenderer"}]}]})");
    if (withMark) alert["components"][1]["alertsprite"] = {{"ref", "Alert/Mark"}};
    add(f, alert);
}
void removeTheEnemy(Files& f) {
    Json& objs = f["scenes/Level1.json"]["objects"];
    for (auto it = objs.begin(); it != objs.end(); ++it)
        if ((*it)["name"] == "Enemy1") {
            objs.erase(it);
            break;
        }
    component(f, "GameManager", "Gamemanager")["enemies"] = Json::array();
}

struct Case {
    const char* name;
    std::function<void(Files&)> breakIt;
    // Every fragment must be in one line of the report.
    std::vector<std::string> expected;
};

}  // namespace

class ContentCheck : public GameTest, public ::testing::WithParamInterface<Case> {
protected:
    std::vector<std::string> check(const Files& files) {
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

// What the checker meets beside the files it reads: a template that is a link
// to itself, and files that nest without end, are faults of their own; the
// check goes on to the end of the folder.
TEST_F(ContentCheck, ALinkLoopOrEndlessNestingIsAFaultNotTheEndOfTheCheck) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (auto& [path, json] : cleanFolder()) folder.write(path, json.dump(1));
    std::filesystem::create_directories(folder.root() + "/templates");
    std::filesystem::create_symlink("loop.json", folder.root() + "/templates/loop.json");
    folder.write("templates/deep.json", deep);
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
    EXPECT_TRUE(reported("scenes/Level1.json", "assets/levels.json")) << ::testing::PrintToString(faults);
}

TEST_P(ContentCheck, ReportsTheFaultWithItsPlace) {
    Files files = cleanFolder();
    GetParam().breakIt(files);
    std::vector<std::string> faults = check(files);
    ASSERT_FALSE(faults.empty());
    bool found = false;
    for (const std::string& line : faults) {
        bool all = true;
        for (const std::string& part : GetParam().expected) all = all && line.find(part) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << ::testing::PrintToString(faults);
    EXPECT_NE(runContentCheck(*engine), 0);
}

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
                 object(f, "Enemy1")["components"].push_back(
                     {{"type", "Animator"}, {"controller", {{"asset", "animations/enemy.json"}}}});
             },
             {"scenes/Level1.json", "object 'Enemy1'", "animations/enemy.json", "no such operation 'bathitefect'"}},
        Case{"SpotGunTheEnemiesNeverFetch",
             [](Files& f) {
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
                 f["templates/guard.json"] = Json::parse(R"({"name": "Guard", "tag": "enemy", "components": [
                     {"type": "Gizmoss", "player": {"ref": "/hero"}}]})");
                 add(f, Json::parse(R"({"template": "templates/guard.json"})"));
             },
             {"scenes/Level1.json", "templates/guard.json", "field 'player'", "'hero'"}},
        Case{"TemplateBrokenOnItsOwn",
             [](Files& f) {
                 f["templates/crate.json"] =
                     Json::parse(R"({"name": "Crate", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})");
             },
             {"templates/crate.json", "object 'Crate'", "unknown field 'sise'"}},
        Case{"PlayerAfterTenColliders",
             [](Files& f) {
                 Json& objs = f["scenes/Level1.json"]["objects"];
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
        Case{"AlertTriggerWithNoEnemyToAlert",
             [](Files& f) {
                 removeTheEnemy(f);
                 addAlert(f, true);
             },
             {"scenes/Level1.json", "object 'Alert'", "field 'enemyV'", "no enemy for it to alert"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace rb::test
