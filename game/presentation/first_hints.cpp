/*
 * Turns game events and per-frame checks into one-line hints shown in turn. Each source calls
 * arrive, which queues the row's index unless its preference is already 1; showNext takes the
 * front row, stores its preference and starts the countdown that update runs down. The row index
 * ties the key, line and moment lists together, so all three must keep the same order.
 */
#include "game/presentation/first_hints.h"

#include <algorithm>

#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/event_hub.h"
#include "game/player/player_controller.h"
#include "game/weapons/weapon_table.h"
#include "game/world/level_key.h"
#include "game/world/television.h"

namespace rb {

void FirstHints::start() {
    require(text.get(), "text").object().setActive(false);
    // Looked up once and captured by value, so a television gone by the first push still counts.
    const bool television = !object().scene().findObjectsOfType<Television>().empty();
    EventHub::instance->gameStarted.subscribe(this, [this, television] {
        arrive("start");
        if (television) arrive("television");
    });
}

bool FirstHints::shown(const std::string& moment) const {
    for (size_t i = 0; i < moments.size() && i < keys.size(); ++i)
        if (moments[i] == moment) return engine().prefs().getInt(keys[i], 0) == 1;
    return true;  // no hint for it
}

void FirstHints::arrive(const std::string& moment) {
    for (size_t i = 0; i < moments.size() && i < keys.size() && i < lines.size(); ++i) {
        if (moments[i] != moment || engine().prefs().getInt(keys[i], 0) == 1) continue;
        // update can call arrive every frame while a hint waits behind another, so a row already
        // queued must not be added again.
        if (std::find(m_waiting.begin(), m_waiting.end(), i) == m_waiting.end()) m_waiting.push_back(i);
    }
    if (!m_up) showNext();
}

void FirstHints::showNext() {
    if (m_waiting.empty()) return;
    const size_t i = m_waiting.front();
    m_waiting.erase(m_waiting.begin());
    Text& t = *text;
    t.setText(lines[i]);
    t.object().setActive(true);
    // Stored as the line goes up, not when it ends, so leaving midway does not bring it back.
    engine().prefs().setInt(keys[i], 1);
    m_up = true;
    m_left = showFor;
}

void FirstHints::update() {
    if (m_up && (m_left -= engine().time().deltaTime) <= 0.f) {
        m_up = false;
        text->object().setActive(false);
        showNext();
    }
    // What the player holds: checked every frame, it costs two reads.
    if (PlayerController* p = PlayerController::instance.get(); p && p->hasWeapon) {
        const weapons::WeaponRecord& held = weapons::record(p->held());
        if (held.fire.fires && !shown("gun")) arrive("gun");
        if (held.handLife > 0.f && !shown("bat")) arrive("bat");
    }
    // The countdown starts at 0, so the first look comes at once; a key hint already shown skips
    // both countdown and search.
    if (!shown("key") && (m_untilLook -= engine().time().deltaTime) <= 0.f) {
        m_untilLook = 0.5f;
        for (LevelKey* k : object().scene().findObjectsOfType<LevelKey>())
            if (k->isActiveAndEnabled()) {
                arrive("key");
                break;
            }
    }
}

void FirstHints::registerType(Registry& r) {
    TypeBuilder<FirstHints>(r, "FirstHints")
        .field("text", &FirstHints::text)
        .field("keys", &FirstHints::keys)
        .field("lines", &FirstHints::lines)
        .field("moments", &FirstHints::moments)
        .field("showFor", &FirstHints::showFor);
}

}  // namespace rb
