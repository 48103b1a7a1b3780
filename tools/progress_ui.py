"""progress_ui.py: what a level's UI shows of the player's progress, used by level_ui.py.

The shop (looks bought with diamonds), the level map (stars, locks, replays),
the level-finish panel's stars and the buttons that open the shop and the map
from the pause panel and the finish panel, with the scene values of the
components that drive them (Shop, LevelMap, LevelStars, UnlockProgress on the
GameManager object; docs/progression.md). Canvas units as in level_ui.py.
"""

from ui_parts import image, rect, text

DARK = [0.13, 0.14, 0.2, 0.96]
CARD = [0.13, 0.14, 0.2, 1]
GREEN = [0.2, 0.75, 0.3, 1]
BLUE = [0.25, 0.5, 0.95, 1]
PURPLE = [0.55, 0.35, 0.85, 1]
GREY = [0.45, 0.47, 0.52, 1]
GOLD = [1, 0.85, 0.3, 1]
DIAMOND = [0.4, 0.85, 1, 1]
DIM_STAR = [0.22, 0.22, 0.27, 1]

STAR = "images/star.png"
LOCK = "images/lock.png"
DIAMOND_ICON = "images/diamond.png"
LOOKS = {"asset": "assets/looks.json"}

MAP_TILES = 15  # a page of the map: 3 columns of 5 (LevelMapPanel::kMaxTiles)


def button(operation):
    return {"type": "Button", "target": {"ref": "GameManager"}, "operation": operation}


def labelled_button(name, pos, size, colour, operation, caption, font=64):
    return {"name": name, "components": [rect(pos, size), image("round", colour), button(operation)],
            "children": [{"name": "Label", "components": [rect(size=size), text(caption, font, bold=True)]}]}


def star(name, pos, size, lit_active=False):
    """A dim star with its lit one over it: the lit one's showing is the star earned."""
    return {"name": name, "components": [rect(pos, (size, size)), image(STAR, DIM_STAR, raycastTarget=False)],
            "children": [{"name": "Lit", "active": lit_active, "components": [
                rect(size=(size, size)), image(STAR, raycastTarget=False)]}]}


# --- the pause panel and the finish panel -------------------------------------------

def pause_extras():
    """SHOP and MAP under the pause card: a settings part of their own, faded and locked with the others."""
    return {"name": "Extras", "scale": [0.5, 0.5, 0.5], "components": [
        rect((0, -625), (800, 150)),
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}],
        "children": [labelled_button("Shop", (-205, 0), (380, 140), PURPLE, "openshop", "SHOP"),
                     labelled_button("Map", (205, 0), (380, 140), BLUE, "openmap", "LEVELS")]}


def finish_stars():
    """The finish panel's three stars and the time and health under the bar."""
    return [
        {"name": "Stars", "components": [rect((0, 365), (600, 150)), {"type": "CanvasGroup", "alpha": 0}],
         "children": [star("Star%d" % i, ((i - 1) * 180, 0), 140) for i in range(3)]},
        {"name": "StarDetail", "components": [rect((0, 150), (1300, 70)), text("", 46, color=[1, 1, 1, 0.85]),
                                              {"type": "CanvasGroup", "alpha": 0}]},
    ]


def finish_extras():
    """SHOP and MAP beside the continue control."""
    return {"name": "Extras", "components": [rect((0, -430), (1500, 230)), {"type": "CanvasGroup", "alpha": 0}],
            "children": [labelled_button("Shop", (-575, 0), (300, 200), PURPLE, "openshop", "SHOP", 70),
                         labelled_button("Map", (575, 0), (300, 200), BLUE, "openmap", "LEVELS", 64)]}


FINISH_GROUPS = ["Stars", "StarDetail", "Extras"]


# --- the shop ----------------------------------------------------------------------------

def shop_panel():
    # A card over the lower part of the screen: the player's own figure, in
    # the middle of the view, wears the look shown above it.
    card = [
        {"name": "Title", "components": [rect((-200, 345), (500, 110)), text("SHOP", 84, bold=True, color=GOLD)]},
        {"name": "DiamondIcon", "components": [rect((215, 345), (80, 80)), image(DIAMOND_ICON, raycastTarget=False)]},
        {"name": "Balance", "components": [rect((360, 345), (200, 100)), text("0", 70, bold=True, color=DIAMOND,
                                                                           alignment="left")]},
        {"name": "Name", "components": [rect((0, 235), (900, 110)), text("", 84, bold=True)]},
        {"name": "Kind", "components": [rect((0, 160), (600, 60)), text("", 44, color=[1, 1, 1, 0.7])]},
        labelled_button("Prev", (-360, 30), (150, 150), GREY, "shopprev", "<", 90),
        {"name": "Picture", "components": [rect((0, 30), (200, 200)), image("images/shirt.png", raycastTarget=False)]},
        labelled_button("Next", (360, 30), (150, 150), GREY, "shopnext", ">", 90),
        {"name": "Page", "components": [rect((0, -90), (400, 56)), text("", 40, color=[1, 1, 1, 0.6])]},
        {"name": "Status", "components": [rect((0, -155), (940, 70)), text("", 52, bold=True)]},
        labelled_button("Action", (0, -260), (480, 120), GREEN, "shopbuy", "BUY", 70),
        labelled_button("Back", (0, -360), (320, 76), GREY, "closeshop", "BACK", 48),
    ]
    return {"name": "Shop", "active": False, "components": [
        rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
        {"type": "CanvasGroup", "alpha": 0}],
        "children": [{"name": "Card", "components": [
            rect((0, 430), (1020, 820), anchorMin=[0.5, 0], anchorMax=[0.5, 0]), image("round", CARD)],
            "children": card}]}


def shop_component(covers):
    s = "UI/Shop/Card/"
    return {"type": "Shop", "catalogue": LOOKS, "panel": {"ref": "UI/Shop"}, "group": {"ref": "UI/Shop"},
            "card": {"ref": "UI/Shop/Card"}, "cardOffset": 430,
            "covers": [{"ref": c} for c in covers],
            "balanceText": {"ref": s + "Balance"}, "nameText": {"ref": s + "Name"}, "kindText": {"ref": s + "Kind"},
            "pageText": {"ref": s + "Page"}, "statusText": {"ref": s + "Status"}, "picture": {"ref": s + "Picture"},
            "actionButton": {"ref": s + "Action"}, "actionLabel": {"ref": s + "Action/Label"},
            "balanceHud": {"ref": "UI/IngamePanel/Diamonds"}}


# --- the level map -------------------------------------------------------------------------

def tile_position(i):
    return ((i % 3 - 1) * 310, 430 - (i // 3) * 215)


def map_tile(i):
    return {"name": "Tile%d" % i, "components": [rect(tile_position(i), (280, 190)), image("round", [0.22, 0.24, 0.32, 1]),
                                                 button("playslot%d" % i)],
            "children": [
                {"name": "Number", "components": [rect((0, 28), (260, 100)), text("", 80, bold=True)]},
                star("Star0", (-70, -52), 58), star("Star1", (0, -52), 58), star("Star2", (70, -52), 58),
                {"name": "Lock", "active": False, "components": [
                    rect((95, 55), (70, 70)), image(LOCK, raycastTarget=False)]},
                {"name": "Next", "active": False, "components": [
                    rect((0, 80), (200, 40)), text("NEXT", 34, bold=True, color=GOLD)]},
            ]}


def level_map_panel():
    return {"name": "LevelMap", "active": False, "components": [
        rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
        {"type": "CanvasGroup", "alpha": 0}],
        "children": [
            {"name": "Backdrop", "components": [rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
                                                image("rect", [0, 0, 0, 0.75])]},
            {"name": "Card", "components": [rect(size=(1000, 1500)), image("round", DARK)], "children": [
                {"name": "Title", "components": [rect((0, 660), (800, 120)), text("LEVELS", 90, bold=True, color=GOLD)]},
                {"name": "Page", "components": [rect((0, 585), (400, 56)), text("", 40, color=[1, 1, 1, 0.6])]},
                {"name": "Grid", "children": [map_tile(i) for i in range(MAP_TILES)]},
                labelled_button("Prev", (-330, -640), (180, 120), GREY, "mapprev", "<", 80),
                labelled_button("Back", (0, -640), (360, 120), GREY, "closemap", "BACK", 60),
                labelled_button("Next", (330, -640), (180, 120), GREY, "mapnext", ">", 80),
            ]}]}


def level_map_component(covers):
    g = "UI/LevelMap/Card/Grid/Tile%d"
    tiles = [{"button": {"ref": g % i}, "number": {"ref": (g % i) + "/Number"},
              "stars": [{"ref": (g % i) + "/Star%d/Lit" % s} for s in range(3)],
              "lock": {"ref": (g % i) + "/Lock"}, "next": {"ref": (g % i) + "/Next"}} for i in range(MAP_TILES)]
    return {"type": "LevelMap", "panel": {"ref": "UI/LevelMap"}, "group": {"ref": "UI/LevelMap"},
            "covers": [{"ref": c} for c in covers], "tiles": tiles,
            "pageText": {"ref": "UI/LevelMap/Card/Page"},
            "previousButton": {"ref": "UI/LevelMap/Card/Prev"}, "nextButton": {"ref": "UI/LevelMap/Card/Next"}}


# --- the components on the GameManager ---------------------------------------------------

def components(pause_groups, finish_groups):
    """Shop, LevelMap, LevelStars and UnlockProgress: the panels cover the pause panel's and the finish panel's parts."""
    covers = pause_groups + finish_groups
    fin = "UI/LevelFinishPanel/"
    return [
        shop_component(covers),
        level_map_component(covers),
        {"type": "LevelStars", "lit": [{"ref": fin + "Stars/Star%d/Lit" % i} for i in range(3)],
         "detail": {"ref": fin + "StarDetail"}},
        {"type": "UnlockProgress", "catalogue": LOOKS, "label": {"ref": fin + "Progress/Label"}},
    ]
