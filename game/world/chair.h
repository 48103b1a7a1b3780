#pragma once
// A chair standing in the arena. An unarmed character who walks into it
// takes it: the chair vanishes from its place and a copy shows in the hands.
// Eight seconds after every take it stands again where the level began.
#include "engine/runtime/behaviour.h"
#include "game/shared/pickup.h"

namespace rb {

class Registry;
class MeshRenderer;
class BoxCollider;
class SphereCollider;
class Rigidbody;
class PlayerController;
class EnemyBody;

class Chair : public Component, public Pickup {
public:
    Ref<MeshRenderer> meshRenderer;
    Ref<BoxCollider> boxCollider;
    Ref<SphereCollider> sphereCollider;
    Ref<Rigidbody> rigidbody;
    Ref<SceneObject> indicator;  // may be absent
    vec3 startPosition{0.f};
    quat startRotation{1, 0, 0, 0};

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void pickUp(Collider& other) override;
    // Puts the chair back at its starting pose (called by name, "enable").
    void putBack();

    static void registerType(Registry& r);

private:
    void takeForPlayer(PlayerController& p);
    void takeForEnemy(EnemyBody& e);
    void hide();
};

}  // namespace rb
