#pragma once
// The in-game panel's count of enemies left, which a death updates. The UI
// manager (presentation) shows it; it sits on the match controller's object.
#include "engine/core/component.h"

namespace rb {

class KillCounter : public Component {
public:
    virtual void setRemainingKills(int number) = 0;
};

}  // namespace rb
