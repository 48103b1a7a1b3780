// Characters (upright dynamic bodies) stay out of the level's geometry when
// shoved against it by bodies that cannot give way, when walked into a slot
// narrower than they are, and when moved straight at a wall, at the normal
// physics step and the slow-motion one.
#include "engine/runtime/engine.h"
#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.9f;
constexpr float kStand = kHeight / 2.f;  // the capsule's middle when it stands on the floor
constexpr float kSkin = 0.03f;           // how far a resting contact may sink in

// Moves its object by code every frame, `velocity` units a second: a body
// that nothing stops (an enemy walked by the navigation).
class Shover : public Component {
public:
    vec3 velocity{0.f};
    vec3 stopAt{1e9f};  // goes no farther along any axis
    void update() override {
        transform().setPosition(glm::min(transform().position() + velocity * engine().time().deltaTime, stopAt));
    }
};

// Moves its body to `target` every physics step, however far inside a wall it lies.
class Mover : public Component {
public:
    vec3 target{0.f};
    void fixedUpdate() override { getComponent<Rigidbody>()->movePosition(target); }
};

struct StepCase {
    const char* name;
    float step;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class CharacterTest : public PhysicsTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        engine->setFixedDeltaTime(GetParam().step);
    }
    Rigidbody& character(vec3 at) {
        auto& c = capsule("Player", at, kRadius, kHeight);
        auto& rb = body(c, false);
        rb.freezeRotation = true;
        return rb;
    }
    Shover& shover(const std::string& name, vec3 at, vec3 velocity) {
        auto& c = capsule(name, at, kRadius, kHeight);
        body(c, true, false);
        auto& s = c.object().addComponent<Shover>();
        s.velocity = velocity;
        return s;
    }
    // Runs frames at 60 fps, calling `check` with the character's middle after each.
    template <class F>
    void run(Rigidbody& rb, float seconds, F check) {
        for (int i = 0; i < int(seconds * 60.f); ++i) {
            step(1);
            check(rb.transform().position());
        }
    }
};

// An enemy standing on a character that is being walked back through it: the
// overlap is pushed out at once, towards the wall or corner behind.
struct Squeeze {
    const char* name;
    vec3 at, target, enemy;
    bool corner;
};

TEST_P(CharacterTest, SqueezedByABodyThatCannotGiveWayStaysOutOfWallsAndFloor) {
    const Squeeze cases[] = {
        {"wall", {0.5f, 0, 1.6f}, {0.4f, 0, 1.2f}, {0.5f, 0, 1.5f}, false},
        {"corner", {1.6f, 0, 1.6f}, {1.2f, 0, 1.2f}, {1.5f, 0, 1.5f}, true},
        {"wall, walked onto", {0.5f, 0, 1.6f}, {0.5f, 0, 1.6f}, {0.5f, 0, -1.f}, false},
    };
    for (const Squeeze& c : cases) {
        SCOPED_TRACE(c.name);
        scene = &emptyScene();
        // A floor of strips half a unit thick, as the levels are built.
        for (int i = 0; i < 8; ++i) box("Strip" + std::to_string(i), {i - 3.5f, -0.25f, 0}, {1, 0.5f, 4});
        box("WallZ", {0, 1, 2.5f}, {10, 2, 1});                // face at z = 2
        if (c.corner) box("WallX", {2.5f, 1, 0}, {1, 2, 10});  // face at x = 2
        const vec3 up(0, kStand + 0.03f, 0);
        Rigidbody& rb = character(c.at + up);
        rb.object().addComponent<Mover>().target = c.target + up;
        Shover& enemy = shover("Enemy", c.enemy + up + vec3(0, 0.02f, 0), {0, 0, 3});
        enemy.stopAt = vec3(10, 10, 1.5f);
        float lowest = 1e9f, deepest = -1e9f;
        run(rb, 3.f, [&](vec3 p) {
            lowest = std::min(lowest, p.y);
            deepest = std::max({deepest, p.z + kRadius - 2.f, c.corner ? p.x + kRadius - 2.f : -1.f});
        });
        EXPECT_GE(lowest, up.y - kSkin) << "into the floor";
        EXPECT_LE(deepest, kSkin) << "into a wall";
    }
}

TEST_P(CharacterTest, DrivenAtASlotNarrowerThanItselfStaysAtTheMouth) {
    // Two wall boxes 0.4 apart, the slot running from z = 2 to z = 4.
    box("WallLeft", {-0.7f, 1, 3}, {1, 2, 2});
    box("WallRight", {0.7f, 1, 3}, {1, 2, 2});
    Rigidbody& rb = character({0, kStand, 0});
    rb.object().addComponent<Mover>().target = {0, kStand, 3.5f};
    float farthest = 0.f, lowest = kStand;
    run(rb, 3.f, [&](vec3 p) {
        farthest = std::max(farthest, p.z);
        lowest = std::min(lowest, p.y);
    });
    // A capsule of radius 0.4 touches both edges of a 0.4 slot with its middle
    // sqrt(0.4^2 - 0.2^2) short of the mouth.
    EXPECT_LE(farthest, 2.f - std::sqrt(kRadius * kRadius - 0.04f) + kSkin);
    EXPECT_GT(farthest, 1.5f) << "it did walk up to the slot";
    EXPECT_GE(lowest, kStand - kSkin);
}

TEST_P(CharacterTest, MovedToAPointInsideAWallComesToRestTouchingIt) {
    box("Wall", {2.5f, 1, 0}, {1, 2, 10});  // face at x = 2
    Rigidbody& rb = character({0, kStand, 0});
    rb.object().addComponent<Mover>().target = {2.4f, kStand, 0};
    float deepest = -1.f;
    run(rb, 2.f, [&](vec3 p) { deepest = std::max(deepest, p.x + kRadius - 2.f); });
    EXPECT_LE(deepest, kSkin);
    EXPECT_NEAR(rb.transform().position().x, 2.f - kRadius, 0.05f) << "rests against the face";
    EXPECT_NEAR(rb.transform().position().y, kStand, kSkin);
}

// Walks its body `speed` units a second along `direction`, one step's length
// every physics step, as the player's controller does.
class Walker : public Component {
public:
    vec3 direction{0.f};
    float speed = 6.f;
    void fixedUpdate() override {
        getComponent<Rigidbody>()->movePosition(transform().position() +
                                                direction * speed * engine().time().fixedDeltaTime);
    }
};

// Walked at a wall at an angle, a character slides along it with what of its
// speed runs along the face, however steep the angle, along a wall of one box
// or of several in a row; walls do not rub.
TEST_P(CharacterTest, WalkedAtAWallAtAnAngleSlidesAlongItAtTheSpeedAlongTheFace) {
    struct Slide {
        const char* name;
        float degrees;  // between the walk and the wall's normal
        bool seams;     // the wall is four boxes in a row
    };
    const Slide cases[] = {{"10 degrees", 10.f, false},
                           {"30 degrees", 30.f, false},
                           {"60 degrees", 60.f, false},
                           {"10 degrees, seams", 10.f, true},
                           {"45 degrees, seams", 45.f, true}};
    for (const Slide& c : cases) {
        SCOPED_TRACE(c.name);
        scene = &emptyScene();
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        if (c.seams)
            for (int i = 0; i < 4; ++i) box("Wall" + std::to_string(i), {2.5f, 1, i * 5.f - 7.5f}, {1, 2, 5});
        else box("Wall", {2.5f, 1, 0}, {1, 2, 20});  // face at x = 2
        Rigidbody& rb = character({2.f - kRadius, kStand, -6.f});
        const float a = glm::radians(c.degrees);
        auto& walker = rb.object().addComponent<Walker>();
        walker.direction = vec3(std::cos(a), 0, std::sin(a));
        float deepest = -1.f;
        run(rb, 1.5f, [&](vec3 p) { deepest = std::max(deepest, p.x + kRadius - 2.f); });
        const float along = rb.transform().position().z + 6.f;
        EXPECT_GT(along, 0.8f * walker.speed * std::sin(a) * 1.5f) << "held by the wall";
        EXPECT_LE(deepest, kSkin) << "into the wall";
    }
}

// Walked straight past a pillar's corner (the capsule's middle beside the
// pillar's side), a character is turned round the corner and goes on.
TEST_P(CharacterTest, WalkedAtAPillarsCornerGoesRoundIt) {
    for (float offset : {0.55f, 0.7f, 0.85f}) {  // from the pillar's middle; its side is at 0.5
        SCOPED_TRACE(::testing::Message() << "offset " << offset);
        scene = &emptyScene();
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        box("Pillar", {0, 1, 0}, {1, 2, 1});
        Rigidbody& rb = character({offset, kStand, -3.f});
        rb.object().addComponent<Walker>().direction = vec3(0, 0, 1);
        float deepest = -1.f;
        run(rb, 1.5f, [&](vec3 p) {
            const vec2 q(std::clamp(p.x, -0.5f, 0.5f), std::clamp(p.z, -0.5f, 0.5f));
            deepest = std::max(deepest, kRadius - glm::length(vec2(p.x, p.z) - q));
        });
        EXPECT_GT(rb.transform().position().z, 3.f) << "held at the corner";
        EXPECT_LE(deepest, kSkin) << "into the pillar";
    }
}

// The floor still rubs: a character shoved across it comes to rest.
TEST_P(CharacterTest, ShovedAcrossTheFloorComesToRest) {
    Rigidbody& rb = character({0, kStand, 0});
    step(5);
    rb.setVelocity({4, 0, 0});
    run(rb, 3.f, [](vec3) {});
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    EXPECT_GT(rb.transform().position().x, 0.1f) << "it was shoved";
}

INSTANTIATE_TEST_SUITE_P(Steps, CharacterTest,
                         ::testing::Values(StepCase{"Step20ms", 0.02f}, StepCase{"Step5ms", 0.005f}),
                         [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace rb::test
