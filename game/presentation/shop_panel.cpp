/*
 * Lets the player browse the look catalogue, try each look on his figure, and buy or wear it.
 * Opening covers the panels below, places the card and fades it in; from then on show() redraws
 * everything from the preferences, and browsing and buying both end in it. m_open gates the
 * operations and m_index is the look on display. Closing undoes the try-on and gives the covered
 * panels back.
 */
#include "game/presentation/shop_panel.h"

#include "engine/camera/camera.h"
#include "engine/platform/preferences.h"
#include "engine/render/character_model.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/match_controller.h"
#include "game/flow/progress.h"
#include "game/player/player_look.h"
#include "game/presentation/sound_manager.h"

namespace rb {

namespace {
constexpr float kFade = 0.15f;  // real time: the pause panel has stopped the game
constexpr Color kDisabled{0.35f, 0.37f, 0.42f, 1.f};
constexpr float kPortrait = 1080.f / 1920.f;  // the canvas's reference shape
const std::string kDiamonds = " DIAMONDS";

// The hat's number indexes hatNames(), so the order of that list has to match the Hat enumeration.
std::string pictureOf(const Look& look) {
    if (look.slot == Look::Slot::Body) return "images/shirt.png";
    if (look.hat == Hat::None) return "images/head.png";
    return "images/hat_" + CharacterModel::hatNames()[size_t(look.hat)] + ".png";
}
}  // namespace

// Throws on an empty catalogue as well as a null one, so next() and previous() never take a
// remainder by zero.
const LookCatalogue& ShopPanel::looks() const {
    if (!catalogue || catalogue->looks.empty()) throwMissing("LookCatalogue", "catalogue");
    return *catalogue;
}

// Null when there is no match, no player or no PlayerLook on him; callers then leave the figure
// alone and the shop still works.
PlayerLook* ShopPanel::playerLook() const {
    MatchController* gm = MatchController::instance.get();
    return gm && gm->player ? gm->player->getComponent<PlayerLook>() : nullptr;
}

void ShopPanel::open() {
    if (m_open) return;
    const LookCatalogue& all = looks();
    m_open = true;
    // Taken once, before the first show() can paint the control grey. Without m_sawColour a later
    // opening could pick up kDisabled as the control's own colour.
    if (const Image* face = actionButton->getComponent<Image>(); face && !m_sawColour) {
        m_actionColour = face->color;
        m_sawColour = true;
    }
    m_cover.cover(covers);
    placeCard();
    SceneObject& root = *panel;
    root.setActive(true);
    Ref<CanvasGroup> g = group;
    engine().tweens().value(&object(), 0.f, 1.f, kFade, [g](float a) { g->alpha = a; }).setRealTime();
    // It opens where the finish panel's bar points: the cheapest look not yet owned.
    const Preferences& prefs = engine().prefs();
    // nextUnlock() gives a negative index when nothing is left to unlock; the shop then opens at
    // the body look being worn.
    const int next = progress::nextUnlock(prefs, all);
    show(next >= 0 ? next : progress::worn(prefs, all, Look::Slot::Body));
}

void ShopPanel::placeCard() {
    RectTransform* r = card.get();
    MatchController* gm = MatchController::instance.get();
    Camera* cam = Camera::main();
    // Without a card, player or main camera the card stays where it was.
    if (!r || !gm || !gm->player || !cam) return;
    // Where the player's middle shows on an upright phone's screen (0 bottom, 1 top).
    const vec4 clip = cam->projection(kPortrait) * cam->view() * vec4(gm->player->transform().position() + vec3(0, 1, 0), 1);
    // clip.y / clip.w runs from -1 to 1, so the limit of 0.1 lies 55% of the way up: (0.1 + 1) /
    // 2. A point behind the camera has no positive w and counts as not low.
    const bool low = clip.w > 0.f && clip.y / clip.w < 0.1f;
    const float edge = low ? 1.f : 0.f;
    // Both anchors go to the same edge, so the card is not stretched, and the offset points inward
    // from it: with 430, -430 from the top or +430 from the bottom.
    r->anchorMin.y = r->anchorMax.y = edge;
    r->anchoredPosition.y = low ? -cardOffset : cardOffset;
}

void ShopPanel::close() {
    if (!m_open) return;
    m_open = false;
    // The figure may be wearing a look that was only tried on, so it is dressed from the saved
    // choice again.
    if (PlayerLook* look = playerLook()) look->showWorn();
    m_cover.uncover();
    group->alpha = 0.f;
    panel->setActive(false);
}

void ShopPanel::next() {
    if (m_open) show((m_index + 1) % int(looks().looks.size()));
}

void ShopPanel::previous() {
    // The size is added before the 1 is taken off to keep the remainder from going negative: with
    // 5 looks, index 0 gives (0 + 5 - 1) % 5 = 4.
    if (m_open) show((m_index + int(looks().looks.size()) - 1) % int(looks().looks.size()));
}

void ShopPanel::buyOrWear() {
    if (!m_open) return;
    const LookCatalogue& all = looks();
    Preferences& prefs = engine().prefs();
    if (!progress::owns(prefs, all, m_index)) {
        // A refused purchase leaves the display as it is. One that succeeds goes on to wear(), so
        // a bought look is put on at once.
        if (!progress::buy(prefs, all, m_index)) return;
        if (balanceHud) balanceHud->setText(std::to_string(prefs.getInt("diamond", 0)));
        if (SoundManager* sound = SoundManager::instance.get()) sound->play(SoundCue::Unlocked);
    }
    progress::wear(prefs, all, m_index);
    show(m_index);
}

// The index must lie within the catalogue; it is not checked here. Changes no preference, so it
// can be called again at will to refresh the card.
void ShopPanel::show(int index) {
    const LookCatalogue& all = looks();
    m_index = index;
    const Look& look = all.looks[size_t(index)];
    const Preferences& prefs = engine().prefs();
    const int balance = prefs.getInt("diamond", 0);
    const bool owned = progress::owns(prefs, all, index);
    const bool worn = progress::worn(prefs, all, look.slot) == index;
    nameText->setText(look.name);
    kindText->setText(look.slot == Look::Slot::Body ? "COLOUR" : "HAT");
    pageText->setText(std::to_string(index + 1) + " / " + std::to_string(all.looks.size()));
    balanceText->setText(std::to_string(balance));
    picture->sprite = pictureOf(look);
    // White leaves the bare head's picture in its own colours; the shirt and the hats are tinted.
    picture->color = look.slot == Look::Slot::Body ? look.body : look.hat == Hat::None ? Color(1.f) : look.hatColor;
    std::string status, action;
    bool usable = true;
    // Worn is tested before owned, and owned before the price, so a look already bought never asks
    // for diamonds. At price 50 and balance 30 the last case reads "50 DIAMONDS, 20 MORE NEEDED".
    if (worn) {
        status = "WEARING", action = "WORN", usable = false;
    } else if (owned) {
        status = "OWNED", action = "WEAR";
    } else if (balance >= look.price) {
        status = std::to_string(look.price) + kDiamonds, action = "BUY";
    } else {
        status = std::to_string(look.price) + kDiamonds + ", " + std::to_string(look.price - balance) + " MORE NEEDED";
        action = "BUY", usable = false;
    }
    statusText->setText(status);
    actionLabel->setText(action);
    actionButton->interactable = usable;
    // A control that takes no press looks it.
    if (Image* face = actionButton->getComponent<Image>()) face->color = usable ? m_actionColour : kDisabled;
    // Tried on: the player's figure shows the look with what he wears in the other slot.
    if (PlayerLook* figure = playerLook()) {
        const bool body = look.slot == Look::Slot::Body;
        // Arguments are the body index, then the hat index; the slot not being browsed keeps its
        // worn look.
        figure->show(body ? index : progress::worn(prefs, all, Look::Slot::Body),
                     body ? progress::worn(prefs, all, Look::Slot::Hat) : index);
    }
}

void ShopPanel::registerType(Registry& r) {
    // card, covers and balanceHud are not listed as needed: the code above copes with each being
    // absent.
    TypeBuilder<ShopPanel>(r, "Shop")
        .needs({"catalogue", "panel", "group", "balanceText", "nameText", "kindText", "pageText", "statusText", "picture",
                "actionButton", "actionLabel"})
        .field("catalogue", &ShopPanel::catalogue)
        .field("panel", &ShopPanel::panel)
        .field("group", &ShopPanel::group)
        .field("card", &ShopPanel::card)
        .field("cardOffset", &ShopPanel::cardOffset)
        .field("covers", &ShopPanel::covers)
        .field("balanceText", &ShopPanel::balanceText)
        .field("nameText", &ShopPanel::nameText)
        .field("kindText", &ShopPanel::kindText)
        .field("pageText", &ShopPanel::pageText)
        .field("statusText", &ShopPanel::statusText)
        .field("picture", &ShopPanel::picture)
        .field("actionButton", &ShopPanel::actionButton)
        .field("actionLabel", &ShopPanel::actionLabel)
        .field("balanceHud", &ShopPanel::balanceHud)
        .op("openshop", &ShopPanel::open)
        .op("closeshop", &ShopPanel::close)
        .op("shopnext", &ShopPanel::next)
        .op("shopprev", &ShopPanel::previous)
        .op("shopbuy", &ShopPanel::buyOrWear);
}

}  // namespace rb
