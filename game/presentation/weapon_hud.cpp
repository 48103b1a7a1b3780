#include "game/presentation/weapon_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/player_controller.h"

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
    const double now = engine().time().time;
    if (n != m_shown) {
        m_shown = n;
        m_batSince = now;
        if (size_t(n) < sprites.size()) require(icon.get(), "icon").sprite = sprites[size_t(n)];
        if (Text* t = label.get()) t->setText(size_t(n) < names.size() ? names[size_t(n)] : std::string());
        if (Image* ring = timerRing.get()) ring->object().setActive(held == Weapon::Bat);
    }
    Image* ring = timerRing.get();
    if (held != Weapon::Bat || !ring) {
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
