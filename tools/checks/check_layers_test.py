#!/usr/bin/env python3
"""Unit test of tools/checks/check_layers.py: python3 tools/checks/check_layers_test.py"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLE = """# The engine layer

| module | uses |
|---|---|
| `core` | nothing |
| `scene` | `core` |
| `physics` | `core`, `scene` |

More text.
"""

# A small engine that keeps every rule: core, scene on core, physics on both and Bullet.
GOOD = {
    "engine/core/CMakeLists.txt": "# the base\nrb_engine_module(core)\ntarget_link_libraries(rb_core PUBLIC glm::glm)\n",
    "engine/core/object.h": "#pragma once\n#include <vector>\n",
    "engine/core/object.cpp": '#include "engine/core/object.h"\n',
    "engine/scene/CMakeLists.txt": "rb_engine_module(scene)\ntarget_link_libraries(rb_scene PUBLIC rb_core)\n",
    "engine/scene/loader.h": '#pragma once\n#include "engine/core/object.h"\n',
    "engine/physics/CMakeLists.txt": (
        "rb_engine_module(physics)\n"
        "target_link_libraries(rb_physics PUBLIC\n  rb_core rb_scene)\n"
        "target_link_libraries(rb_physics PRIVATE ${BULLET_LIBRARIES})\n"
    ),
    "engine/physics/world.cpp": (
        "#include <btBulletDynamicsCommon.h>\n\n"
        '#include "engine/core/object.h"\n'
        '#include "engine/scene/loader.h"\n'
        '#include "world_internal.h"\n'
    ),
    "engine/physics/world_internal.h": "#pragma once\n",
    "docs/engine.md": TABLE,
    "game/player.h": '#include "engine/physics/world.h"\n',  # the game may use anything
}


def append(path, text):
    return lambda files: files.__setitem__(path, files.get(path, "") + text)


def replace(path, old, new):
    def edit(files):
        assert old in files[path], (path, old)
        files[path] = files[path].replace(old, new)

    return edit


# One broken variant of GOOD each, and a phrase of the fault it must raise.
BROKEN = [
    (
        "core includes a module",
        append("engine/core/object.cpp", '#include "engine/scene/loader.h"\n'),
        'engine/core/object.cpp:2: core includes "engine/scene/loader.h" but does not use scene',
    ),
    (
        "core links a module",
        replace("engine/core/CMakeLists.txt", "PUBLIC glm::glm", "PUBLIC rb_scene glm::glm"),
        "core uses no other engine module, but links rb_scene",
    ),
    (
        "a module includes one it does not link",
        append("engine/scene/loader.h", '#include "engine/physics/world_internal.h"\n'),
        'scene includes "engine/physics/world_internal.h" but does not use physics',
    ),
    (
        "the engine includes the game",
        append("engine/physics/world.cpp", '#include "game/player.h"\n'),
        'engine/physics/world.cpp:6: the engine includes "game/player.h" from outside it',
    ),
    (
        "the engine includes a test",
        append("engine/scene/loader.h", '#include "tests/engine/test_support.h"\n'),
        "from outside it",
    ),
    (
        "two modules use each other",
        lambda f: (
            append("engine/scene/loader.h", '#include "engine/physics/world_internal.h"\n')(f),
            replace("engine/scene/CMakeLists.txt", "PUBLIC rb_core", "PUBLIC rb_core rb_physics")(f),
        ),
        "cycle: physics -> scene -> physics",
    ),
    (
        "a module links one it never includes",
        replace("engine/physics/world.cpp", '#include "engine/scene/loader.h"\n', ""),
        "engine/physics/CMakeLists.txt: links rb_scene but includes nothing of it",
    ),
    (
        "a module links an unknown module",
        replace("engine/scene/CMakeLists.txt", "PUBLIC rb_core", "PUBLIC rb_core rb_sound"),
        "links rb_sound, which is no engine module",
    ),
    (
        "a third-party header where its library is not linked",
        append("engine/scene/loader.h", "#include <btBulletDynamicsCommon.h>\n"),
        "includes <btBulletDynamicsCommon.h> of Bullet, which engine/scene/CMakeLists.txt does not link",
    ),
    (
        "a third-party library linked and not used",
        replace("engine/physics/world.cpp", "#include <btBulletDynamicsCommon.h>\n", ""),
        "engine/physics/CMakeLists.txt: links Bullet but includes nothing of it",
    ),
    (
        "an engine header named from its own folder",
        append("engine/scene/loader.h", '#include "core/object.h"\n'),
        '"core/object.h" should be named from the repository root',
    ),
    (
        "an include of no module",
        append("engine/scene/loader.h", '#include "engine/register_all.h"\n'),
        '"engine/register_all.h" is in no engine module',
    ),
    (
        "a source file directly under engine/",
        append("engine/register_all.cpp", "int x;\n"),
        "engine/register_all.cpp: a source file outside any module",
    ),
    (
        "a folder that is no module",
        append("engine/sound/mixer.cpp", "int x;\n"),
        "engine/sound: a folder of engine/ without a CMakeLists.txt",
    ),
    (
        "a module's CMakeLists.txt names another library",
        replace("engine/scene/CMakeLists.txt", "rb_engine_module(scene)", "rb_engine_module(scenes)"),
        "should declare rb_engine_module(scene) once",
    ),
    (
        "the table lists another arrow",
        replace("docs/engine.md", "| `scene` | `core` |", "| `scene` | `core`, `physics` |"),
        "docs/engine.md: scene uses core (its CMakeLists.txt), the table says core, physics",
    ),
    (
        "the table misses a module",
        replace("docs/engine.md", "| `physics` | `core`, `scene` |\n", ""),
        "the module table has no row for physics",
    ),
    (
        "there is no table",
        replace("docs/engine.md", "| module | uses |", "| part | uses |"),
        "no module table",
    ),
]


GAME_TABLE = """# The game floor

| folder | uses |
|---|---|
| `shared` | nothing |
| `player` | `shared` |
"""

# GOOD with a layered game: shared at the bottom, player on it, and game/'s own
# registration file over both.
GOOD_GAME = dict(GOOD)
del GOOD_GAME["game/player.h"]
GOOD_GAME.update({
    "game/CMakeLists.txt": "add_subdirectory(shared)\nadd_subdirectory(player)\n",
    "game/register_game.cpp": '#include "game/player/player.h"\n#include "game/shared/tags.h"\n',
    "game/shared/CMakeLists.txt": "rb_game_module(shared)\ntarget_link_libraries(rb_game_shared PUBLIC rb_runtime)\n",
    "game/shared/tags.h": '#pragma once\n#include "engine/core/object.h"\n',
    "game/player/CMakeLists.txt": "rb_game_module(player)\ntarget_link_libraries(rb_game_player PUBLIC rb_game_shared)\n",
    "game/player/player.h": '#pragma once\n#include "game/shared/tags.h"\n',
    "docs/game.md": GAME_TABLE,
})

BROKEN_GAME = [
    (
        "a folder includes one above it",
        append("game/shared/tags.h", '#include "game/player/player.h"\n'),
        'game/shared/tags.h:3: shared includes "game/player/player.h" but does not use player',
    ),
    (
        "two folders use each other",
        lambda f: (
            append("game/shared/tags.h", '#include "game/player/player.h"\n')(f),
            replace("game/shared/CMakeLists.txt", "PUBLIC rb_runtime", "PUBLIC rb_runtime rb_game_player")(f),
        ),
        "game: the folders use each other in a cycle: player -> shared -> player",
    ),
    (
        "a folder links one it never includes",
        replace("game/player/player.h", '#include "game/shared/tags.h"\n', ""),
        "game/player/CMakeLists.txt: links rb_game_shared but includes nothing of it",
    ),
    (
        "the game includes a test",
        append("game/player/player.h", '#include "tests/game/level_fixture.h"\n'),
        'the game includes "tests/game/level_fixture.h" from outside it',
    ),
    (
        "a folder without its CMakeLists.txt",
        append("game/world/pickup.cpp", "int x;\n"),
        "game/world: a folder of game/ without a CMakeLists.txt",
    ),
    (
        "the table says another arrow",
        replace("docs/game.md", "| `player` | `shared` |", "| `player` | nothing |"),
        "docs/game.md: player uses shared (its CMakeLists.txt), the table says nothing",
    ),
]


def run(files):
    """Exit code and output of the checker on a repository made of `files`."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_layers.main(["check_layers.py", root])
        return code, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_good_engine_passes(self):
        code, out = run(GOOD)
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "engine layers: ok, 3 modules, 3 arrows, 5 files\n")

    def test_good_game_passes(self):
        code, out = run(GOOD_GAME)
        self.assertEqual(code, 0, out)
        self.assertIn("game layers: ok, 2 folders, 1 arrows, 3 files\n", out)

    def test_each_broken_rule_is_reported(self):
        for name, breaks, fault in BROKEN + [(n, b, f) for n, b, f in BROKEN_GAME]:
            with self.subTest(name):
                files = dict(GOOD_GAME if (name, breaks, fault) in BROKEN_GAME else GOOD)
                breaks(files)
                code, out = run(files)
                self.assertEqual(code, 1, out)
                self.assertIn(fault, out)


if __name__ == "__main__":
    unittest.main()
