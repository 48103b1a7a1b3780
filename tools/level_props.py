"""level_props.py: the world objects that gen_levels.py places from a grid's
markers beyond the characters, weapons and furniture: television (T) and the
key's collecting point, doors (D), moving walls (W), ceiling fans (*), alert
marks (A), cover spots (V) and the breakables (X crate, U vase); and, for a
level with the "timer" setting, the weapon timer ring on the HUD.

A door is a run of four D cells down the screen in a gap of a one-cell
partition, with at least two solid cells of the partition above and below
(the leaves slide two metres into them). A moving wall's panel sweeps two
metres either way along the screen's vertical, so W needs two floor cells
above and below it; its lane is cut out of the navigation mesh, so enemies
walk round it. A door's passage is a gate of the mesh instead: closed until
its leaves have slid open.
"""
import level_ui  # the HUD's icons


class PropError(Exception):
    pass


def _cells(grid, letter):
    return [(r, c) for r, line in enumerate(grid) for c, ch in enumerate(line) if ch == letter]


def _doors(grid, where, center):
    """Groups of D cells: each a vertical run of four, returned as world centres."""
    cells = set(_cells(grid, "D"))
    out = []
    while cells:
        r, c = min(cells)
        run = [(r + i, c) for i in range(4)]
        if not all(cell in cells for cell in run):
            raise PropError("%s: row %d col %d: a door is four D cells down the screen" % (where, r, c))
        for i in (1, 2):
            for rr in (r - i, r + 3 + i):
                if grid[rr][c] != "#":
                    raise PropError("%s: row %d col %d: a door needs two solid cells above and below" % (where, r, c))
        cells -= set(run)
        (x0, z), (x1, _) = center(grid, r, c), center(grid, r + 3, c)
        out.append(((x0 + x1) / 2, z))
    return out


def add(level, objects, center, where):
    """Adds the level's props to `objects` (the scene's object list), in place."""
    grid = level["grid"]
    props = []
    tvs = _cells(grid, "T")
    if len(tvs) > 1:
        raise PropError(where + ": at most one television")
    keys = _cells(grid, "K")
    if keys and not tvs:
        raise PropError(where + ": a key (K) needs a television (T) to unlock")
    if _cells(grid, "D") and not keys:
        raise PropError(where + ": a door opens only for the key: mark the enemy that drops it with K")
    for r, c in tvs:
        if grid[r - 1][c] != "#":
            raise PropError("%s: row %d col %d: the television stands against a wall above it" % (where, r, c))
        x, z = center(grid, r, c)
        # The screen faces +x, down the screen; the key flies to its KeyPoint, just in front of it.
        props.append({"template": "templates/television.json", "name": "Television", "position": [x - 0.2, 0, z]})
    for i, (x, z) in enumerate(_doors(grid, where, center)):
        props.append({"template": "templates/sliding_door.json", "name": "Door%d" % (i + 1), "position": [x, 0, z]})
    for i, (r, c) in enumerate(_cells(grid, "W")):
        if any(grid[rr][c] == "#" for rr in range(r - 2, r + 3)):
            raise PropError("%s: row %d col %d: a moving wall needs two floor cells above and below" % (where, r, c))
        x, z = center(grid, r, c)
        props.append({"template": "templates/moving_wall.json", "name": "MovingWall%d" % (i + 1), "position": [x, 0, z]})
        props.append({"name": "MovingWall%dLane" % (i + 1), "position": [x, 0, z], "components": [
            {"type": "NavMeshObstacle", "useColliderBounds": False, "center": [0, 1, 0], "size": [4.4, 2, 1.2]}]})
    for i, (r, c) in enumerate(_cells(grid, "*")):
        x, z = center(grid, r, c)
        props.append({"template": "templates/fan.json", "name": "Fan%d" % (i + 1), "position": [x, 3.2, z],
                      "set": {"fans": {"time": 0.4 + 0.15 * (i % 3)}}})
    for i, (r, c) in enumerate(_cells(grid, "A")):
        x, z = center(grid, r, c)
        props.append({"template": "templates/alert_marker.json", "name": "Alert%d" % (i + 1), "position": [x, 0, z]})
    for i, (r, c) in enumerate(_cells(grid, "V")):
        x, z = center(grid, r, c)
        props.append({"name": "Cover%d" % (i + 1), "position": [x, 0, z], "components": [
            {"type": "coverposition", "occupied": False, "cover": None}]})
    for letter, tmpl, label in (("X", "templates/crate.json", "Crate"), ("U", "templates/vase.json", "Vase")):
        for i, (r, c) in enumerate(_cells(grid, letter)):
            x, z = center(grid, r, c)
            props.append({"template": tmpl, "name": "%s%d" % (label, i + 1), "position": [x, 0, z]})
    if level["timer"]:
        _weapon_timer(objects)
    objects.extend(props)


def _weapon_timer(objects):
    """The weapon timer ring on the HUD, under the gun indicator: its animator
    starts the ring's bat countdown every five seconds, the time a bat lasts."""
    ring = {"name": "WeaponTimer", "id": "timer", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [130, -300],
         "sizeDelta": [110, 110]},
        {"type": "Image", "sprite": "circle", "color": [0, 0, 0, 0.45], "raycastTarget": False},
        {"type": "Guntimer", "time": 5, "battime": 5, "isenemy": False, "fillImage": {"ref": "timer/Ring"}},
        {"type": "Animator", "controller": {"asset": "animations/weapon_timer.json"}}],
        "children": [
            {"name": "Ring", "components": [
                {"type": "RectTransform", "sizeDelta": [100, 100]},
                {"type": "Image", "sprite": "ring", "color": [1.0, 0.8, 0.2, 1], "fillMethod": "radial",
                 "fillAmount": 1, "fillClockwise": False, "raycastTarget": False}]},
            {"name": "Icon", "components": [
                {"type": "RectTransform", "sizeDelta": [48, 48]},
                {"type": "Image", "sprite": level_ui.ICON["bat"], "color": [1, 1, 1, 0.9], "raycastTarget": False},
                {"type": "TImerTween", "time": 0.5}]}]}
    # A canvas of its own, drawn over the base's: a placed template takes no new children.
    objects.append({"name": "TimerCanvas", "components": [{"type": "Canvas", "sortingOrder": 1}],
                    "children": [ring]})
