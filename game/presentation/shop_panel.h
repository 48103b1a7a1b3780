#pragma once
// The shop: one look at a time, browsed left and right, bought with diamonds
// and worn (game/flow/progress.h keeps what the player owns and wears). It
// opens over the pause panel or the level-finish panel, at the look the
// finish panel's bar points to; while it is open the player's own figure
// wears the look shown (the card sits in the half of the screen he is not
// in), and closing it dresses him in what he wears again.
#include <memory>
#include <vector>

#include "engine/runtime/behaviour.h"
#include "game/presentation/panel_cover.h"

namespace rb {

class Registry;
class Text;
class Image;
class Button;
class CanvasGroup;
class RectTransform;
class PlayerLook;
struct LookCatalogue;

class ShopPanel : public Component {
public:
    std::shared_ptr<LookCatalogue> catalogue;
    Ref<SceneObject> panel;
    Ref<CanvasGroup> group;
    Ref<RectTransform> card;  // placed at the bottom of the screen, or the top when the player stands low
    float cardOffset = 430.f;  // from that edge to the card's middle, in canvas units
    std::vector<Ref<CanvasGroup>> covers;  // hidden while the shop is open
    Ref<Text> balanceText;
    Ref<Text> nameText;
    Ref<Text> kindText;
    Ref<Text> pageText;
    Ref<Text> statusText;
    Ref<Image> picture;
    Ref<Button> actionButton;
    Ref<Text> actionLabel;
    Ref<Text> balanceHud;  // the in-game diamond counter, brought up to date after a purchase

    void open();
    void close();
    void next();
    void previous();
    // Buys the look shown (when the player can pay) or wears it (when he owns it).
    void buyOrWear();

    bool isOpen() const { return m_open; }
    int shown() const { return m_index; }

    static void registerType(Registry& r);

private:
    const LookCatalogue& looks() const;
    PlayerLook* playerLook() const;
    void show(int index);
    void placeCard();

    PanelCover m_cover;
    bool m_open = false;
    int m_index = 0;
    Color m_actionColour{1.f};  // the action control's own colour, for when it takes presses
    bool m_sawColour = false;
};

}  // namespace rb
