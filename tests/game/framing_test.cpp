// How a shipped level is framed: the player in view and clear of the top HUD
// before and after the start zoom, walls that would hide him cut away, and an
// arrow at the screen edge for each enemy out of view.
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/services.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/offscreen_markers.h"
#include "game/presentation/wall_cutaway.h"
#include "tests/game/game_test_support.h"
#include "tests/game/view_support.h"

namespace rb::test {

class FramingTest : public ShippedGameTest {
protected:
    vec2 ndcOf(vec3 p) const { return test::ndcOf(*engine, p); }
    void expectPlayerInViewBelowTheHud(const char* when) {
        vec3 feet = PlayerController::instance->transform().position();
        for (float h : {0.f, 1.8f}) {
            vec2 p = ndcOf(feet + vec3(0, h, 0));
            EXPECT_LT(std::fabs(p.x), 0.95f) << when << " height " << h;
            EXPECT_GT(p.y, -0.95f) << when << " height " << h;
            EXPECT_LT(p.y, kHudTopNdc) << when << " height " << h;
        }
    }
    // Every wall or pillar top between the camera and the player's feet, waist
    // or head is see-through; returns how many there are.
    int expectBlockersFaded(const char* when) {
        vec3 eye = Camera::main()->transform().position();
        vec3 body = PlayerController::instance->transform().position();
        int blocking = 0;
        for (MeshRenderer* m : engine->activeScene()->findObjectsOfType<MeshRenderer>()) {
            const std::string& name = m->object().name();
            if (!name.starts_with("Wall") && !name.starts_with("Block") && !name.starts_with("Cap"))
                continue;  // walls, pillars and their tops
            bool blocks = false;
            for (float h : {0.2f, 0.9f, 1.7f}) blocks |= WallCutaway::blocks(*m, eye, body + vec3(0, h, 0));
            blocking += blocks;
            EXPECT_EQ(m->color.a < 1.f, blocks) << when << ": " << name;
        }
        return blocking;
    }
    void push() {
        engine->services().input.joystick = {0.f, 1.f};
        step(3);
        engine->services().input.joystick = {0.f, 0.f};
    }
};

TEST_F(FramingTest, ThePlayerIsInViewAndClearOfTheHudBeforeAndAfterTheStartZoom) {
    for (const char* level : {"Level1", "Level2", "Level3"}) {
        SCOPED_TRACE(level);
        enter(level);
        runSeconds(0.5);
        expectPlayerInViewBelowTheHud("before the first push");
        expectBlockersFaded("before the first push");
        push();
        runSeconds(2.5);  // the 1.2 s zoom and the damping behind it
        EXPECT_NEAR(Camera::main()->fieldOfView, 45.f, 1e-3f);
        expectPlayerInViewBelowTheHud("after the start zoom");
        expectBlockersFaded("after the start zoom");
        // The rig knows the level: its area holds every floor tile.
        VirtualCamera* rig = VirtualCamera::live();
        ASSERT_TRUE(rig && rig->confine);
        vec3 feet = PlayerController::instance->transform().position();
        EXPECT_LT(rig->confineMin.x, feet.x);
        EXPECT_GT(rig->confineMax.x, feet.x);
        EXPECT_LT(rig->confineMin.z, feet.z);
        EXPECT_GT(rig->confineMax.z, feet.z);
        EXPECT_THAT(errors(), IsEmpty());
    }
}

TEST_F(FramingTest, AWallBetweenTheCameraAndThePlayerIsSeeThroughAndOnlyThen) {
    enter("Level12");
    push();
    runSeconds(2.5);
    WallCutaway* cut = engine->activeScene()->findObjectOfType<WallCutaway>();
    ASSERT_TRUE(cut);
    // Just beyond the arena's lower-left pillar, seen from the camera: the
    // pillar's near side stands in front of his legs. Then back in the open.
    struct Place {
        vec3 at;
        bool hidden;
    } places[] = {{vec3(-4.f, 0.05f, -1.5f), true}, {vec3(-1.f, 0.05f, 0.5f), false}};
    for (const Place& p : places) {
        PlayerController::instance->transform().setPosition(p.at);
        runSeconds(1.0);
        int blocking = expectBlockersFaded("placed");
        EXPECT_EQ(blocking > 0, p.hidden) << p.at.x;
        EXPECT_EQ(cut->fadedCount(), blocking);
    }
}

TEST_F(FramingTest, SegmentsThroughABoxAreTheOnesThatBlock) {
    enter("Level1");
    SceneObject& wall = engine->activeScene()->createObject("Slab");
    wall.transform().setPosition(vec3(0, 1, 0));
    wall.transform().setEulerAngles(vec3(0, 90, 0));  // turned: 4 long along x, 0.3 thick along z
    MeshRenderer& m = wall.addComponent<MeshRenderer>();
    m.size = vec3(0.3f, 2.f, 4.f);
    struct Case {
        const char* what;
        vec3 from, to;
        bool blocks;
    } cases[] = {
        {"straight through", vec3(0, 1, -3), vec3(0, 1, 3), true},
        {"through near its end", vec3(1.8f, 1, -3), vec3(1.8f, 1, 3), true},
        {"past its end", vec3(2.3f, 1, -3), vec3(2.3f, 1, 3), false},
        {"over its top", vec3(0, 2.2f, -3), vec3(0, 2.2f, 3), false},
        {"stopping short", vec3(0, 1, -3), vec3(0, 1, -0.5f), false},
        {"from above down behind it", vec3(0, 10, -5), vec3(0, 0.5f, 1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(WallCutaway::blocks(m, c.from, c.to), c.blocks) << c.what;
}

TEST_F(FramingTest, EveryEnemyOutOfViewHasAnArrowAtTheEdgePointingAtIt) {
    enter("Level15");
    push();
    runSeconds(2.5);
    // The whole room fits the play view; a smash's zoom-in leaves some of it out.
    CameraEffects::instance->smashZoom();
    runSeconds(1.0);
    OffscreenMarkers* markers = engine->activeScene()->findObjectOfType<OffscreenMarkers>();
    ASSERT_TRUE(markers);
    vec2 canvas(1080, 1920);
    std::vector<vec2> expected;  // where each unseen enemy's arrow points
    for (const Ref<Character>& e : MatchController::instance->enemies) {
        vec2 at;
        float degrees;
        if (markers->place(ndcOf(e->transform().position() + vec3(0, 1, 0)), canvas, at, degrees))
            expected.push_back(glm::normalize(ndcOf(e->transform().position() + vec3(0, 1, 0)) * canvas));
    }
    ASSERT_GE(expected.size(), 1u) << "the zoomed-in view leaves some enemy out";
    ASSERT_LT(expected.size(), MatchController::instance->enemies.size()) << "some enemy is in view";
    size_t shown = 0;
    for (const Ref<RectTransform>& arrow : markers->arrows) {
        if (!arrow->object().activeSelf()) continue;
        ASSERT_LT(shown, expected.size());
        vec2 at = arrow->anchoredPosition;
        EXPECT_LE(std::fabs(at.x), canvas.x / 2 - markers->margin + 0.5f);
        EXPECT_LE(std::fabs(at.y), canvas.y / 2 - markers->margin + 0.5f);
        vec2 pointing = vec2(arrow->transform().localRotation() * vec3(0, 1, 0));
        EXPECT_GT(glm::dot(glm::normalize(pointing), expected[shown]), 0.999f);
        EXPECT_GT(glm::dot(glm::normalize(at), expected[shown]), 0.999f);  // on the line towards the enemy
        ++shown;
    }
    EXPECT_EQ(shown, expected.size());
    EXPECT_THAT(errors(), IsEmpty());
}

}  // namespace rb::test
