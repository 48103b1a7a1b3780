#pragma once
// The level-finish panel's bar: how far through the campaign this level
// is ("LEVEL 3 OF 15", the bar filling to 3/15), written at level begin
// from the scene's place in the build list and the level count.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Text;

class LevelProgress : public Component {
public:
    Ref<Text> label;

    void start() override;

    static void registerType(Registry& r);
};

}  // namespace rb
