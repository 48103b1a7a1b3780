/*
 * Applies worn or browsed looks to the figure's colours and hat shape. At start the worn body and
 * hat are read from the preferences and passed to show, which does the actual change; the shop can
 * call show with other indexes and later showWorn to undo them. Each of these paths needs the
 * catalogue and throws if it is absent.
 */
#include "game/player/player_look.h"

#include "engine/platform/preferences.h"
#include "engine/render/character_model.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/flow/progress.h"

namespace rb {

namespace {
const LookCatalogue& catalogueOf(const std::shared_ptr<LookCatalogue>& c) {
    if (!c) throwMissing("LookCatalogue", "catalogue");
    return *c;
}
}  // namespace

CharacterModel& PlayerLook::model() {
    // A figure set in the field wins; otherwise the first call finds it on this object and keeps
    // it for later calls.
    if (!figure) figure = getComponent<CharacterModel>();
    return *figure;
}

void PlayerLook::start() {
    const LookCatalogue& looks = catalogueOf(catalogue);
    const Preferences& prefs = engine().prefs();
    const int body = progress::worn(prefs, looks, Look::Slot::Body);
    const int hat = progress::worn(prefs, looks, Look::Slot::Hat);
    // The free looks are the template's own: nothing to change, nothing traced.
    if (body == looks.defaultOf(Look::Slot::Body) && hat == looks.defaultOf(Look::Slot::Hat)) return;
    show(body, hat);
}

void PlayerLook::show(int body, int hat) {
    const LookCatalogue& looks = catalogueOf(catalogue);
    CharacterModel& m = model();
    // Starting from the figure's present values means an index the catalogue refuses leaves that
    // part as it is, so body and hat can change independently.
    Color bodyColor = m.bodyColor, legColor = m.legColor, hatColor = m.hatColor;
    Hat hatShape = m.hat;
    if (looks.valid(body)) bodyColor = looks.looks[size_t(body)].body, legColor = looks.looks[size_t(body)].legs;
    if (looks.valid(hat)) hatShape = looks.looks[size_t(hat)].hat, hatColor = looks.looks[size_t(hat)].hatColor;
    m.setLook(bodyColor, legColor, hatShape, hatColor);
}

// Unlike start, this does not skip the free looks: a browsed look may still be on the figure, so
// even the defaults must be written back.
void PlayerLook::showWorn() {
    const LookCatalogue& looks = catalogueOf(catalogue);
    const Preferences& prefs = engine().prefs();
    show(progress::worn(prefs, looks, Look::Slot::Body), progress::worn(prefs, looks, Look::Slot::Hat));
}

void PlayerLook::registerType(Registry& r) {
    TypeBuilder<PlayerLook>(r, "PlayerLook")
        .needs({"catalogue"})
        .field("catalogue", &PlayerLook::catalogue)
        .field("figure", &PlayerLook::figure);
}

}  // namespace rb
