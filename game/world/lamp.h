#pragma once
// A standing lamp: taken like a chair. An enemy's take also plays the
// weapon-taken sound and asks the match controller for another gun.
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

class Lamp : public Component, public Pickup {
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
    void putBack();

    static void registerType(Registry& r);

private:
    void takeForPlayer(PlayerController& p);
    void takeForEnemy(EnemyBody& e);
};

}  // namespace rb
