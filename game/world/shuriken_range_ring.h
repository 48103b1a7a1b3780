#pragma once
// The ring trigger for shurikens: like the gun ring, with less to tell the owner.
#include <cstdint>
#include <string>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class SpriteRenderer;

class ShurikenRangeRing : public Component {
public:
    enum class Opponent : int32_t { Player = 0, Cpu = 1 };

    Opponent opponent = Opponent::Player;
    std::string opponentTag;
    Ref<SceneObject> ownerObject;
    Ref<SpriteRenderer> ringSprite;
    Color greenColor{0.f};
    Color redColor{0.f};

    void turnGreen();
    void turnRed();

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

    static void registerType(Registry& r);
};

}  // namespace rb
