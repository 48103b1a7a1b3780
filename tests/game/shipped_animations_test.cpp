// The game's shipped animation controllers: every trigger the characters
// use, the impacts mid-swing, and the motion of every state.
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/character_pose.h"
#include "engine/scene/content.h"
#include "tests/game/shipped_media.h"

namespace rb::test {
namespace {

// Loads the shipped animation controllers of the character and the enemy and compares them with
// the states, triggers and impact operations the game relies on. The first test is parameterised
// and runs once for each file, because the operation called by the chair swing differs between
// them. The second loops over both files with a single table, as motions, grips and swing styles
// must be the same in both. A state is found by its name, and its index must be checked before it
// is used.
struct ShippedController {
    const char* file;
    const char* chairImpact;
};

// Joins the media fixture with a parameter; the instantiation further down supplies one set of
// values for each file.
class ShippedControllers : public ShippedMedia, public ::testing::WithParamInterface<ShippedController> {};

TEST_P(ShippedControllers, KnowEveryCharacterTriggerAndCallTheImpactsMidSwing) {
    auto c = engine->content().load<AnimatorController>(GetParam().file);
    for (const char* t : {"idle", "running", "pistolrun", "pistolidle", "rrun", "raim", "crun", "cidle", "wattack",
                          "cattack", "lattack", "pattack", "stumble", "dance", "batrun"})
        EXPECT_NE(c->transition(t), nullptr) << t;
    struct Impact {
        const char* state;
        std::string op;
    };
    // Only the chair's operation comes from the parameter; the other three are shared by both
    // files.
    for (const Impact& i : {Impact{"wattack", "bathiteffect"}, Impact{"cattack", GetParam().chairImpact},
                            Impact{"lattack", "brokelamp"}, Impact{"pattack", "brokePlant"}}) {
        int s = c->stateIndex(i.state);
        // A missing state gives a negative index, which the cast to size_t below would turn into a
        // huge one, so the test has to stop here.
        ASSERT_GE(s, 0) << i.state;
        const AnimState& st = c->states[size_t(s)];
        // A swing plays once and falls back to idle by itself. One that looped would call its
        // impact again and again.
        EXPECT_FALSE(st.loop) << i.state;
        EXPECT_EQ(st.next, "idle") << i.state;
        EXPECT_GE(st.duration, 0.5f) << i.state;
        EXPECT_LE(st.duration, 0.7f) << i.state;
        // Exactly one event, so a swing cannot hit twice. It is an ASSERT because the next lines
        // read the first entry.
        ASSERT_EQ(c->eventsOf(s).size(), 1u) << i.state;
        EXPECT_EQ(c->eventsOf(s)[0]->operation, i.op);
        // The impact lies strictly inside the swing: in a state of 0.6 s an event at 0.3 passes,
        // one at 0 or at 0.6 does not.
        EXPECT_GT(c->eventsOf(s)[0]->time, 0.f);
        EXPECT_LT(c->eventsOf(s)[0]->time, st.duration);
    }
    // The stumble also returns to idle by itself, but its length and events are left open.
    const AnimState& stumble = c->states[size_t(c->stateIndex("stumble"))];
    EXPECT_FALSE(stumble.loop);
    EXPECT_EQ(stumble.next, "idle");
}

// The last argument names each run after its chair operation. Test names must be unique and may
// not hold slashes or dots, so the file path would not do.
INSTANTIATE_TEST_SUITE_P(Files, ShippedControllers,
                         ::testing::Values(ShippedController{"animations/character.json", "brokchair"},
                                           ShippedController{"animations/enemy.json", "brokchairEnemy"}),
                         [](const auto& info) { return std::string(info.param.chairImpact); });

class CharacterPoseContent : public ShippedMedia {};

// The shipped controllers say every pose themselves: the motion and params of
// each of the game's states.
TEST_F(CharacterPoseContent, ShippedStatesNameTheirMotionsAndGrips) {
    for (const char* file : {"animations/character.json", "animations/enemy.json"}) {
        auto c = engine->content().load<AnimatorController>(file);
        struct Expect {
            const char* state;
            const char* motion;
            float hold;  // the Grip, -1: none given
        };
        for (const Expect& e :
             {Expect{"idle", "idle", float(Grip::Free)}, Expect{"running", "run", float(Grip::Free)},
              Expect{"batrun", "run", float(Grip::Bat)}, Expect{"pistolrun", "run", float(Grip::Pistol)},
              Expect{"pistolidle", "aim", float(Grip::Pistol)}, Expect{"rrun", "run", float(Grip::Rifle)},
              Expect{"raim", "aim", float(Grip::Rifle)}, Expect{"crun", "carry", -1}, Expect{"cidle", "carry", -1},
              Expect{"wattack", "swing", float(Grip::Bat)}, Expect{"cattack", "swing", float(Grip::Furniture)},
              Expect{"lattack", "swing", float(Grip::Furniture)}, Expect{"pattack", "swing", float(Grip::Furniture)},
              Expect{"stumble", "stumble", -1}, Expect{"dance", "dance", -1}}) {
            int s = c->stateIndex(e.state);
            ASSERT_GE(s, 0) << file << " " << e.state;
            const AnimMotion& m = c->states[size_t(s)].motion;
            EXPECT_EQ(m.name, e.motion) << file << " " << e.state;
            // The -1 handed to param is what comes back when the state gives no hold, so crun,
            // cidle, stumble and dance match by leaving it out.
            EXPECT_FLOAT_EQ(m.param("hold", -1), e.hold) << file << " " << e.state;
        }
        // Looks the state up without a check of its own. That holds because the loop above has
        // already stopped the test if one of these states is missing, so a state asked for here
        // must be in that table too.
        auto overhead = [&](const char* state) {
            return c->states[size_t(c->stateIndex(state))].motion.param("overhead", -1);
        };
        // All four attacks share the swing motion; this value makes the bat go sideways and the
        // furniture come down from above.
        EXPECT_FLOAT_EQ(overhead("wattack"), float(SwingStyle::Side)) << file;
        for (const char* furniture : {"cattack", "lattack", "pattack"})
            EXPECT_FLOAT_EQ(overhead(furniture), float(SwingStyle::Overhead)) << file << " " << furniture;
        auto moving = [&](const char* state) {
            return c->states[size_t(c->stateIndex(state))].motion.param("moving", -1);
        };
        // Both carrying states use the same motion, and this value tells them apart: 1 while
        // running, 0 while standing.
        EXPECT_FLOAT_EQ(moving("crun"), 1.f) << file;
        EXPECT_FLOAT_EQ(moving("cidle"), 0.f) << file;
    }
}

}  // namespace
}  // namespace rb::test
