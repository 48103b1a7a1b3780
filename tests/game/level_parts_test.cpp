// The templates for the parts of a level, placed together in one small room
// and played: each spot gun arms the player with its weapon, the key an enemy
// drops flies to the television and unlocks it, a door turned a quarter opens
// along its own leaves, the arrow points at its target, and the two older
// enemies walk; nothing logs an error.
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "game/enemies/cover_position.h"
#include "game/player/player_controller.h"
#include "game/world/level_key.h"
#include "game/world/target_arrow.h"
#include "tests/game/game_test_support.h"
#include "tests/game/scratch_content.h"
#include "tools/playbot/bot.h"

namespace rb::test {

namespace {

using nlohmann::json;

json box(const char* name, vec3 at, vec3 size) {
    json s = {size.x, size.y, size.z};
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components", json::array({{{"type", "BoxCollider"}, {"size", s}},
                                        {{"type", "MeshRenderer"}, {"shape", "box"}, {"size", s}}})}};
}

// A 20 by 14 room: the player at +x, the enemy with the key and the two older
// enemies towards -x, the television in a corner, the door turned a quarter
// by the -z wall; `spots` are the spot gun templates the match may use.
std::string partsLevel(const std::vector<std::string>& spots) {
    json spotRefs = json::array();
    json objects = json::array();
    objects.push_back(json::parse(R"({"template": "templates/player.json", "name": "Player", "id": "player",
        "position": [6, 0.05, 0], "rotation": [0, 270, 0]})"));
    for (size_t i = 0; i < spots.size(); ++i) spotRefs.push_back({{"ref", "Spot" + std::to_string(i)}});
    json base = json::parse(R"({"template": "templates/level_base.json", "set": {"GameManager:Gamemanager": {
        "enemies": [{"ref": "Enemy1"}], "AssetWeapons": [], "target_indicator": {"ref": "Television"},
        "keymoveingpoint": {"ref": "Television/KeyPoint"}}}})");
    base["set"]["GameManager:Gamemanager"]["spotguns"] = spotRefs;
    objects.push_back(base);
    json geometry = {{"name", "Geometry"}, {"children", json::array()}};
    geometry["children"].push_back(box("Floor", {0, -0.25f, 0}, {20, 0.5f, 14}));
    geometry["children"].push_back(box("WallNorth", {-10.15f, 1.25f, 0}, {0.3f, 2.5f, 14.6f}));
    geometry["children"].push_back(box("WallSouth", {10.15f, 1.25f, 0}, {0.3f, 2.5f, 14.6f}));
    geometry["children"].push_back(box("WallWest", {0, 1.25f, -7.15f}, {20, 2.5f, 0.3f}));
    geometry["children"].push_back(box("WallEast", {0, 1.25f, 7.15f}, {20, 2.5f, 0.3f}));
    objects.push_back(geometry);
    objects.push_back(
        json::parse(R"({"name": "NavMesh", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4}]})"));
    objects.push_back(json::parse(R"({"template": "templates/enemy_with_key.json", "name": "Enemy1",
        "position": [-3, 0, 4], "rotation": [0, 90, 0]})"));
    objects.push_back(json::parse(R"({"template": "templates/television.json", "name": "Television",
        "position": [-9.5, 0, -5]})"));
    objects.push_back(json::parse(R"({"name": "CoverSpots", "children": [
        {"name": "C1", "position": [-8, 0, 0], "components": [{"type": "coverposition"}]},
        {"name": "C2", "position": [-8, 0, 3], "components": [{"type": "coverposition"}]},
        {"name": "C3", "position": [-8, 0, -3], "components": [{"type": "coverposition"}]},
        {"name": "C4", "position": [-6, 0, 6], "components": [{"type": "coverposition"}]}]})"));
    objects.push_back(json::parse(R"({"template": "templates/cover_enemy.json", "name": "CoverEnemy",
        "position": [-4, 0, -2], "rotation": [0, 90, 0]})"));
    objects.push_back(json::parse(R"({"template": "templates/flee_enemy.json", "name": "FleeEnemy",
        "position": [-6, 0, -4], "rotation": [0, 90, 0]})"));
    objects.push_back(json::parse(R"({"template": "templates/sliding_door.json", "name": "Door",
        "position": [3, 0, -5.5], "rotation": [0, 90, 0]})"));
    for (size_t i = 0; i < spots.size(); ++i)
        objects.push_back({{"template", "templates/" + spots[i] + ".json"},
                           {"name", "Spot" + std::to_string(i)},
                           {"position", {2, 0, 2.5f - 5.f * float(i)}}});
    objects.push_back(json::parse(R"({"template": "templates/target_arrow.json", "name": "TargetArrow",
        "position": [6, 0.06, 0]})"));
    return json{{"objects", objects}}.dump(1);
}

// The stick that walks the player straight towards `goal` (the controller walks
// along world (-stick.y, 0, stick.x)).
vec2 stickTowards(vec3 from, vec3 goal) {
    vec3 d = goal - from;
    d.y = 0.f;
    if (glm::length(d) < 0.2f) return vec2(0.f);
    d = glm::normalize(d);
    return vec2(d.z, -d.x);
}

// The heading, in degrees about y, of a flat direction.
float heading(vec3 d) { return std::atan2(d.x, d.z) * kRad2Deg; }
float angleApart(float a, float b) { return std::abs(std::remainder(a - b, 360.f)); }

}  // namespace

class LevelParts : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        folder.copyShippedKit();
        folder.write("build.json", R"({"scenes": ["Home", "Parts"]})");
    }
    void load(const std::vector<std::string>& spots) {
        folder.write("scenes/Parts.json", partsLevel(spots));
        engine.reset();
        trace.clear();
        GameTest::SetUp();
        engine->content().setRoot(folder.root());
        engine->content().loadBuildList();
        ASSERT_TRUE(engine->scenes().loadNow("Parts")) << engine->scenes().lastError();
    }
    SceneObject& find(const std::string& path) {
        for (SceneObject* o : engine->activeScene()->allObjects())
            if (o->path() == path) return *o;
        throw std::runtime_error("no object " + path);
    }
    vec3 at(const std::string& path) { return find(path).transform().position(); }
    // Plays with the playtest bot until `done` holds or `seconds` have passed.
    bool playUntil(const std::function<bool()>& done, double seconds) {
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (done()) return true;
            if (f % 6 == 0) engine->services().input.joystick = playbot::goalSeekingStick(*engine);
            step();
        }
        return done();
    }
    bool walkTo(const std::string& path, const std::function<bool()>& done, double seconds) {
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (done()) return true;
            PlayerController* p = PlayerController::instance.get();
            if (!p) return false;
            engine->services().input.joystick = stickTowards(p->transform().position(), at(path));
            step();
        }
        return done();
    }
    bool eventRaised(const std::string& name) const {
        return !traced({"\"kind\":\"event\"", "\"name\":\"" + name + "\""}).empty();
    }
    ScratchContent folder;
};

TEST_F(LevelParts, EachSpotGunArmsThePlayerWithItsWeapon) {
    struct Case {
        const char* spot;
        PlayerController::Weapon weapon;
        const char* event;
    } cases[] = {{"spot_gun", PlayerController::Weapon::Gun, "player_havethe_gun"},
                 {"spot_rifle", PlayerController::Weapon::Rifle, "player_rifle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        load({c.spot});
        EXPECT_FALSE(find("Spot0").activeSelf());  // hidden until the match shows it
        ASSERT_TRUE(playUntil([] { return PlayerController::instance->hasWeapon; }, 20.0));
        EXPECT_EQ(PlayerController::instance->heldWeapon, c.weapon);
        EXPECT_TRUE(eventRaised(c.event));
        EXPECT_THAT(errors(), IsEmpty());
    }
}

TEST_F(LevelParts, TheArrowPointsAtItsTargetAndTheOlderEnemiesWalk) {
    load({"spot_gun"});
    const vec3 fleeStart = at("FleeEnemy");
    const vec3 coverStart = at("CoverEnemy");
    step(30);
    // The arrow lies by the player's feet, heading for the television.
    SceneObject& arrow = find("TargetArrow");
    const vec3 fromArrow = at("Television") - arrow.transform().position();
    EXPECT_TRUE(arrow.getComponent<SpriteRenderer>()->enabled());
    EXPECT_NEAR(arrow.transform().eulerAngles().x, 90.f, 0.05f);
    EXPECT_LT(angleApart(arrow.transform().eulerAngles().y, heading(fromArrow)), 1.f);
    // Walking away, it keeps its place by his feet and turns after the target.
    walkTo(
        "Door", [] { return false; }, 0.5);
    engine->services().input.joystick = vec2(0.f);
    step(2);
    const vec3 feet = PlayerController::instance->transform().position();
    EXPECT_LT(glm::distance(vec2(arrow.transform().position().x, arrow.transform().position().z), vec2(feet.x, feet.z)),
              0.2f);
    EXPECT_LT(angleApart(arrow.transform().eulerAngles().y, heading(at("Television") - arrow.transform().position())),
              2.f);

    // The oldest enemy is sent to a flee point every second from the start.
    EXPECT_GT(glm::distance(at("FleeEnemy"), fleeStart), 0.5f);
    // The cover-seeking enemy stands until the player takes a gun, then runs
    // for the gun showing at that moment or for a cover spot.
    EXPECT_LT(glm::distance(at("CoverEnemy"), coverStart), 0.1f);
    ASSERT_TRUE(playUntil([] { return PlayerController::instance->hasWeapon; }, 20.0));
    const vec3 gun = at("Spot0");
    step(180);
    int occupied = 0;
    for (auto& spot : find("CoverSpots").children()) occupied += spot->getComponent<CoverPosition>()->occupied;
    EXPECT_LE(occupied, 1);
    const bool wentForGun = glm::distance(at("CoverEnemy"), gun) < glm::distance(coverStart, gun) - 2.f;
    EXPECT_TRUE(wentForGun || occupied == 1) << "at " << at("CoverEnemy").x << ", " << at("CoverEnemy").z;
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(LevelParts, TheDroppedKeyUnlocksTheTelevisionAndATurnedDoorOpensAlongItsLeaves) {
    load({"spot_gun"});
    // The bot arms himself and shoots the enemy that carries the key.
    ASSERT_TRUE(playUntil([this] { return eventRaised("Gamefinish"); }, 60.0));
    EXPECT_FALSE(find("Television/Unlocked").activeSelf());
    EXPECT_TRUE(find("Television/Locked").activeSelf());
    // The ragdoll lets the key go shortly after the fall.
    auto key = [this]() -> SceneObject* {
        LevelKey* k = engine->activeScene()->findObjectOfType<LevelKey>();
        return k ? &k->object() : nullptr;
    };
    for (int f = 0; f < 300 && !key(); ++f) step();
    ASSERT_NE(key(), nullptr);
    const std::string keyPath = key()->path();
    ASSERT_TRUE(walkTo(
        keyPath, [] { return PlayerController::instance->hasKey; }, 10.0));
    EXPECT_TRUE(find("Television/Unlocked").activeSelf());
    EXPECT_FALSE(find("Television/Locked").activeSelf());
    // It flies to the television's key point and is gone.
    const float startGap = glm::distance(at(keyPath), at("Television/KeyPoint"));
    step(int(LevelKey::kFlightTime * 60) - 3);
    ASSERT_NE(key(), nullptr);
    EXPECT_LT(glm::distance(at(keyPath), at("Television/KeyPoint")), 0.1f * startGap);
    step(13);
    EXPECT_EQ(key(), nullptr);

    // The door is turned a quarter: its leaves (along world z) part along z.
    const vec3 left = at("Door/LeftLeaf"), right = at("Door/RightLeaf");
    ASSERT_TRUE(walkTo(
        "Door", [&] { return glm::distance(at("Door/LeftLeaf"), left) > 0.01f; }, 10.0));
    step(90);
    const vec3 dl = at("Door/LeftLeaf") - left, dr = at("Door/RightLeaf") - right;
    EXPECT_NEAR(glm::length(dl), 2.f, 0.01f);
    EXPECT_NEAR(glm::length(dr), 2.f, 0.01f);
    EXPECT_NEAR(dl.x, 0.f, 0.01f);
    EXPECT_NEAR(dr.x, 0.f, 0.01f);
    EXPECT_NEAR(dl.z, -dr.z, 0.01f);
    // Each leaf moves away from the other.
    EXPECT_GT(glm::dot(dl, left - right), 0.f);
    EXPECT_THAT(errors(), IsEmpty());
}

}  // namespace rb::test
