#include "game/world/furniture.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/shared/character.h"
#include "game/shared/sound_cues.h"
#include "game/shared/tags.h"
#include "game/weapons/weapon_table.h"

namespace rb {

// What a take hides and a put-back shows again. The body is kinematic while
// the piece is hidden. Each kind keeps its own order: collider changes reach
// the physics world in the order they are made.
enum class FurniturePart { Renderer, Plant, Box, Sphere, Body };
using FurnitureParts = std::vector<FurniturePart>;

// A take by one side (the player or the enemies).
struct FurnitureHand {
    FurnitureParts hides;
    // The parts go before the range image shows, instead of after the hand model.
    bool hidesFirst = false;
};

struct FurnitureKind {
    const char* storedName;
    const char* weapon;  // the weapon table's kind the taker holds afterwards, shown by its hand model
    const char* indicatorField;
    const char* plantField;  // the second renderer's stored name; null: the kind has none
    FurnitureHand player;
    FurnitureHand enemy;
    // Logs "enemy called" for every enemy touch, armed or not.
    bool logsEnemyTouch = false;
    // An enemy's take also plays the weapon-taken sound and asks the match
    // controller for another gun.
    bool enemyTakeCallsForGun = false;
    FurnitureParts putBack;
};

namespace furniture {

using P = FurniturePart;

const FurnitureKind chair{
    .storedName = "Chair",
    .weapon = "chair",
    .indicatorField = "Indicator",
    .plantField = nullptr,
    .player = {.hides = {P::Renderer, P::Body, P::Box, P::Sphere}},
    .enemy = {.hides = {P::Renderer, P::Body, P::Box, P::Sphere},
              .hidesFirst = true},
    .logsEnemyTouch = true,
    .enemyTakeCallsForGun = false,
    .putBack = {P::Box, P::Renderer, P::Body, P::Sphere},
};

// An enemy's take leaves the sphere collider on, so the lamp can be taken
// again before it is back; every take schedules its own put-back.
const FurnitureKind lamp{
    .storedName = "lamp",
    .weapon = "lamp",
    .indicatorField = "indicator",
    .plantField = nullptr,
    .player = {.hides = {P::Renderer, P::Body, P::Box, P::Sphere}},
    .enemy = {.hides = {P::Renderer, P::Body, P::Box}},
    .logsEnemyTouch = false,
    .enemyTakeCallsForGun = true,
    .putBack = {P::Box, P::Renderer, P::Sphere, P::Body},
};

// The pot and the plant in it are two renderers that hide and show together;
// as with the lamp, an enemy's take leaves the sphere collider on.
const FurnitureKind plantPot{
    .storedName = "plantpot",
    .weapon = "plantpot",
    .indicatorField = "indicator",
    .plantField = "childMeshrenderer",
    .player = {.hides = {P::Renderer, P::Box, P::Plant, P::Sphere, P::Body}},
    .enemy = {.hides = {P::Renderer, P::Box, P::Plant, P::Body}},
    .logsEnemyTouch = false,
    .enemyTakeCallsForGun = true,
    .putBack = {P::Box, P::Renderer, P::Plant, P::Sphere, P::Body},
};

}  // namespace furniture

namespace {

// Seconds from a take until the piece stands at its place again.
constexpr float kPutBackDelay = 8.f;

void setShown(Furniture& f, const FurnitureParts& parts, bool shown) {
    for (FurniturePart part : parts) {
        switch (part) {
            case FurniturePart::Renderer: f.meshRenderer->setEnabled(shown); break;
            case FurniturePart::Plant: f.plantRenderer->setEnabled(shown); break;
            case FurniturePart::Box: f.boxCollider->setEnabled(shown); break;
            case FurniturePart::Sphere: f.sphereCollider->setEnabled(shown); break;
            case FurniturePart::Body: f.rigidbody->setKinematic(!shown); break;
        }
    }
}

}  // namespace

void Furniture::start() {
    startPosition = transform().position();
    startRotation = transform().rotation();
}

// A character's collider entering the piece hands it to the object's pickup.
void Furniture::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player) && !other.object().compareTag(tags::enemy)) return;
    require<Pickup>("Ipickup").pickUp(other);
}

void Furniture::pickUp(Collider& other) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) {
        Character& p = requireCharacter(who, Side::Player);
        if (p.armed()) return;
        take(p, m_kind->player);
    } else if (who.compareTag(tags::enemy)) {
        if (m_kind->logsEnemyTouch) debug("enemy called");
        Character& e = requireCharacter(who, Side::Enemy);
        if (e.armed() || !e.canHold(weapons::named(m_kind->weapon))) return;
        if (m_kind->enemyTakeCallsForGun) {
            SoundCues::instance->play(SoundCue::Recoil);
            MatchController::instance->spawnGun();
        }
        take(e, m_kind->enemy);
    }
}

void Furniture::take(Character& who, const FurnitureHand& hand) {
    const WeaponKind kind = weapons::named(m_kind->weapon);
    if (SceneObject* marker = indicator.get()) marker->setActive(false);
    if (hand.hidesFirst) setShown(*this, hand.hides, false);
    // The character's melee range image, with a swell that springs back.
    SceneObject& image = who.meleeRangeImage();
    image.setActive(true);
    engine().tweens().scale(image, image.transform().localScale() * 2.f, 0.5f).setEase(Ease::Punch);
    who.setArmed(true);
    who.setHeld(kind);
    // The copy in the hand, with a short pulse.
    SceneObject& inHand = *who.handModel(kind);
    inHand.setActive(true);
    engine().tweens().scale(inHand, inHand.transform().localScale() * 1.5f, 0.2f).setEase(Ease::Punch);
    if (!hand.hidesFirst) setShown(*this, hand.hides, false);
    // Tells the enemies a weapon is gone.
    if (EventHub* ev = EventHub::instance.get()) ev->weaponPicked.raise();
    invoke("enable", kPutBackDelay);
}

void Furniture::putBack() {
    if (SceneObject* marker = indicator.get()) marker->setActive(true);
    transform().setPosition(startPosition);
    transform().setRotation(startRotation);
    setShown(*this, m_kind->putBack, true);
}

namespace {

template <const FurnitureKind& K>
void registerKind(Registry& r) {
    using T = KindOf<Furniture, K>;
    TypeBuilder<T> type(r, K.storedName);
    type.field("meshRenderer", memberOf<T>(&Furniture::meshRenderer))
        .field("boxCollider", memberOf<T>(&Furniture::boxCollider))
        .field("sphereCollider", memberOf<T>(&Furniture::sphereCollider))
        .field("rb", memberOf<T>(&Furniture::rigidbody))
        .field(K.indicatorField, memberOf<T>(&Furniture::indicator));
    if (K.plantField) type.field(K.plantField, memberOf<T>(&Furniture::plantRenderer));
    type.op("enable", &Furniture::putBack);
}

}  // namespace

void Furniture::registerTypes(Registry& r) {
    registerKind<furniture::chair>(r);
    registerKind<furniture::lamp>(r);
    registerKind<furniture::plantPot>(r);
}

}  // namespace rb
