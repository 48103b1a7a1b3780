#include "game/presentation/weapon_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/player_controller.h"
#include "game/weapons/weapon_table.h"

namespace rb {

float WeaponHud::batFill(float held) const {
    return batSeconds > 0.f ? std::clamp(1.f - held / batSeconds, 0.f, 1.f) : 0.f;
}

void WeaponHud::update() {
    PlayerController* player = PlayerController::instance.get();
    if (!player) return;  // after his death the corner keeps what it showed
    using Weapon = PlayerController::Weapon;
    const Weapon held = player->hasWeapon ? player->heldWeapon : Weapon::None;
    const int n = int(held);
    const weapons::WeaponRecord& kind = weapons::record(weapons::fromPlayerNumber(n));
    // A kind that lasts a while in the hand (the bat) shows its time running out.
    const bool timed = kind.handLife > 0.f;
    const double now = engine().time().time;
    if (n != m_shown) {
        m_shown = n;
        m_batSince = now;
        // The level's lists win; a number they do not reach shows the weapon table's own.
        require(icon.get(), "icon").sprite = size_t(n) < sprites.size() ? sprites[size_t(n)] : kind.icon;
        if (Text* t = label.get()) t->setText(size_t(n) < names.size() ? names[size_t(n)] : kind.label);
        if (Image* ring = timerRing.get()) ring->object().setActive(timed);
    }
    Image* ring = timerRing.get();
    if (!timed || !ring) {
        if (icon) icon->transform().setLocalScale(vec3(1.f));
        return;
    }
    // Taken again in the frame it ran out (he stands on its spot): the time starts over.
    const float heldFor = float(now - std::max(m_batSince, player->batTakenAt()));
    ring->fillAmount = batFill(heldFor);
    const bool hurry = batSeconds - heldFor <= warnSeconds;
    ring->color = hurry ? Color(1.f, 0.25f, 0.2f, 1.f) : Color(1.f, 0.85f, 0.3f, 1.f);
    // Four beats a second in the last seconds: the bat is about to go.
    const float pulse = hurry ? 1.f + 0.12f * std::fabs(std::sin(float(now) * 12.566f)) : 1.f;
    icon->transform().setLocalScale(vec3(pulse, pulse, 1.f));
}

void WeaponHud::registerType(Registry& r) {
    TypeBuilder<WeaponHud>(r, "WeaponHud")
        .field("icon", &WeaponHud::icon)
        .field("label", &WeaponHud::label)
        .field("timerRing", &WeaponHud::timerRing)
        .field("sprites", &WeaponHud::sprites)
        .field("names", &WeaponHud::names)
        .field("batSeconds", &WeaponHud::batSeconds)
        .field("warnSeconds", &WeaponHud::warnSeconds);
}

}  // namespace rb
