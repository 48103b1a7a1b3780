#include "game/world/furniture_take.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/EnemyV2.h"
#include "game/enemies/enemygizmoz.h"
#include "game/flow/Eventmanager.h"
#include "game/player/Player.h"
#include "game/player/playergizmos.h"
#include "game/shared/Ipickup.h"
#include "game/shared/need.h"
#include "game/shared/tags.h"

namespace rb::furniture {

void touch(Component& piece, Collider& other) {
    if (!other.object().compareTag(tags::player) && !other.object().compareTag(tags::enemy)) return;
    need(piece.getComponent<Ipickup>(), "Ipickup").pickup(other);
}

void showRangeImage(Component& piece, SceneObject& image) {
    image.setActive(true);
    piece.engine().tweens().scale(image, image.transform().localScale() * 2.f, 0.5f).setEase(Ease::Punch);
}

SceneObject& rangeImageOf(Player& p) { return need(p.getComponent<playergizmos>(), "playergizmos").radarimg->object(); }

SceneObject& rangeImageOf(EnemyV2& e) { return need(e.getComponent<enemygizmoz>(), "enemygizmoz").radarimg->object(); }

void showInHand(Component& piece, SceneObject& inHand) {
    inHand.setActive(true);
    piece.engine().tweens().scale(inHand, inHand.transform().localScale() * 1.5f, 0.2f).setEase(Ease::Punch);
}

void raiseWeaponPicked() {
    if (Eventmanager* ev = Eventmanager::_instance.get()) ev->weoponpicked.raise();
}

}  // namespace rb::furniture
