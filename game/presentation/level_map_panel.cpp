/*
 * Drives a paged level picker. open covers what lies behind, shows the panel and starts on the
 * page of the furthest level within reach; showPage refills the same tiles for whichever page is
 * asked for. play turns a slot and the current page back into a level number, stores it and fades
 * in the overlay before loading. Nothing pages or plays while the map is closed, and once a level
 * is picked neither close nor a second pick gets through.
 */
#include "game/presentation/level_map_panel.h"

#include <algorithm>

#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/flow/level_manager.h"
#include "game/flow/progress.h"
#include "game/presentation/level_ui.h"

namespace rb {

namespace {
constexpr float kFade = 0.15f;
constexpr float kLeaveFade = 0.3f;  // the overlay, as a retry fades it
}  // namespace

// Asks the level settings when a LevelManager has them, and otherwise takes every built scene but
// one; the result is never below 0.
int LevelMapPanel::levelCount() const {
    const int scenes = engine().scenes().sceneCountInBuild();
    const LevelManager* levels = LevelManager::instance.get();
    const int count = levels && levels->levelSettings ? levels->levelSettings->count(scenes) : scenes - 1;
    return std::max(count, 0);
}

int LevelMapPanel::pageCount() const {
    const int perPage = std::max(int(tiles.size()), 1);
    // Rounds up: 25 levels on 12 tiles give (25 + 11) / 12 = 3 pages. There is at least one page
    // even without levels.
    return std::max(1, (levelCount() + perPage - 1) / perPage);
}

void LevelMapPanel::open() {
    if (m_open) return;
    m_open = true;
    m_cover.cover(covers);
    panel->setActive(true);
    Ref<CanvasGroup> g = group;
    // Runs on real time, so the panel still fades in while the time scale is 0.
    engine().tweens().value(&object(), 0.f, 1.f, kFade, [g](float a) { g->alpha = a; }).setRealTime();
    const int perPage = std::max(int(tiles.size()), 1);
    // The cap keeps the page in range should reach pass the last level. With 12 tiles and a reach
    // of 13, (13 - 1) / 12 opens page 1, counted from 0.
    const int next = std::min(progress::reach(engine().prefs()), std::max(levelCount(), 1));
    showPage((next - 1) / perPage);
}

void LevelMapPanel::close() {
    if (!m_open || m_leaving) return;
    m_open = false;
    m_cover.uncover();
    group->alpha = 0.f;
    panel->setActive(false);
}

void LevelMapPanel::nextPage() {
    if (m_open && m_page + 1 < pageCount()) showPage(m_page + 1);
}

void LevelMapPanel::previousPage() {
    if (m_open && m_page > 0) showPage(m_page - 1);
}

void LevelMapPanel::showPage(int page) {
    m_page = page;
    const Preferences& prefs = engine().prefs();
    const int count = levelCount(), reach = progress::reach(prefs);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const LevelTile& t = tiles[i];
        // Levels count from 1, pages and slots from 0: slot 2 of page 1 with 12 tiles is 12 + 2 +
        // 1 = 15. play must use the same sum.
        const int level = page * int(tiles.size()) + int(i) + 1;
        SceneObject& tile = t.button->object();
        tile.setActive(level <= count);
        if (level > count) continue;
        const int stars = progress::stars(prefs, level);
        const bool open = level <= reach;
        t.number->setText(std::to_string(level));
        t.number->color.a = open ? 1.f : 0.35f;  // a locked level's number is greyed out under its lock
        for (size_t s = 0; s < t.stars.size(); ++s) t.stars[s]->setActive(int(s) < stars);
        t.lock->setActive(!open);
        // Marks the furthest open level, and only until it has earned a star.
        t.nextMark->setActive(level == reach && stars == 0);
        t.button->interactable = open;
    }
    const int pages = pageCount();
    pageText->setText(pages > 1 ? std::to_string(page + 1) + " / " + std::to_string(pages) : "");
    previousButton->object().setActive(page > 0);
    nextButton->object().setActive(page + 1 < pages);
}

void LevelMapPanel::play(int slot) {
    if (!m_open || m_leaving || slot < 0 || slot >= int(tiles.size())) return;
    const int level = m_page * int(tiles.size()) + slot + 1;
    Preferences& prefs = engine().prefs();
    const int reach = progress::reach(prefs);
    // Tested here as well as on the button, since the operation passes only a slot, which may be
    // unused or locked on this page.
    if (level < 1 || level > levelCount() || level > reach) return;
    // The furthest level stays open however far back the player goes.
    if (reach > prefs.getInt(progress::kReach, 1)) prefs.setInt(progress::kReach, reach);
    prefs.setInt("lvl", level);
    m_leaving = true;
    engine().setTimeScale(1.f);
    CanvasGroup& overlay = *LevelUi::instance->items.images.transition;
    overlay.object().setActive(true);
    Ref<CanvasGroup> fade = &overlay;
    engine()
        .tweens()
        .value(&object(), 0.f, 1.f, kLeaveFade, [fade](float a) { fade->alpha = a; })
        .setRealTime()
        .onComplete([] { LevelManager::instance->loadStoredLevel(); });
}

void LevelTile::describe(RecordBuilder<LevelTile>& b) {
    b.field("button", &LevelTile::button)
        .field("number", &LevelTile::number)
        .field("stars", &LevelTile::stars)
        .field("lock", &LevelTile::lock)
        .field("next", &LevelTile::nextMark);
}

namespace {
// Describes the first mismatch found. Tile i must call playslot i because play works from the slot
// number, so swapped controls would start the wrong level. A tile without a button is passed over.
std::string checkTiles(const LevelMapPanel& m) {
    if (int(m.tiles.size()) > LevelMapPanel::kMaxTiles)
        return std::to_string(m.tiles.size()) + " tiles, at most " + std::to_string(LevelMapPanel::kMaxTiles) +
               " have a control";
    for (size_t i = 0; i < m.tiles.size(); ++i)
        if (const Button* b = m.tiles[i].button.get(); b && b->operation != "playslot" + std::to_string(i))
            return "tile " + std::to_string(i) + "'s control calls '" + b->operation + "', not 'playslot" +
                   std::to_string(i) + "'";
    return "";
}
}  // namespace

void LevelMapPanel::registerType(Registry& r) {
    TypeBuilder<LevelMapPanel> b(r, "LevelMap");
    b.needs({"panel", "group", "tiles", "pageText", "previousButton", "nextButton"})
        .field("panel", &LevelMapPanel::panel)
        .field("group", &LevelMapPanel::group)
        .field("covers", &LevelMapPanel::covers)
        .field("pageText", &LevelMapPanel::pageText)
        .field("previousButton", &LevelMapPanel::previousButton)
        .field("nextButton", &LevelMapPanel::nextButton)
        .check("tiles", &checkTiles)
        .op("openmap", &LevelMapPanel::open)
        .op("closemap", &LevelMapPanel::close)
        .op("mapnext", &LevelMapPanel::nextPage)
        .op("mapprev", &LevelMapPanel::previousPage);
    b.records("tiles", &LevelMapPanel::tiles, &LevelTile::describe);
    // Registers a control for every possible slot, however many tiles the panel has; play turns
    // away slots past the last tile. Capturing i by value keeps each control on its own slot.
    for (int i = 0; i < kMaxTiles; ++i)
        b.op(("playslot" + std::to_string(i)).c_str(), [i](LevelMapPanel& m) { m.play(i); });
}

}  // namespace rb
