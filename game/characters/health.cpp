#include "game/characters/health.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/shared/camera_cues.h"
#include "game/shared/feedback_cues.h"
#include "game/shared/kill_counter.h"
#include "game/shared/sound_cues.h"
#include "game/weapons/weapon_table.h"

namespace rb {

void Health::start() {
    m_fullHitPoints = float(hitPoints);
    m_restScale = transform().localScale();
    if (isPlayer) m_player = characterOf(object(), Side::Player);
}

void Health::takeDamage(bool noshake, int healthDeductValue, HitSource from) {
    // A character that died earlier in this frame waits for its destruction.
    if (!living) return;
    m_lastHitFrom = from;
    // The test looks at the hit points before this hit: at 1 or less any hit kills.
    if (hitPoints < 2) {
        die();
        return;
    }
    hitPoints -= healthDeductValue;
    // A hit bigger than what is left takes the points below 0 (the character
    // lives on until the next hit), but the bar only empties: a scale below
    // 0 would draw it stretched the other way, metres long.
    engine().tweens().scaleAxis(barFill->object(), 0, std::clamp(float(hitPoints) / m_fullHitPoints, 0.f, 1.f), 0.f);

    if (isPlayer) {
        Vibration& vibration = *engine().services().vibration;
        if (vibration.isMobile) vibration.pulse(50);
        if (FeedbackCues* feel = FeedbackCues::instance.get()) feel->playerHit();
    } else if (++m_hitsSinceRun >= 2) {
        // Every second hit it survives sends the enemy running.
        requireCharacter(object(), Side::Enemy).setFleeing(true);
        m_hitsSinceRun = 0;
    }
    if (noshake) return;
    if (!m_player) {
        CameraCues::instance->shake();
    } else if (weapons::record(m_player->held()).player.noHitPunch) {
        return;
    }
    // Restart the punch from the resting scale so quick hits do not grow the body.
    engine().tweens().cancelAll(object());
    transform().setLocalScale(m_restScale);
    engine().tweens().scale(object(), transform().localScale() * 1.25f, 0.2f).setEase(Ease::Punch);
}

void Health::die() {
    spawn(*ragdoll, transform().position(), transform().rotation());
    SoundCues::instance->play(SoundCue::Death);
    living = false;
    if (isPlayer) {
        if (EventHub* ev = EventHub::instance.get()) ev->playerDied.raise();
    } else {
        MatchController& gm = *MatchController::instance;
        Character* self = characterOf(object(), Side::Enemy);
        auto it = std::find_if(gm.enemies.begin(), gm.enemies.end(),
                               [self](const Ref<Character>& e) { return self && e.get() == self; });
        if (it != gm.enemies.end()) gm.enemies.erase(it);
        gm.object().require<KillCounter>("GuiManager").setRemainingKills(int(gm.enemies.size()));
        SoundCues::instance->play(SoundCue::Death);
        if (FeedbackCues* feel = FeedbackCues::instance.get()) feel->enemyKilled(transform().position());
        if (gm.enemies.empty())
            if (EventHub* ev = EventHub::instance.get()) ev->gameFinished.raise();
    }
    destroy(object());
}

namespace {
// Template fields are not references: the check of unset ones asks here.
std::string auditRagdoll(const Health& h) { return h.ragdoll ? "" : "unset, and the death has no ragdoll to leave"; }
}  // namespace

void Health::registerType(Registry& r) {
    TypeBuilder<Health>(r, "Health")
        // Every hit scales the bar; the death spawns the ragdoll.
        .needs({"ragdoll", "healthrenderer"})
        .audit("ragdoll", &auditRagdoll)
        .field("health", &Health::hitPoints)
        .field("ragdoll", &Health::ragdoll)
        .field("isalive", &Health::living)
        .field("healthrenderer", &Health::barFill)
        .field("isplayer", &Health::isPlayer)
        .refName("player", &Health::m_player);
}

}  // namespace rb
