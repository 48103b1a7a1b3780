#pragma once
// The level-finish panel's progress bar: how far the balance, with this
// level's reward, has come towards the cheapest look the player does not own
// yet. The bar grows from where the balance stood before the reward to where
// it stands now, and its label says which look it is and what is left
// ("NEXT LOOK: CAP  30 / 50"), that the look is ready in the shop, or that
// every look is the player's (the bar full).
#include <memory>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Text;
struct LookCatalogue;

class UnlockProgress : public Component {
public:
    std::shared_ptr<LookCatalogue> catalogue;
    Ref<Text> label;
    float delay = 1.f;  // after the win: the reward is paid, the panel not yet shown

    void start() override;
    // For tests: the bar's share once it has grown (0..1).
    float share() const { return m_share; }

    static void registerType(Registry& r);

private:
    void prepare();

    float m_fullScale = 1.f;
    float m_share = 0.f;
};

}  // namespace rb
