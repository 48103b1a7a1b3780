#pragma once
// The level-failed panel's tip, chosen from how the player died: with
// nothing in hand, with a gun run dry, to a bat, to bullets, to a smash.
#include <string>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Text;

class DeathTip : public Component {
public:
    Ref<Text> text;
    std::string unarmed = "Grab a weapon first!";
    std::string outOfBullets = "Out of bullets: grab another gun";
    std::string bat = "A bat hits hard: strike first";
    std::string shot = "Shot! Keep out of their rings";
    std::string smash = "Dodge the furniture: hit first";

    void start() override;

    // The tip for the player as he is at his death.
    const std::string& choose() const;

    static void registerType(Registry& r);
};

}  // namespace rb
