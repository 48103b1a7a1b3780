// The shipped content: the entry scene and every level of the build list
// load, begin without errors and start on the first push; every scene file
// that ships plays its first seconds cleanly, the stick pushed (the level
// starts) and let go; the headless runner enters level 1 from "Home" on a
// fresh preferences file.
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/render/draw_list.h"
#include "engine/render/icon_atlas.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/enemies/alert_trigger.h"
#include "game/enemies/cover_position.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"
#include "game/characters/health.h"
#include "game/player/player_controller.h"
#include "game/presentation/level_ui.h"
#include "game/world/bat_pickup.h"
#include "game/world/fan.h"
#include "game/world/furniture.h"
#include "game/world/gun_pickup.h"
#include "game/world/sliding_door.h"
#include "game/world/sliding_wall.h"
#include "game/world/television.h"
#include "game/world/weapon_timer_ring.h"
#include "tests/game/game_test_support.h"

namespace rb::test {
namespace fs = std::filesystem;

class ShippedLevels : public ShippedGameTest {};

// Home first, then the levels, each with its scene file; the level count, if
// written, is theirs.
TEST_F(ShippedLevels, BuildListHoldsHomeAndTheCountedLevels) {
    const auto& list = engine->content().buildList();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], "Home");
    for (const std::string& name : list)
        EXPECT_TRUE(engine->content().exists(engine->content().sceneFile(name))) << name;
    Json levels = engine->content().readJson("assets/levels.json");
    if (levels.contains("TotalLevels")) {
        EXPECT_EQ(levels["TotalLevels"].get<int>(), int(list.size()) - 1);
    }
}

TEST_F(ShippedLevels, EveryLevelBeginsCleanlyAndStartsOnTheFirstPush) {
    for (size_t i = 1; i < engine->content().buildList().size(); ++i) {
        const std::string name = engine->content().buildList()[i];
        SCOPED_TRACE(name);
        trace.clear();
        engine->services().input.joystick = vec2(0.f);
        ASSERT_TRUE(engine->scenes().loadNow(name)) << engine->scenes().lastError();
        step(30);
        ASSERT_TRUE(MatchController::instance);
        ASSERT_TRUE(PlayerController::instance);
        EXPECT_FALSE(MatchController::instance->enemies.empty());
        // The first push spawns a gun at a spot, where the level has spots.
        const bool spots = !MatchController::instance->spotGuns.empty();
        const vec3 from = PlayerController::instance->transform().position();
        engine->services().input.joystick = vec2(0.f, 1.f);
        runSeconds(1.5);
        // Up on the stick walks towards -x; every level has room for a few steps.
        vec3 moved = PlayerController::instance->transform().position() - from;
        EXPECT_LT(moved.x, -1.f);
        EXPECT_NEAR(moved.y, 0.f, 0.05f);
        EXPECT_EQ(traced({"\"kind\":\"event\"", "\"Gamestart\""}).size(), 1u);
        EXPECT_EQ(traced({"\"kind\":\"event\"", "\"onGunSpawn\""}).size(), spots ? 1u : 0u);
        EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"unlockedsfx\""}).size(), spots ? 1u : 0u);
        EXPECT_THAT(errors(), IsEmpty());
    }
}

// With the doors open: a door may be the only way into a room.
TEST_F(ShippedLevels, EveryEnemyHasAWalkToThePlayer) {
    for (size_t i = 1; i < engine->content().buildList().size(); ++i) {
        const std::string name = engine->content().buildList()[i];
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->scenes().loadNow(name));
        step(2);
        for (SlidingDoor* door : engine->activeScene()->findObjectsOfType<SlidingDoor>())
            if (auto* passage = door->object().getComponent<NavMeshObstacle>()) passage->setEnabled(false);
        const vec3 target = PlayerController::instance->transform().position();
        for (auto& enemy : MatchController::instance->enemies) {
            NavMeshAgent& agent = *enemy->getComponent<NavMeshAgent>();
            ASSERT_TRUE(agent.isOnNavMesh()) << enemy->object().name();
            EXPECT_TRUE(agent.setDestination(target));
            step();
            auto corners = agent.pathCorners();
            ASSERT_FALSE(corners.empty()) << enemy->object().name();
            EXPECT_LT(glm::distance(vec2(corners.back().x, corners.back().z), vec2(target.x, target.z)), 0.3f)
                << enemy->object().name();
        }
    }
}

namespace {

// The level's static boxes: the children of its "Geometry" object.
std::vector<BoxCollider*> geometryBoxes(Scene& scene) {
    std::vector<BoxCollider*> out;
    SceneObject* geometry = scene.findByName("Geometry");
    if (!geometry) return out;
    for (SceneObject* child : geometry->children())
        if (auto* box = child->getComponent<BoxCollider>()) out.push_back(box);
    return out;
}

// Horizontal distance between two boxes (0 when they touch or overlap).
float horizontalGap(const Bounds& a, const Bounds& b) {
    float dx = std::max({0.f, a.min.x - b.max.x, b.min.x - a.max.x});
    float dz = std::max({0.f, a.min.z - b.max.z, b.min.z - a.max.z});
    return std::sqrt(dx * dx + dz * dz);
}

bool isFloor(const BoxCollider* box) { return box->object().name().rfind("Floor", 0) == 0; }

}  // namespace

// The melee range tests and the enemies' sight look only at the first ten
// colliders of an overlap sphere: the level's own boxes must leave room for
// the characters wherever one can stand, and leave no slot that traps the
// player's 0.8 m capsule. The camera looks from +x, so the player starts clear
// of the walls.
TEST_F(ShippedLevels, GeometryIsFewLargeBoxesWithRoomToMove) {
    for (size_t i = 1; i < engine->content().buildList().size(); ++i) {
        const std::string name = engine->content().buildList()[i];
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->scenes().loadNow(name));
        step(1);
        Scene& scene = *engine->activeScene();
        std::vector<BoxCollider*> boxes = geometryBoxes(scene);
        ASSERT_FALSE(boxes.empty());
        int floors = 0;
        for (BoxCollider* b : boxes) floors += isFloor(b);
        EXPECT_LE(floors, 2) << "one floor body per room";

        // Gaps between wall boxes: none, or wide enough for the player.
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                if (isFloor(boxes[a]) || isFloor(boxes[b])) continue;
                float gap = horizontalGap(boxes[a]->worldBounds(), boxes[b]->worldBounds());
                EXPECT_TRUE(gap < 0.01f || gap >= 1.2f) << boxes[a]->object().name() << " and "
                                                        << boxes[b]->object().name() << " leave a " << gap << " m slot";
            }

        // The start: at least 2.5 m from every wall.
        const vec3 start = PlayerController::instance->transform().position();
        Bounds at{start, start};
        for (BoxCollider* b : boxes) {
            if (isFloor(b)) continue;
            EXPECT_GE(horizontalGap(at, b->worldBounds()), 2.5f) << b->object().name() << " is near the start";
        }

        // Wherever the player fits, a melee sphere (2.2 m) at his feet meets
        // at most five of the level's boxes (the floor and four walls or
        // pillars), never a crowd of strips and pieces.
        const Bounds floor = boxes.front()->worldBounds();
        int worst = 0;
        for (float x = floor.min.x + 0.25f; x < floor.max.x; x += 0.5f)
            for (float z = floor.min.z + 0.25f; z < floor.max.z; z += 0.5f) {
                // Where the player's capsule (0.4 m) fits between the boxes.
                Bounds feet{vec3(x, 0.f, z), vec3(x, 0.f, z)};
                bool free = true;
                for (BoxCollider* b : boxes)
                    free = free && (isFloor(b) || horizontalGap(feet, b->worldBounds()) >= 0.4f);
                if (!free) continue;
                Collider* found[32] = {};
                int n = physics::overlapSphere(vec3(x, 0.05f, z), 2.2f, found, 32);
                int mine = 0;
                for (int k = 0; k < n; ++k)
                    mine += found[k]->object().parent() && found[k]->object().parent()->name() == "Geometry";
                worst = std::max(worst, mine);
            }
        EXPECT_LE(worst, 5);

        // The walls and pillars are cut out of the navigation mesh: nothing
        // walkable stands above the floor, where no agent could go.
        NavWorld* nav = engine->services().nav.get();
        ASSERT_TRUE(nav && nav->hasMesh());
        float top = -1e9f;
        for (const auto& poly : nav->debugPolygons())
            for (const vec3& v : poly) top = std::max(top, v.y);
        EXPECT_LT(top, 0.5f) << "a walkable area on top of a wall";
    }
}

// A UI image names a shape the renderer draws or a picture of the content:
// any other name draws a plain white box (the weapon timer's "bat" did).
TEST_F(ShippedLevels, EveryUiImageIsADrawnShapeOrAPictureOfTheContent) {
    auto checkSprite = [&](const std::string& sprite, const std::string& where) {
        if (IconAtlas::isIconSprite(sprite)) {
            EXPECT_TRUE(std::filesystem::is_regular_file(sourceDir() + "/content/" + sprite)) << where << ": " << sprite;
        } else {
            EXPECT_TRUE(isUiShapeName(sprite)) << where << ": '" << sprite << "' is neither a shape nor a picture";
        }
    };
    for (const std::string& name : engine->content().buildList()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->scenes().loadNow(name)) << engine->scenes().lastError();
        int images = 0;
        for (Image* im : engine->activeScene()->findObjectsOfType<Image>(true)) {
            checkSprite(im->sprite, im->object().path());
            ++images;
        }
        for (LevelUi* ui : engine->activeScene()->findObjectsOfType<LevelUi>(true))
            for (const std::string* s :
                 {&ui->items.images.gunSprite, &ui->items.images.batSprite, &ui->items.images.shurikenSprite})
                checkSprite(*s, "GuiManager Ui_items.Images");
        if (name != "Home") {
            EXPECT_GT(images, 20);
        }
    }
}

// Rings and markers lie on the floor and are drawn over it only: every level
// marks its floor as the ground, and every flat ring or disc of its
// characters and pickups is one that lies on it.
TEST_F(ShippedLevels, RingsAndMarkersAreKeptToTheFloor) {
    auto* renderer = dynamic_cast<NullRenderer*>(engine->services().renderer.get());
    ASSERT_TRUE(renderer);
    for (size_t i = 1; i < engine->content().buildList().size(); ++i) {
        const std::string name = engine->content().buildList()[i];
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->scenes().loadNow(name)) << engine->scenes().lastError();
        step();
        for (SpriteRenderer* s : engine->activeScene()->findObjectsOfType<SpriteRenderer>(true))
            s->object().setActive(true);  // the rings of guns not yet held, too
        renderer->render(*engine, {540, 960}, 1.f / 60.f);
        const DrawList& frame = renderer->lastFrame();
        ASSERT_TRUE(frame.hasGround());
        SceneObject* floor = engine->activeScene()->findByName("Floor");
        ASSERT_TRUE(floor);
        const vec3 size = floor->getComponent<MeshRenderer>()->size, at = floor->transform().position();
        EXPECT_NEAR(frame.groundMin.x, at.x - size.x / 2, 1e-3f);
        EXPECT_NEAR(frame.groundMax.y, at.z + size.z / 2, 1e-3f);
        int rings = 0;
        for (const SpriteItem& sp : frame.sprites) {
            if (sp.shape != FlatShape::Ring && sp.shape != FlatShape::Disc) continue;
            ++rings;
            EXPECT_TRUE(sp.onGround) << sp.object->path();
        }
        EXPECT_GT(rings, 4);
    }
}

// The campaign shows every weapon and every kind of world object somewhere.
TEST_F(ShippedLevels, EveryWeaponAndWorldObjectAppearsInSomeLevel) {
    using Probe = bool (*)(Scene&);
    struct Kind {
        const char* name;
        Probe found;
    };
    auto crate = [](Scene& s) { return s.findByName("Crate1") != nullptr; };
    auto vase = [](Scene& s) { return s.findByName("Vase1") != nullptr; };
    auto keyDrop = [](Scene& s) {
        for (Health* h : s.findObjectsOfType<Health>())
            if (h->ragdoll && h->ragdoll.tmpl->path.find("key") != std::string::npos) return true;
        return false;
    };
    const Kind kinds[] = {
        {"pistol", [](Scene& s) { return !s.findObjectsOfType<PistolPickup>(true).empty(); }},
        {"rifle", [](Scene& s) { return !s.findObjectsOfType<RiflePickup>(true).empty(); }},
        {"bat", [](Scene& s) { return !s.findObjectsOfType<BatPickup>().empty(); }},
        {"chair", [](Scene& s) { return !s.findObjectsOfType<Chair>().empty(); }},
        {"lamp", [](Scene& s) { return !s.findObjectsOfType<Lamp>().empty(); }},
        {"plant pot", [](Scene& s) { return !s.findObjectsOfType<PlantPot>().empty(); }},
        {"crate", crate},
        {"vase", vase},
        {"key", keyDrop},
        {"television", [](Scene& s) { return !s.findObjectsOfType<Television>().empty(); }},
        {"door", [](Scene& s) { return !s.findObjectsOfType<SlidingDoor>().empty(); }},
        {"moving wall", [](Scene& s) { return !s.findObjectsOfType<SlidingWall>().empty(); }},
        {"fan", [](Scene& s) { return !s.findObjectsOfType<Fan>().empty(); }},
        {"alert mark", [](Scene& s) { return !s.findObjectsOfType<AlertTrigger>().empty(); }},
        {"cover spot", [](Scene& s) { return !s.findObjectsOfType<CoverPosition>().empty(); }},
        {"weapon timer", [](Scene& s) { return !s.findObjectsOfType<WeaponTimerRing>().empty(); }},
    };
    std::vector<std::string> seen(std::size(kinds));
    for (size_t i = 1; i < engine->content().buildList().size(); ++i) {
        const std::string name = engine->content().buildList()[i];
        ASSERT_TRUE(engine->scenes().loadNow(name));
        step(1);
        for (size_t k = 0; k < std::size(kinds); ++k)
            if (seen[k].empty() && kinds[k].found(*engine->activeScene())) seen[k] = name;
    }
    for (size_t k = 0; k < std::size(kinds); ++k) EXPECT_FALSE(seen[k].empty()) << "no level holds a " << kinds[k].name;
}

// A level with the weapon timer: the ring empties over a bat's five seconds
// and starts again, for as long as the level runs.
TEST_F(ShippedLevels, TheWeaponTimerRingCountsFiveSecondsOverAndOver) {
    ASSERT_TRUE(engine->scenes().loadNow("Level10"));
    runSeconds(2.5);
    WeaponTimerRing* ring = engine->activeScene()->findObjectOfType<WeaponTimerRing>();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->fillImage);
    EXPECT_NEAR(ring->fillImage->fillAmount, 0.5f, 0.02f);
    runSeconds(2.4);
    EXPECT_LT(ring->fillImage->fillAmount, 0.05f);
    runSeconds(0.2);
    EXPECT_GT(ring->fillImage->fillAmount, 0.9f) << "the next five seconds began";
    runSeconds(5.0);
    EXPECT_GT(ring->fillImage->fillAmount, 0.9f);
    EXPECT_THAT(errors(), IsEmpty());
}

namespace {

std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(sourceDir() + "/content/scenes"))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Every scene file there is when the test runs, in the build list or not.
TEST_F(ShippedLevels, EverySceneFileLoadsAndPlaysItsFirstSecondsWithoutAnError) {
    ASSERT_FALSE(shippedScenes().empty());
    for (const std::string& name : shippedScenes()) {
        SCOPED_TRACE(name);
        trace.clear();
        ASSERT_TRUE(engine->scenes().loadNow(name)) << engine->scenes().lastError();
        engine->services().input.joystick = vec2(0.3f, 0.8f);
        runSeconds(1.0);
        engine->services().input.joystick = vec2(0.f);
        runSeconds(5.0);
        EXPECT_THAT(errors(), IsEmpty());
    }
}

TEST(HeadlessRun, FreshPreferencesStartAtHomeAndEnterLevelOne) {
    fs::path dir = fs::temp_directory_path() / ("rb_run_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Engine engine;
    RunOptions opt;
    opt.headless = true;
    opt.seconds = 3;
    opt.quiet = true;
    opt.content = sourceDir() + "/content";
    opt.prefs = (dir / "prefs.json").string();
    opt.trace = (dir / "trace.jsonl").string();
    std::string error;
    ASSERT_TRUE(setupEngine(engine, opt, error)) << error;
    ASSERT_EQ(runHeadless(engine, opt, {}), 0);

    std::ifstream in(opt.trace);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"kind\":\"scene\",\"name\":\"Home\",\"index\":0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"kind\":\"prefs\",\"key\":\"lvl\",\"value\":1"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"kind\":\"scene\",\"name\":\"Level1\",\"index\":1"), std::string::npos) << lines[2];
    std::ifstream prefs(opt.prefs);
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find("\"lvl\""), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace rb::test
