#pragma once
// The level map: a page of level tiles, each with the stars it was won with,
// a lock on the levels not yet reached and a mark on the next one. A tile of
// a level the player may play starts it (the stored level becomes that one,
// so the levels after it follow as before; the furthest reached stays open).
// It opens over the pause panel or the level-finish panel, at the page of
// the next level.
#include <string>
#include <vector>

#include "engine/runtime/behaviour.h"
#include "game/presentation/panel_cover.h"

namespace rb {

class Registry;
class Text;
class Button;
class CanvasGroup;
template <class R>
class RecordBuilder;

struct LevelTile {
    Ref<Button> button;
    Ref<Text> number;
    std::vector<Ref<SceneObject>> stars;  // the lit stars, first to third
    Ref<SceneObject> lock;
    Ref<SceneObject> nextMark;

    static void describe(RecordBuilder<LevelTile>& b);
};

class LevelMapPanel : public Component {
public:
    // A page holds this many tiles at most; each tile's control calls "playslot<i>".
    static constexpr int kMaxTiles = 15;

    Ref<SceneObject> panel;
    Ref<CanvasGroup> group;
    std::vector<Ref<CanvasGroup>> covers;  // hidden while the map is open
    std::vector<LevelTile> tiles;
    Ref<Text> pageText;
    Ref<Button> previousButton;
    Ref<Button> nextButton;

    void open();
    void close();
    void nextPage();
    void previousPage();
    // Starts the level of tile `slot` of the page shown, if the player may play it.
    void play(int slot);

    bool isOpen() const { return m_open; }
    int page() const { return m_page; }
    int levelCount() const;

    static void registerType(Registry& r);

private:
    void showPage(int page);
    int pageCount() const;

    PanelCover m_cover;
    bool m_open = false;
    bool m_leaving = false;
    int m_page = 0;
};

}  // namespace rb
