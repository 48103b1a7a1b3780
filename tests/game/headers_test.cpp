// The shared game headers compile on their own and keep the value layout
// that scenes and other components rely on.
#include <gtest/gtest.h>

#include <type_traits>

#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/flow/level_manager.h"
#include "game/player/health.h"
#include "game/player/player_melee.h"
#include "game/player/player_controller.h"
#include "game/player/ragdoll.h"
#include "game/player/player_melee_range.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/sound_manager.h"
#include "game/shared/tags.h"

namespace rb {

TEST(GameHeaders, CarriedKindsAndStatesAre32BitWithTheirNumbers) {
    static_assert(sizeof(PlayerController::weapon) == 4 && std::is_signed_v<std::underlying_type_t<PlayerController::weapon>>);
    static_assert(sizeof(PlayerController::State) == 4);
    EXPECT_EQ(int(PlayerController::weapon::riffle), 3);
    EXPECT_EQ(int(PlayerController::weapon::plantpot), 6);
    EXPECT_EQ(int(PlayerController::State::rrun), 7);
    EXPECT_EQ(int(PlayerController::State::PLantattack), 13);
    EXPECT_EQ(tags::player, "player");
}

}  // namespace rb
