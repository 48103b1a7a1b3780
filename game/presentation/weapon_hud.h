#pragma once
// The held-weapon corner of the HUD: the icon and name of what the player
// carries (a fist when nothing), and, while he holds the bat, a ring around
// the icon that empties over the bat's time and turns red, the icon
// pulsing, in its last seconds.
#include <string>
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Image;
class Text;

class WeaponHud : public Component {
public:
    Ref<Image> icon;
    Ref<Text> label;
    Ref<Image> timerRing;
    // By the player's weapon number (tools/level_ui.py writes them from the
    // weapon table); a number past their end shows the table's icon and label.
    std::vector<std::string> sprites;
    std::vector<std::string> names;
    float batSeconds = 5.f;    // the bat's life in the hand
    float warnSeconds = 1.5f;  // the last seconds, shown in red

    void update() override;

    // The ring's fill for the bat held `held` seconds.
    float batFill(float held) const;

    static void registerType(Registry& r);

private:
    int m_shown = -1;  // weapon number on show
    double m_batSince = 0;
};

}  // namespace rb
