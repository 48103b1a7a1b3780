// The shared game headers compile on their own and keep the value layout
// that scenes and other components rely on.
#include <gtest/gtest.h>

#include <type_traits>

#include "game/flow/Eventmanager.h"
#include "game/flow/Gamemanager.h"
#include "game/flow/LevelManager.h"
#include "game/player/Health.h"
#include "game/player/OtherAttacks.h"
#include "game/player/Player.h"
#include "game/player/Ragdoll.h"
#include "game/player/playergizmos.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/GuiManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/tags.h"

namespace rb {

TEST(GameHeaders, CarriedKindsAndStatesAre32BitWithTheirNumbers) {
    static_assert(sizeof(Player::weapon) == 4 && std::is_signed_v<std::underlying_type_t<Player::weapon>>);
    static_assert(sizeof(Player::State) == 4);
    EXPECT_EQ(int(Player::weapon::riffle), 3);
    EXPECT_EQ(int(Player::weapon::plantpot), 6);
    EXPECT_EQ(int(Player::State::rrun), 7);
    EXPECT_EQ(int(Player::State::PLantattack), 13);
    EXPECT_EQ(tags::player, "player");
}

}  // namespace rb
