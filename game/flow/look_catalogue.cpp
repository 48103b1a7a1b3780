#include "game/flow/look_catalogue.h"

#include "engine/render/character_model.h"
#include "engine/scene/type_builder.h"

namespace rb {

int LookCatalogue::defaultOf(Look::Slot slot) const {
    for (size_t i = 0; i < looks.size(); ++i)
        if (looks[i].slot == slot && looks[i].price == 0) return int(i);
    return -1;
}

void Look::describe(RecordBuilder<Look>& b) {
    b.field("name", &Look::name)
        .enumField("slot", &Look::slot, {"body", "hat"})
        .field("price", &Look::price)
        .field("body", &Look::body)
        .field("legs", &Look::legs)
        .enumField("hat", &Look::hat, CharacterModel::hatNames())
        .field("hatColor", &Look::hatColor);
}

namespace {
// A catalogue the bitmask of owned looks cannot hold, or without a free look
// of a slot, would leave the shop unable to say what the player has.
std::string checkCatalogue(const LookCatalogue& c) {
    if (c.looks.size() > 31) return "\"looks\" holds " + std::to_string(c.looks.size()) + " looks, at most 31 fit";
    for (const Look& l : c.looks)
        if (l.price < 0) return "the look '" + l.name + "' has a negative price";
    if (c.defaultOf(Look::Slot::Body) < 0 || c.defaultOf(Look::Slot::Hat) < 0)
        return "\"looks\" needs a free look (price 0) for the body and one for the hat";
    return "";
}
}  // namespace

void LookCatalogue::registerType(Registry& r) {
    assetType<LookCatalogue>(r, "LookCatalogue").records("looks", &LookCatalogue::looks, &Look::describe).check(checkCatalogue);
}

}  // namespace rb
