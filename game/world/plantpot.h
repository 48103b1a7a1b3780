#pragma once
// A plant pot: taken like a lamp; the pot and the plant in it are two
// renderers that hide and show together.
#include "engine/core/core.h"
#include "game/shared/Ipickup.h"

namespace rb {

class MeshRenderer;
class BoxCollider;
class SphereCollider;
class Rigidbody;
class Player;
class EnemyV2;

class plantpot : public Component, public Ipickup {
public:
    Ref<MeshRenderer> meshRenderer;
    Ref<BoxCollider> boxCollider;
    Ref<SphereCollider> sphereCollider;
    Ref<Rigidbody> rb;
    Ref<SceneObject> indicator;           // may be absent
    Ref<MeshRenderer> childMeshrenderer;  // the plant
    vec3 startposition{0.f};
    quat rotation{1, 0, 0, 0};

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void pickup(Collider& other) override;
    void enable();

private:
    void takeForPlayer(Player& p);
    void takeForEnemy(EnemyV2& e);
};

}  // namespace rb
