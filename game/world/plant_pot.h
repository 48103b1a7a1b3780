#pragma once
// A plant pot: taken like a lamp; the pot and the plant in it are two
// renderers that hide and show together.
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

class PlantPot : public Component, public Pickup {
public:
    Ref<MeshRenderer> meshRenderer;
    Ref<BoxCollider> boxCollider;
    Ref<SphereCollider> sphereCollider;
    Ref<Rigidbody> rigidbody;
    Ref<SceneObject> indicator;       // may be absent
    Ref<MeshRenderer> plantRenderer;  // the plant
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
