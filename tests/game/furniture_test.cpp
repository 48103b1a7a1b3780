// Chairs, lamps and plant pots: taken by walking into them, back at their
// starting pose eight seconds after each take; the broken-chair volume.
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/content.h"
#include "game/world/chair_break_volume.h"
#include "game/world/furniture.h"
#include "tests/game/melee_arena.h"

namespace rb::test {

// Furniture pieces are spawned from the shipped templates, a character is set down beside one, and
// the test checks what a take hides, what it gives the character and when the piece comes back. A
// scene is built between begin() and finish(); after that, characters are moved by writing their
// position, and the next steps let the triggers notice the contact. Results are read from the
// components and from the trace, through logs(), raised() and sounds(). The trace outlives a
// begin(), so tests that loop over cases clear it before counting.
class FurnitureTest : public MeleeArena {
protected:
    // Touching distance: inside the piece's trigger sphere, clear of its box.
    void walkPlayerTo(vec3 piece) { playerObj->transform().setPosition(piece + vec3(0, 0.05f, -1.f)); }
    // Enemies stand on the opposite side in z from the player, at the same distance of one unit,
    // and at the piece's own height.
    void walkEnemyTo(EnemyBody& e, vec3 piece) { e.transform().setPosition(piece + vec3(0, 0, 1.f)); }
    // Reads the renderer on the piece's own object, so the plant pot's "Plant" child has to be
    // checked separately.
    static bool shown(SceneObject& piece) { return piece.getComponent<MeshRenderer>()->enabled(); }
};

// One row of the player's take test; kind is compared with the held weapon and also selects which
// hand model must appear.
struct Piece {
    const char* name;
    const char* tmpl;
    PlayerController::Weapon kind;
    bool plant;  // a second renderer
};
// GoogleTest finds this by argument lookup, so it must stay in Piece's namespace; without it a
// failing row would be printed as raw bytes.
void PrintTo(const Piece& p, std::ostream* os) { *os << p.name; }

class TakeAndPutBack : public FurnitureTest, public ::testing::WithParamInterface<Piece> {};

// The wait is bracketed around eight seconds: still hidden after about 7.8 s, standing again after
// about 8.1 s.
TEST_P(TakeAndPutBack, ThePlayerTakesItAndEightSecondsLaterItStandsWhereTheLevelBegan) {
    const Piece c = GetParam();
    begin();
    const vec3 start(3, 0, 0);
    SceneObject& piece = spawnTemplate(c.tmpl, start, 30.f);
    finish();
    // Read before the push below, because the piece must return to the pose it had when the level
    // began and not to the one it was taken from.
    const quat startRot = piece.transform().rotation();
    // Pushed about before the take.
    piece.transform().setPosition(vec3(4, 0, 1));
    piece.transform().setRotation(fromEuler(vec3(0, 75, 0)));
    // Physics may move the piece during these steps, so the player is sent to its current position
    // instead of the one written above.
    step(5);
    walkPlayerTo(piece.transform().position());
    step(2);

    EXPECT_FALSE(shown(piece));
    // With its box switched off the piece has nothing solid to rest on; being kinematic keeps
    // physics from moving it while it is hidden.
    EXPECT_TRUE(piece.getComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(piece.getComponent<BoxCollider>()->enabled());
    // The player's take switches the trigger sphere off as well, unlike an enemy's take of a lamp
    // or a plant pot.
    EXPECT_FALSE(piece.getComponent<SphereCollider>()->enabled());
    EXPECT_FALSE(piece.findChild("Marker")->activeSelf());
    if (c.plant) {
        EXPECT_FALSE(piece.findChild("Plant")->getComponent<MeshRenderer>()->enabled());
    }
    EXPECT_TRUE(player->hasWeapon);
    EXPECT_EQ(player->heldWeapon, c.kind);
    EXPECT_TRUE(gizmos->rangeImage->object().activeSelf());
    // The event name is spelled this way in the string that is matched, so correcting it here
    // alone would make the count zero.
    EXPECT_EQ(raised("weoponpicked"), 1);
    SceneObject* inHand = c.kind == PlayerController::Weapon::Chair  ? player->chairInHand.get()
                          : c.kind == PlayerController::Weapon::Lamp ? player->lampInHand.get()
                                                                     : player->plantInHand.get();
    EXPECT_TRUE(inHand->activeSelf());

    // Out of reach, so that the returning piece is not touched again at once.
    playerObj->transform().setPosition(vec3(-6, 0.05f, -6));
    runSeconds(7.8);
    EXPECT_FALSE(shown(piece));
    runSeconds(0.3);
    EXPECT_TRUE(shown(piece));
    EXPECT_FALSE(piece.getComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(piece.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(piece.getComponent<SphereCollider>()->enabled());
    EXPECT_TRUE(piece.findChild("Marker")->activeSelf());
    if (c.plant) {
        EXPECT_TRUE(piece.findChild("Plant")->getComponent<MeshRenderer>()->enabled());
    }
    // The push moved the piece about 1.41 units from its start, so a return to the place of the
    // take would miss this limit by far.
    EXPECT_LT(glm::distance(piece.transform().position(), start), 0.02f);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 0.999 allows about 5 degrees. The absolute value is needed because q and -q are the same
    // rotation.
    EXPECT_GT(std::abs(glm::dot(piece.transform().rotation(), startRot)), 0.999f);
    EXPECT_THAT(errors(), IsEmpty());
}

// The lambda supplies the test name suffix, where GoogleTest accepts letters, digits and
// underscores, hence "PlantPot" without a space.
INSTANTIATE_TEST_SUITE_P(
    Pieces, TakeAndPutBack,
    ::testing::Values(Piece{"Chair", "templates/chair.json", PlayerController::Weapon::Chair, false},
                      Piece{"Lamp", "templates/lamp.json", PlayerController::Weapon::Lamp, false},
                      Piece{"PlantPot", "templates/plant_pot.json", PlayerController::Weapon::PlantPot, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The unarmed player is left out because the test above covers that take.
TEST_F(FurnitureTest, OnlyUnarmedCharactersTakeAChairAndEveryEnemyTouchIsLogged) {
    struct Case {
        const char* what;
        bool enemy, armed, taken;
    } cases[] = {
        {"armed player", false, true, false},
        {"armed enemy", true, true, false},
        {"unarmed enemy", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Log and event counts would otherwise carry over from the previous row.
        trace.clear();
        begin();
        const vec3 at(3, 0, 0);
        SceneObject& chair = spawnTemplate("templates/chair.json", at);
        EnemyBody& enemy = enemyAt(vec3(-6, 0, 6));
        finish();
        if (c.enemy) {
            enemy.hasWeapon = c.armed;
            walkEnemyTo(enemy, at);
        } else {
            player->hasWeapon = c.armed;
            walkPlayerTo(at);
        }
        step(2);
        EXPECT_EQ(shown(chair), !c.taken);
        // Counts touches, not takes: the armed enemy is logged once although the chair stays where
        // it is.
        EXPECT_EQ(logs("enemy called"), c.enemy ? 1 : 0);
        EXPECT_EQ(raised("weoponpicked"), c.taken ? 1 : 0);
        // The one row with a take is an enemy's, so this block reads the enemy; a row with an
        // unarmed player would need checks of its own.
        if (c.taken) {
            EXPECT_EQ(enemy.heldWeapon, EnemyBody::Weapon::Chair);
            EXPECT_TRUE(enemy.chairInHand->activeSelf());
            EXPECT_TRUE(enemy.getComponent<EnemyMeleeRange>()->rangeImage->object().activeSelf());
        }
    }
}

TEST_F(FurnitureTest, AnUnarmedEnemyTakingALampPlaysTheTakeSoundAndAsksForAGun) {
    begin();
    const vec3 at(3, 0, 0);
    SceneObject& piece = spawnTemplate("templates/lamp.json", at);
    EnemyBody& enemy = enemyAt(vec3(-6, 0, 6));
    SceneObject& spot = scene->createObject("SpotGun1");
    spot.setActive(false);
    // The spot needs this trigger: a timed gun on a spot without one ends in a logged error.
    spot.addComponent<PickupTrigger>();
    // The sole spot in the list, so the gun can appear nowhere else and the timing checks below
    // can watch this object.
    gm->spotGuns.push_back(&spot);
    finish();
    walkEnemyTo(enemy, at);
    step(2);
    EXPECT_EQ(sounds("recoil"), 1);
    EXPECT_TRUE(enemy.hasWeapon);
    EXPECT_EQ(enemy.heldWeapon, EnemyBody::Weapon::Lamp);
    EXPECT_TRUE(enemy.lampInHand->activeSelf());
    EXPECT_FALSE(shown(piece));
    EXPECT_TRUE(piece.getComponent<SphereCollider>()->enabled());  // an enemy's take leaves it touchable
    // Together with the two steps above this stays just under five seconds; the next 0.2 s passes
    // that mark.
    runSeconds(4.9);
    EXPECT_FALSE(spot.activeSelf());
    runSeconds(0.2);
    EXPECT_TRUE(spot.activeSelf());
}

// What an enemy's take does differs by kind: the chair logs the touch and
// hides everything, the lamp and the plant pot call for a gun and stay
// touchable. All three show the marker, the range image and the hand model in
// that order, and stand again eight seconds later.
TEST_F(FurnitureTest, AnEnemysTakeFollowsThePiecesKind) {
    // In these rows the chair logs the touch and calls for no gun, while the lamp and the pot do
    // the reverse; plant adds the check of the second renderer.
    struct Case {
        const char* tmpl;
        EnemyBody::Weapon kind;
        bool touchLogged, callsForGun, sphereStaysOn, plant;
    } cases[] = {
        {"templates/chair.json", EnemyBody::Weapon::Chair, true, false, false, false},
        {"templates/lamp.json", EnemyBody::Weapon::Lamp, false, true, true, false},
        {"templates/plant_pot.json", EnemyBody::Weapon::PlantPot, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        trace.clear();
        begin();
        const vec3 at(3, 0, 0);
        SceneObject& piece = spawnTemplate(c.tmpl, at);
        EnemyBody& enemy = enemyAt(vec3(-6, 0, 6));
        SceneObject& spot = scene->createObject("SpotGun1");
        spot.setActive(false);
        spot.addComponent<PickupTrigger>();
        gm->spotGuns.push_back(&spot);
        finish();
        // Cleared a second time to drop the records written while building, such as the spot being
        // switched off, so the order check below sees the take alone.
        trace.clear();
        walkEnemyTo(enemy, at);
        step(2);
        EXPECT_EQ(logs("enemy called"), c.touchLogged ? 1 : 0);
        // The sound comes with the take itself, while the gun spot is checked five seconds later;
        // both follow callsForGun.
        EXPECT_EQ(sounds("recoil"), c.callsForGun ? 1 : 0);
        EXPECT_EQ(enemy.heldWeapon, c.kind);
        EXPECT_FALSE(shown(piece));
        EXPECT_TRUE(piece.getComponent<Rigidbody>()->isKinematic());
        EXPECT_FALSE(piece.getComponent<BoxCollider>()->enabled());
        EXPECT_EQ(piece.getComponent<SphereCollider>()->enabled(), c.sphereStaysOn);
        if (c.plant) {
            EXPECT_FALSE(piece.findChild("Plant")->getComponent<MeshRenderer>()->enabled());
        }
        const std::string marker = piece.findChild("Marker")->path();
        const std::string image = enemy.getComponent<EnemyMeleeRange>()->rangeImage->object().path();
        SceneObject* inHand = c.kind == EnemyBody::Weapon::Chair  ? enemy.chairInHand.get()
                              : c.kind == EnemyBody::Weapon::Lamp ? enemy.lampInHand.get()
                                                                        : enemy.plantPotInHand.get();
        // The outer loop runs over the trace, so the matches keep the order in which they
        // happened, whatever the order of the paths. The closing quote in the pattern stops a path
        // from matching a longer one that begins with it.
        std::vector<std::string> shows;
        for (const std::string& line : traced({"\"kind\":\"active\""}))
            for (const std::string& path : {marker, image, inHand->path()})
                if (line.find("\"object\":\"" + path + "\"") != std::string::npos) shows.push_back(line);
        // Must be an ASSERT, since the lines below index three entries.
        ASSERT_EQ(shows.size(), 3u);
        EXPECT_NE(shows[0].find(marker + "\",\"value\":false"), std::string::npos) << shows[0];
        EXPECT_NE(shows[1].find(image + "\",\"value\":true"), std::string::npos) << shows[1];
        EXPECT_NE(shows[2].find(inHand->path() + "\",\"value\":true"), std::string::npos) << shows[2];

        // The lamp's and the pot's spheres are still on, so the enemy has to leave before the
        // piece returns.
        enemy.transform().setPosition(vec3(-6, 0, 6));
        // Past the gun's five seconds; the further 3.0 s brings the total to about 8.1, past the
        // piece's eight.
        runSeconds(5.1);
        EXPECT_EQ(spot.activeSelf(), c.callsForGun);
        runSeconds(3.0);
        EXPECT_TRUE(shown(piece));
        EXPECT_FALSE(piece.getComponent<Rigidbody>()->isKinematic());
        EXPECT_TRUE(piece.getComponent<SphereCollider>()->enabled());
        EXPECT_TRUE(piece.findChild("Marker")->activeSelf());
    }
}

// The player stands in the volume first and nothing may change; then he leaves, so the enemy alone
// can account for the break.
TEST_F(FurnitureTest, ChairVolumeBreaksUnderAnEnemyOnly) {
    begin();
    SceneObject& volume = scene->createObject("ChairVolume");
    volume.transform().setPosition(vec3(4, 0.5f, 4));
    // Turned so that a broken chair spawned without the volume's rotation would fail the last
    // check.
    volume.transform().setRotation(fromEuler(vec3(0, 40, 0)));
    volume.addComponent<BoxCollider>().isTrigger = true;
    volume.addComponent<ChairBreakVolume>().brokenChair =
        TemplateRef{engine->content().loadTemplate("templates/broken_chair.json")};
    EnemyBody& enemy = enemyAt(vec3(-6, 0, 6));
    finish();
    playerObj->transform().setPosition(vec3(4, 0.05f, 4));
    step(3);
    EXPECT_TRUE(volume.activeSelf());
    EXPECT_EQ(scene->findByName("BrokenChair"), nullptr);
    playerObj->transform().setPosition(vec3(0, 0.05f, 0));
    enemy.transform().setPosition(vec3(4, 0, 4));
    step(2);
    EXPECT_FALSE(volume.activeSelf());
    // Found by object name, so the template's root object has to keep the name "BrokenChair".
    SceneObject* broken = scene->findByName("BrokenChair");
    ASSERT_NE(broken, nullptr);
    EXPECT_LT(glm::distance(broken->transform().position(), vec3(4, 0.5f, 4)), 1e-4f);
    // The volume is inactive by now but its transform can still be read; 0.9999 allows under 2
    // degrees.
    EXPECT_GT(std::abs(glm::dot(broken->transform().rotation(), volume.transform().rotation())), 0.9999f);
}

}  // namespace rb::test
