#pragma once
// One-line hints for the rules a player cannot guess, each the first time
// its moment comes and never again: the moment's preference key is stored
// once the line has shown. A hint is a row of three lists (key, line,
// moment); the moments are
//   start       the first push (attacks are automatic)
//   gun         a gun in the player's hand (what the ring's colours mean)
//   bat         a bat in his hand (it breaks after its time)
//   television  the first push in a level with a television (what it and the key do)
//   key         a key lying in the level
// One line shows at a time, for `showFor` seconds; a moment that comes
// meanwhile waits its turn.
#include <string>
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Text;

class FirstHints : public Component {
public:
    Ref<Text> text;  // its object is shown while a line is up
    std::vector<std::string> keys;
    std::vector<std::string> lines;
    std::vector<std::string> moments;
    float showFor = 3.5f;  // seconds of game time

    void start() override;
    void update() override;

    // Whether the hint of `moment` has shown (in this run or an earlier one).
    bool shown(const std::string& moment) const;

    static void registerType(Registry& r);

private:
    void arrive(const std::string& moment);
    void showNext();

    std::vector<size_t> m_waiting;  // rows due, in order
    float m_left = 0.f;             // time the line on screen has left
    bool m_up = false;
    float m_untilLook = 0.f;        // the key is looked for twice a second, not every frame
};

}  // namespace rb
