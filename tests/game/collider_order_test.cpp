// The one place where the file order of a level still decides what a player
// sees: the enemies' sight asks for the colliders around the enemy and looks at
// the first ten, in creation order. With the floor as one body, writing the
// player before or after it changes nothing; a floor of twelve tiles written
// before him fills the ten slots and hides him from an enemy 7 units away.
#include <string>

#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "game/enemies/enemy_sight.h"
#include "tests/game/game_test_support.h"
#include "tests/game/scratch_content.h"

namespace rb::test {

namespace {

std::string floorPieces(int tiles) {
    std::string out;
    if (tiles == 1)
        return R"({"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "size": [12, 0.5, 4]}]})";
    for (int i = 0; i < tiles; ++i)
        out += std::string(i ? "," : "") + R"({"name": "Tile)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(-5.5 + i) +
               R"(, -0.25, 0], "components": [{"type": "BoxCollider", "size": [1, 0.5, 4]}]})";
    return out;
}

}  // namespace

class ColliderOrder : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* dir : {"templates", "animations", "assets", "sounds"}) folder.copyShipped(dir);
        folder.write("build.json", R"({"scenes": ["Home", "Room"]})");
        engine->content().setRoot(folder.root());
        engine->content().loadBuildList();
    }
    // Whether the enemy sees the player standing 7 units in front of it.
    bool enemySeesPlayer(int tiles, bool floorFirst) {
        const std::string player =
            R"({"template": "templates/player.json", "id": "player", "position": [3.5, 0.05, 0], "rotation": [0, 270, 0]})";
        const std::string rest = R"({"template": "templates/level_base.json"},
            {"template": "templates/enemy.json", "name": "Enemy1", "position": [-3.5, 0, 0], "rotation": [0, 90, 0]})";
        // The room's pieces sit under "Geometry", which the base's camera rig keeps the view on.
        const std::string floor = R"({"name": "Geometry", "children": [)" + floorPieces(tiles) + "]}";
        folder.write(
            "scenes/Room.json",
            "{\"objects\": [" + (floorFirst ? floor + "," + player : player + "," + floor) + "," + rest + "]}");
        if (!engine->scenes().loadNow("Room")) {
            ADD_FAILURE() << engine->scenes().lastError();
            return false;
        }
        step(3);
        return engine->activeScene()->findByName("Enemy1")->getComponent<EnemySight>()->playerInSight;
    }
    ScratchContent folder;
};

TEST_F(ColliderOrder, OnlyAFloorOfManyPiecesWrittenBeforeThePlayerHidesHim) {
    struct Case {
        int tiles;
        bool floorFirst;
        bool sees;
    } cases[] = {
        {1, false, true},
        {1, true, true},  // one body: the same either way
        {12, false, true},
        {12, true, false},  // twelve tiles fill the ten slots before the player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.tiles << " floor pieces " << (c.floorFirst ? "before" : "after") << " the player");
        EXPECT_EQ(enemySeesPlayer(c.tiles, c.floorFirst), c.sees);
    }
}

}  // namespace rb::test
