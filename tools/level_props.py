"""level_props.py: the key, television, door, moving wall and small effects that
gen_levels.py adds to a level, by level name.

Level3 (the hall with four pillars): a television against the far wall that
the key unlocks, the key on Enemy2's ragdoll (it flies to the television),
a sliding door between the two left pillars that opens for the key (its
lane is cut out of the navigation mesh, so enemies always go round), a wall
panel sliding between the two right pillars (its lane is cut out too), two
ceiling fans and an alert mark by the far enemies.
"""

KEY_RAGDOLL = {"template": "templates/ragdoll_enemy_key.json"}


def _level3(objects):
    props = [
        {"template": "templates/television.json", "name": "Television", "position": [-6.1, 0, 4], "rotation": [0, 0, 0]},
        {"name": "KeyPoint", "position": [-5.6, 2.2, 4]},
        # Between the pillars at x -4.5..-2.5 and 1.5..3.5 (z -7..-5): the leaves slide into them.
        {"template": "templates/sliding_door.json", "name": "PillarDoor", "position": [-0.5, 0, -6]},
        # Between the pillars at z 6..8: the panel sweeps x -2.5..1.5.
        {"template": "templates/moving_wall.json", "name": "SlidingPanel", "position": [-0.5, 0, 7]},
        {"name": "SlidingPanelLane", "components": [
            {"type": "NavMeshObstacle", "useColliderBounds": False, "center": [0, 1, 0], "size": [4, 2, 1.2]}],
         "position": [-0.5, 0, 7]},
        {"template": "templates/fan.json", "name": "FanWest", "position": [-1, 3.2, -9]},
        {"template": "templates/fan.json", "name": "FanEast", "position": [-1, 3.2, 9.5], "set": {"fans": {"time": 0.55}}},
        {"template": "templates/alert_marker.json", "name": "AlertNorth", "position": [-5, 0, -0.5]},
    ]
    for o in objects:
        if o.get("name") == "GameManager":
            for c in o["components"]:
                if c["type"] == "Gamemanager":
                    c["keymoveingpoint"] = {"ref": "KeyPoint"}
        if o.get("name") == "Enemy2":
            o["set"]["Health"] = {"ragdoll": KEY_RAGDOLL}
    objects.extend(props)


LEVELS = {"Level3": _level3}


def add(name, objects):
    """Adds this level's props to `objects` (the scene's object list), in place."""
    if name in LEVELS:
        LEVELS[name](objects)
