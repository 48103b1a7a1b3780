#pragma once
// The looks the shop sells: a data asset (content/assets/looks.json), one
// record per look. A look dresses one slot of the player's figure: its body
// colour or its hat. The first free look of each slot is what the player
// wears until he chooses another.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/character_pose.h"

namespace rb {

class Registry;
template <class R>
class RecordBuilder;

struct Look {
    enum class Slot { Body, Hat };
    std::string name;  // what the shop calls it
    Slot slot = Slot::Body;
    int price = 0;  // diamonds; 0: owned from the start
    Color body{0.25f, 0.55f, 1.f, 1.f};
    Color legs{0.12f, 0.16f, 0.3f, 1.f};
    Hat hat = Hat::None;
    Color hatColor{0.9f, 0.2f, 0.2f, 1.f};

    static void describe(RecordBuilder<Look>& b);
};

struct LookCatalogue {
    std::vector<Look> looks;

    // The look each slot starts with: its first free one (-1 without one).
    int defaultOf(Look::Slot slot) const;
    bool valid(int index) const { return index >= 0 && index < int(looks.size()); }

    static void registerType(Registry& r);
};

}  // namespace rb
