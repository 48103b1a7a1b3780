#pragma once
// Chairs, lamps and plant pots standing in the arena. An unarmed character who
// walks into a piece takes it: the piece vanishes from its place and a copy
// shows in the hands. Eight seconds after every take it stands again where the
// level began. What differs between the kinds is data: each kind's record
// (FurnitureKind, in furniture.cpp) says which hand model it shows, which parts
// a take hides and in what order, and what an enemy's take does besides.
#include "engine/runtime/behaviour.h"
#include "game/shared/kind_of.h"
#include "game/shared/pickup.h"

namespace rb {

class Registry;
class MeshRenderer;
class BoxCollider;
class SphereCollider;
class Rigidbody;
class Character;
struct FurnitureKind;
struct FurnitureHand;

class Furniture : public Component, public Pickup {
public:
    explicit Furniture(const FurnitureKind& kind) : m_kind(&kind) {}

    Ref<MeshRenderer> meshRenderer;
    Ref<BoxCollider> boxCollider;
    Ref<SphereCollider> sphereCollider;
    Ref<Rigidbody> rigidbody;
    Ref<SceneObject> indicator;       // the ring marker; may be absent
    Ref<MeshRenderer> plantRenderer;  // the plant in a plant pot; the other kinds have none
    vec3 startPosition{0.f};
    quat startRotation{1, 0, 0, 0};

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void pickUp(Collider& other) override;
    // Puts the piece back at its starting pose (called by name, "enable").
    void putBack();

    const FurnitureKind& kind() const { return *m_kind; }

    // The three stored types, one per kind.
    static void registerTypes(Registry& r);

private:
    void take(Character& who, const FurnitureHand& hand);

    const FurnitureKind* m_kind;
};

namespace furniture {
extern const FurnitureKind chair;
extern const FurnitureKind lamp;
extern const FurnitureKind plantPot;
}  // namespace furniture

using Chair = KindOf<Furniture, furniture::chair>;
using Lamp = KindOf<Furniture, furniture::lamp>;
using PlantPot = KindOf<Furniture, furniture::plantPot>;

}  // namespace rb
