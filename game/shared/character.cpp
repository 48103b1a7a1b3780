/*
 * Finds characters through their shared base class, on one object or across the scene, telling
 * them apart by side() alone. The first match wins.
 */
#include "game/shared/character.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace rb {

namespace {
const char* storedName(Side side) { return side == Side::Player ? "Player" : "EnemyV2"; }
}  // namespace

Character* characterOf(const SceneObject& who, Side side) {
    for (Character* c : who.getComponents<Character>())
        if (c->side() == side) return c;
    return nullptr;
}

Character& requireCharacter(const SceneObject& who, Side side) {
    if (Character* c = characterOf(who, side)) return *c;
    // Does not return, so the caller never gets an invalid reference.
    throwMissing(typeid(Character).name(), storedName(side));
}

Character* findPlayer(const Component& from) {
    for (Character* c : from.scene().findObjectsOfType<Character>())
        if (c->side() == Side::Player) return c;
    return nullptr;
}

}  // namespace rb
