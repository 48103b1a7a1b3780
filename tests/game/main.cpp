// The game tests: every engine fixture (tests/engine/test_support.h) also
// knows the game's types and reads the game's content folder.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/content.h"
#include "game/register_game.h"
#include "tests/engine/test_support.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    rb::test::EngineTest::extraSetUp = [](rb::Engine& engine) {
        rb::registerGameTypes(engine.registry());
        engine.content().setRoot(rb::test::sourceDir() + "/content");
    };
    return RUN_ALL_TESTS();
}
