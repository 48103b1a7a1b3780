#pragma once
// The `EnemyV2` enemy kind: the shared body moved by the chase, flee and fetch rules.
#include "game/enemies/chase_flee_fetch.h"
#include "game/enemies/enemy_kind.h"

namespace rb {

using ChasingEnemy = EnemyKind<ChaseFleeFetch>;

}  // namespace rb
