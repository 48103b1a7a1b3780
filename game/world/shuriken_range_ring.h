#pragma once
// The ring trigger for shurikens: like the gun ring, with less to tell the owner.
#include <cstdint>
#include <string>

#include "engine/runtime/behaviour.h"

namespace rb {

class SpriteRenderer;

class ShurikenRangeRing : public Component {
public:
    enum class enemy : int32_t { player = 0, cpu = 1 };

    enemy Enemy = enemy::player;
    std::string tag;
    Ref<SceneObject> thisobj;
    Ref<SpriteRenderer> radarimg;
    Color greencol{0.f};
    Color redcol{0.f};

    void green();
    void red();

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;
};

}  // namespace rb
