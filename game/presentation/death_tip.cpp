/*
 * Writes one line of advice into a text when the player dies, choosing it inside the death handler
 * so that it reflects his weapon and last hit at that moment.
 */
#include "game/presentation/death_tip.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"
#include "game/characters/health.h"
#include "game/flow/event_hub.h"
#include "game/player/player_controller.h"

namespace rb {

void DeathTip::start() {
    // The player is still there when his death is raised (he goes at the end of the frame).
    EventHub::instance->playerDied.subscribe(this, [this] { require(text.get(), "text").setText(choose()); });
}

const std::string& DeathTip::choose() const {
    PlayerController* p = PlayerController::instance.get();
    if (!p) return unarmed;
    // Empty hands are tested before the last hit, so an unarmed player killed by a bat still gets
    // one of the two weapon tips.
    if (!p->hasWeapon) return p->ranOutOfBullets() ? outOfBullets : unarmed;
    const Health* h = p->getComponent<Health>();
    // A missing Health counts as Unknown and ends at the smash tip.
    switch (h ? h->lastHitFrom() : HitSource::Unknown) {
        case HitSource::Bat: return bat;
        case HitSource::Shot: return shot;
        case HitSource::Smash:
        case HitSource::Unknown: break;
    }
    return smash;
}

void DeathTip::registerType(Registry& r) {
    TypeBuilder<DeathTip>(r, "DeathTip")
        .field("text", &DeathTip::text)
        .field("unarmed", &DeathTip::unarmed)
        .field("outOfBullets", &DeathTip::outOfBullets)
        .field("bat", &DeathTip::bat)
        .field("shot", &DeathTip::shot)
        .field("smash", &DeathTip::smash);
}

}  // namespace rb
