/*
 * Carries one character from its first hit to its ragdoll, for both sides. The start method
 * records full health and the resting scale, which deducthealth needs for the bar and the punch,
 * so it has to run before the first hit. A hit either wears the character down or ends in die,
 * where isplayer decides between announcing the player's death and taking the enemy off the
 * match's list.
 */
#include "game/player/health.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/level_ui.h"
#include "game/presentation/sound_manager.h"

namespace rb {

void Health::start() {
    totalhealth = float(health);
    original_SCale = transform().localScale();
    if (isplayer) player = getComponent<PlayerController>();
}

void Health::deducthealth(bool noshake, int healthDeductValue) {
    // A character that died earlier in this frame waits for its destruction.
    if (!isalive) return;
    // The test looks at the hit points before this hit: at 1 or less any hit kills.
    if (health < 2) {
        die();
        return;
    }
    health -= healthDeductValue;
    // The bar shows the share of starting health: 7 left of 10 scales it to 0.7. The total is a
    // float, so the division keeps its fraction.
    engine().tweens().scaleAxis(healthrenderer->object(), 0, float(health) / totalhealth, 0.f);

    if (isplayer) {
        Vibration& vibration = *engine().services().vibration;
        if (vibration.isMobile) vibration.vibrate(50);
    } else if (++currentposition_shots >= 2) {
        // Every second hit it survives sends the enemy running.
        require<EnemyController>().runopposite = true;
        // Starting again from zero makes the hits count in pairs: the second, fourth and sixth set
        // the flag.
        currentposition_shots = 0;
    }
    if (noshake) return;
    if (!player) {
        CameraEffects::_instance->shake();
    } else if (player->Weapon == PlayerController::weapon::chair) {
        // Holding the chair skips only the punch; the health, bar and vibration are already dealt
        // with.
        return;
    }
    // Restart the punch from the resting scale so quick hits do not grow the body.
    engine().tweens().cancelAll(object());
    transform().setLocalScale(original_SCale);
    engine().tweens().scale(object(), transform().localScale() * 1.25f, 0.2f).setEase(Ease::Punch);
}

void Health::die() {
    spawn(*ragdoll, transform().position(), transform().rotation());
    SoundManager::_instance->dead();
    isalive = false;
    if (isplayer) {
        if (EventHub* ev = EventHub::_instance.get()) ev->playerDies.raise();
    } else {
        MatchController& gm = *MatchController::_instance;
        EnemyController* self = getComponent<EnemyController>();
        auto it = std::find_if(gm.enemies.begin(), gm.enemies.end(),
                               [self](const Ref<EnemyController>& e) { return self && e.get() == self; });
        // Erased before the count is shown and tested, so both see only the enemies left: of two,
        // the first death shows 1, the second shows 0 and raises Gamefinish.
        if (it != gm.enemies.end()) gm.enemies.erase(it);
        gm.object().require<LevelUi>().setenemeiscount(int(gm.enemies.size()));
        SoundManager::_instance->dead();
        if (gm.enemies.empty())
            if (EventHub* ev = EventHub::_instance.get()) ev->Gamefinish.raise();
    }
    destroy(object());
}

void Health::registerType(Registry& r) {
    // The full health, resting scale and hit counter are not registered: start derives the first
    // two and the counter begins at zero.
    TypeBuilder<Health>(r, "Health")
        .field("health", &Health::health)
        .field("ragdoll", &Health::ragdoll)
        .field("isalive", &Health::isalive)
        .field("healthrenderer", &Health::healthrenderer)
        .field("isplayer", &Health::isplayer)
        .refName("player", &Health::player);
}

}  // namespace rb
