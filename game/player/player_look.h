#pragma once
// Dresses the player's figure in the looks he wears (the shop's, kept in the
// preferences: game/flow/progress.h) when the level begins, and in the ones
// the shop shows him while he browses. A player who wears the free looks is
// left as his template draws him.
#include <memory>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class CharacterModel;
struct LookCatalogue;

class PlayerLook : public Component {
public:
    std::shared_ptr<LookCatalogue> catalogue;
    Ref<CharacterModel> figure;  // empty: the one on this object

    void start() override;
    // Wears the catalogue's looks `body` and `hat` (indexes) on the figure.
    void show(int body, int hat);
    // Back to what the player wears.
    void showWorn();

    static void registerType(Registry& r);

private:
    CharacterModel& model();
};

}  // namespace rb
