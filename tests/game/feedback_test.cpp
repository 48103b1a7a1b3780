// Feedback a player sees in a shipped level: a character flashes white when
// hit, and the shooting ring is thick while it shows green, thin while red.
#include "engine/core/services.h"
#include "engine/render/character_model.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/scene_manager.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"
#include "game/characters/health.h"
#include "game/player/player_controller.h"
#include "game/presentation/range_cue.h"
#include "tests/game/game_test_support.h"

namespace rb::test {

class FeedbackTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useContent("");
        ASSERT_TRUE(engine->scenes().loadNow("Level1")) << engine->scenes().lastError();
        step();
    }
    // The brightest body part the renderer would draw for the object.
    float drawnBrightness(const SceneObject& who) {
        auto* r = dynamic_cast<NullRenderer*>(engine->services().renderer.get());
        r->render(*engine, {540, 960}, 1.f / 60.f);
        float best = 0.f;
        for (const MeshItem& m : r->lastFrame().meshes)
            if (m.object == &who) best = std::max(best, std::min({m.color.r, m.color.g, m.color.b}));
        return best;
    }
};

TEST_F(FeedbackTest, AHitCharacterFlashesWhiteAndComesBack) {
    SceneObject& enemy = MatchController::instance->enemies.at(0)->object();
    const float before = drawnBrightness(enemy);
    ASSERT_LT(before, 0.8f);  // the skin is the palest part
    enemy.getComponent<Health>()->takeDamage(true, 1);
    step();
    EXPECT_GT(enemy.getComponent<CharacterModel>()->flash, 0.8f);
    EXPECT_GT(drawnBrightness(enemy), 0.9f);
    runSeconds(0.25);
    EXPECT_FLOAT_EQ(enemy.getComponent<CharacterModel>()->flash, 0.f);
    EXPECT_NEAR(drawnBrightness(enemy), before, 1e-4f);
    // The player too, and only the one hit.
    SceneObject& player = PlayerController::instance->object();
    player.getComponent<Health>()->takeDamage(true, 1);
    step();
    EXPECT_GT(player.getComponent<CharacterModel>()->flash, 0.8f);
    EXPECT_FLOAT_EQ(enemy.getComponent<CharacterModel>()->flash, 0.f);
}

TEST_F(FeedbackTest, TheRingIsThickWhileGreenAndThinWhileRed) {
    RangeCue* cue = PlayerController::instance->object().getComponentInChildren<RangeCue>(true);
    ASSERT_TRUE(cue);
    cue->object().setActive(true);
    runSeconds(0.5);  // the ring's own colour tweens of its first contacts are over
    SpriteRenderer& ring = *cue->object().getComponent<SpriteRenderer>();
    struct Case {
        Color colour;
        float thickness;
    } cases[] = {
        {Color(0, 1, 0, 0.85f), cue->readyThickness},
        {Color(1, 0, 0, 0.85f), cue->idleThickness},
        {Color(0.5f, 0.5f, 0, 0.85f), 0.5f * (cue->idleThickness + cue->readyThickness)},  // mid-tween
    };
    for (const Case& c : cases) {
        ring.color = c.colour;
        step();
        EXPECT_NEAR(ring.thickness, c.thickness, 1e-5f) << c.colour.r;
    }
    EXPECT_GT(cue->readyThickness, 2 * cue->idleThickness);
}

}  // namespace rb::test
