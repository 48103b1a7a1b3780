#pragma once
// Where an enemy goes and when: the movement policy of an enemy kind. The
// body (game/enemies/enemy_body.h) does what every enemy does (arming,
// hits, animation, facing its way); once a frame, after all updates, it asks
// its policy to decide. A policy may schedule its own named operations on the
// body (they are registered with the kind's stored type, enemy_kind.h).
namespace rb {

class EnemyBody;

class EnemyPolicy {
public:
    virtual ~EnemyPolicy() = default;
    // Once, before the body's first frame: subscriptions and repeating calls.
    virtual void start(EnemyBody& body) = 0;
    // Every frame, after the body has chosen its animation and facing.
    virtual void think(EnemyBody& body) = 0;
};

}  // namespace rb
