#!/usr/bin/env python3
"""Checks the engine's and the game's include graphs against the module graphs of their builds.

Usage: python3 tools/checks/check_layers.py [REPOSITORY]   (default: this repository)

The arrows a module may follow are the engine modules its
engine/<module>/CMakeLists.txt links (target_link_libraries(rb_<module> ...
rb_<other> ...)): that file is the one source of truth, for CMake and for
this check. Faults, one line each as ``PATH[:LINE]: what is wrong``:

- a file under engine/ includes game/, app/, tests/ or bench/;
- a file of one module includes a module its CMakeLists.txt does not link;
- a module links an engine module (or a third-party library, below) it never
  includes, or includes a third-party library it does not link;
- core links any engine module; the module graph has a cycle;
- a folder of engine/ is not a module, or a source file lies outside one;
- the module table of docs/engine.md differs from the CMakeLists.txt files.

The game (once game/CMakeLists.txt exists) is held to the same kind of
rules, one library per folder: game/<folder>/CMakeLists.txt declares
rb_game_module(<folder>) and links the game folders it may include
(target_link_libraries(rb_game_<folder> ... rb_game_<other> ...)); faults:

- a game file includes app/, tests/, tools/ or bench/;
- a file of one folder includes a game folder its CMakeLists.txt does not link;
- a folder links a game folder it never includes, or one that is no folder;
- the folders' graph has a cycle (so each uses only folders below it);
- a folder of game/ is not a module (the files directly in game/ register
  every folder's types and may include any of them);
- the folder table of docs/game.md differs from the CMakeLists.txt files.

Exits 1 when there is any fault; otherwise prints one summary line per layer
and exits 0. Python 3 standard library only.
"""
import os
import re
import sys

OUTSIDE = ("game/", "app/", "tests/", "bench/")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")

# Third-party headers and the CMake names that bring each library in (or, for
# SDL, its headers alone: the program opens SDL itself at run time).
THIRD_PARTY = [
    ("Bullet", re.compile(r"^(bt[A-Z]\w*\.h|Bullet\w*/)"), ("${BULLET_LIBRARIES}",)),
    ("Recast/Detour", re.compile(r"^(Recast|Detour)\w*\.h$"), ("${RECAST_LIB}",)),
    ("OpenGL", re.compile(r"^GL/"), ("OpenGL::GL",)),
    ("stb", re.compile(r"^stb_\w+\.h$"), ("PkgConfig::STB",)),
    ("SDL_mixer", re.compile(r"^(SDL2/)?SDL_mixer\.h$"), ("SDL2_mixer::SDL2_mixer", "SDL2_mixer_headers")),
    ("SDL", re.compile(r"^(SDL2/)?SDL(_\w+)?\.h$"), ("SDL2::SDL2", "SDL2_headers")),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LINK = re.compile(r"target_link_libraries\s*\(\s*rb_(\w+)\b([^)]*)\)", re.S)
MODULE = re.compile(r"rb_engine_module\s*\(\s*(\w+)\s*\)")
TABLE_HEAD = re.compile(r"^\|\s*module\s*\|\s*uses\s*\|\s*$")
GAME_OUTSIDE = ("app/", "tests/", "tools/", "bench/")
GAME_MODULE = re.compile(r"rb_game_module\s*\(\s*(\w+)")
GAME_LINK = re.compile(r"target_link_libraries\s*\(\s*rb_game_(\w+)\b([^)]*)\)", re.S)
GAME_TABLE_HEAD = re.compile(r"^\|\s*folder\s*\|\s*uses\s*\|\s*$")


def third_party(header):
    """The third-party library a system header belongs to, or None."""
    for name, pattern, _ in THIRD_PARTY:
        if pattern.search(header):
            return name
    return None


def read_module_cmake(folder, rel, top, faults):
    """The CMakeLists.txt of a module folder without its comments, or None (a fault) when it has none."""
    cmake = os.path.join(folder, "CMakeLists.txt")
    if not os.path.exists(cmake):
        faults.append(f"{rel}: a folder of {top}/ without a CMakeLists.txt (every folder is a module)")
        return None
    with open(cmake, encoding="utf-8") as f:
        return re.sub(r"#[^\n]*", "", f.read())


def compare_table(table, graph, rel, noun, faults):
    """Faults where the table of `rel` says other arrows than `graph` ({name: set of names})."""
    for name in sorted(set(graph) | set(table)):
        if name not in table:
            faults.append(f"{rel}: the {noun} table has no row for {name}")
        elif name not in graph:
            faults.append(f"{rel}: the {noun} table has a row for {name}, which is no {noun}")
        elif table[name] != graph[name]:
            faults.append(f"{rel}: {name} uses {', '.join(sorted(graph[name])) or 'nothing'} "
                          f"(its CMakeLists.txt), the table says {', '.join(sorted(table[name])) or 'nothing'}")


def read_modules(engine_dir, faults):
    """{module: (engine modules linked, third-party libraries linked)} from the CMakeLists.txt files."""
    modules = {}
    for name in sorted(os.listdir(engine_dir)):
        folder = os.path.join(engine_dir, name)
        rel = "engine/" + name
        if not os.path.isdir(folder):
            if name.endswith(SOURCES):
                faults.append(f"{rel}: a source file outside any module")
            continue
        text = read_module_cmake(folder, rel, "engine", faults)
        if text is None:
            continue
        declared = MODULE.findall(text)
        if declared != [name]:
            faults.append(f"{rel}/CMakeLists.txt: should declare rb_engine_module({name}) once")
        modules[name] = (set(), set())
        for target, args in LINK.findall(text):
            if target != name:
                faults.append(f"{rel}/CMakeLists.txt: links rb_{target}, not its own rb_{name}")
                continue
            for word in args.split():
                if word.startswith("rb_"):
                    modules[name][0].add(word[3:])
                else:
                    for lib, _, cmake_names in THIRD_PARTY:
                        if word in cmake_names:
                            modules[name][1].add(lib)
    for name, (deps, _) in modules.items():
        for dep in sorted(deps):
            if dep not in modules:
                faults.append(f"engine/{name}/CMakeLists.txt: links rb_{dep}, which is no engine module")
            if dep == name:
                faults.append(f"engine/{name}/CMakeLists.txt: links itself")
    if "core" in modules and modules["core"][0]:
        faults.append("engine/core/CMakeLists.txt: core uses no other engine module, but links "
                      + ", ".join("rb_" + d for d in sorted(modules["core"][0])))
    return modules


def find_cycle(graph):
    """One cycle of the graph as a list of modules, or None."""
    state = {}

    def visit(node, path):
        state[node] = 1
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state and nxt in graph:
                found = visit(nxt, path + [nxt])
                if found:
                    return found
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def check_includes(root, modules, faults):
    """Checks every include of every engine file; returns what each module includes."""
    used = {m: (set(), set()) for m in modules}
    files = 0
    for name in sorted(modules):
        deps = modules[name][0]
        for folder, _, names in os.walk(os.path.join(root, "engine", name)):
            for fname in sorted(names):
                if not fname.endswith(SOURCES):
                    continue
                files += 1
                path = os.path.join(folder, fname)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, header = m.groups()
                        where = f"{rel}:{number}"
                        if kind == "<":
                            lib = third_party(header)
                            if lib:
                                used[name][1].add(lib)
                                if lib not in modules[name][1]:
                                    faults.append(f"{where}: includes <{header}> of {lib}, which "
                                                  f"engine/{name}/CMakeLists.txt does not link")
                            continue
                        if header.startswith(OUTSIDE):
                            faults.append(f'{where}: the engine includes "{header}" from outside it')
                            continue
                        if not header.startswith("engine/"):
                            if "/" in header:
                                faults.append(f'{where}: "{header}" should be named from the repository root')
                            continue
                        parts = header.split("/")
                        other = parts[1] if len(parts) > 2 else None
                        if other not in modules:
                            faults.append(f'{where}: "{header}" is in no engine module')
                        elif other != name:
                            used[name][0].add(other)
                            if other not in deps:
                                faults.append(f'{where}: {name} includes "{header}" but does not use '
                                              f"{other} (engine/{name}/CMakeLists.txt)")
    for name in sorted(modules):
        for dep in sorted(modules[name][0] - used[name][0]):
            if dep in modules:
                faults.append(f"engine/{name}/CMakeLists.txt: links rb_{dep} but includes nothing of it")
        for lib in sorted(modules[name][1] - used[name][1]):
            faults.append(f"engine/{name}/CMakeLists.txt: links {lib} but includes nothing of it")
    return files


def read_table(doc_path, faults, rel="docs/engine.md", head=TABLE_HEAD, noun="module"):
    """{module: set of modules} from the `| module | uses |` table of docs/engine.md (or another's)."""
    if not os.path.exists(doc_path):
        faults.append(f"{rel}: missing (it holds the {noun} table)")
        return None
    table = None
    with open(doc_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if head.match(line):
            table = {}
            for row in lines[i + 2:]:
                if not row.startswith("|"):
                    break
                cells = [c.strip() for c in row.strip().strip("|").split("|")]
                if len(cells) != 2:
                    faults.append(f"{rel}: a row of the {noun} table without two cells: {row}")
                    continue
                module = cells[0].strip("`")
                table[module] = set(re.findall(r"`(\w+)`", cells[1]))
            break
    if table is None:
        faults.append(f"{rel}: no {noun} table (a '| {noun} | uses |' table)")
    return table


def read_game_modules(game_dir, faults):
    """{folder: game folders linked} from game/<folder>/CMakeLists.txt."""
    modules = {}
    for name in sorted(os.listdir(game_dir)):
        folder = os.path.join(game_dir, name)
        rel = "game/" + name
        if not os.path.isdir(folder):
            continue
        text = read_module_cmake(folder, rel, "game", faults)
        if text is None:
            continue
        if GAME_MODULE.findall(text) != [name]:
            faults.append(f"{rel}/CMakeLists.txt: should declare rb_game_module({name}) once")
        modules[name] = set()
        for target, args in GAME_LINK.findall(text):
            if target != name:
                faults.append(f"{rel}/CMakeLists.txt: links for rb_game_{target}, not its own rb_game_{name}")
                continue
            for word in args.split():
                if word.startswith("rb_game_"):
                    modules[name].add(word[len("rb_game_"):])
    for name, deps in modules.items():
        for dep in sorted(deps):
            if dep not in modules:
                faults.append(f"game/{name}/CMakeLists.txt: links rb_game_{dep}, which is no game folder")
            if dep == name:
                faults.append(f"game/{name}/CMakeLists.txt: links itself")
    return modules


def check_game_includes(root, modules, faults):
    """Checks every include of every game file; returns how many files were read."""
    used = {m: set() for m in modules}
    files = 0
    game_dir = os.path.join(root, "game")
    for folder, _, names in os.walk(game_dir):
        rel_folder = os.path.relpath(folder, game_dir).replace(os.sep, "/")
        name = None if rel_folder == "." else rel_folder.split("/")[0]
        if name is not None and name not in modules:
            continue  # reported by read_game_modules
        for fname in sorted(names):
            if not fname.endswith(SOURCES):
                continue
            files += 1
            path = os.path.join(folder, fname)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or m.group(1) == "<":
                        continue
                    header = m.group(2)
                    where = f"{rel}:{number}"
                    if header.startswith(GAME_OUTSIDE):
                        faults.append(f'{where}: the game includes "{header}" from outside it')
                        continue
                    if not header.startswith("game/") or name is None:
                        continue  # the engine is below every folder; game/'s own files see them all
                    parts = header.split("/")
                    other = parts[1] if len(parts) > 2 else None
                    if other is None or other not in modules:
                        faults.append(f'{where}: "{header}" is in no game folder')
                    elif other != name:
                        used[name].add(other)
                        if other not in modules[name]:
                            faults.append(f'{where}: {name} includes "{header}" but does not use '
                                          f"{other} (game/{name}/CMakeLists.txt)")
    for name in sorted(modules):
        for dep in sorted(modules[name] - used[name]):
            if dep in modules:
                faults.append(f"game/{name}/CMakeLists.txt: links rb_game_{dep} but includes nothing of it")
    return files


def check_game(root, faults):
    """The game's layers; (folders, arrows, files), or None for a game without them."""
    game_dir = os.path.join(root, "game")
    if not os.path.exists(os.path.join(game_dir, "CMakeLists.txt")):
        return None
    modules = read_game_modules(game_dir, faults)
    cycle = find_cycle(modules)
    if cycle:
        faults.append("game: the folders use each other in a cycle: " + " -> ".join(cycle))
    files = check_game_includes(root, modules, faults)
    table = read_table(os.path.join(root, "docs", "game.md"), faults, "docs/game.md", GAME_TABLE_HEAD, "folder")
    if table is not None:
        compare_table(table, modules, "docs/game.md", "folder", faults)
    return len(modules), sum(len(d) for d in modules.values()), files


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.dirname(os.path.dirname(here))
    faults = []
    modules = read_modules(os.path.join(root, "engine"), faults)
    cycle = find_cycle({m: deps for m, (deps, _) in modules.items()})
    if cycle:
        faults.append("engine: the modules use each other in a cycle: " + " -> ".join(cycle))
    files = check_includes(root, modules, faults)
    table = read_table(os.path.join(root, "docs", "engine.md"), faults)
    if table is not None:
        compare_table(table, {m: deps for m, (deps, _) in modules.items()}, "docs/engine.md", "module", faults)
    game = check_game(root, faults)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    arrows = sum(len(deps) for deps, _ in modules.values())
    print(f"engine layers: ok, {len(modules)} modules, {arrows} arrows, {files} files")
    if game:
        print(f"game layers: ok, {game[0]} folders, {game[1]} arrows, {game[2]} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
