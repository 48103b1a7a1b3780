#!/usr/bin/env python3
"""Seeds for the scene target that carry the templates they place.

Usage: python3 fuzz/bundle_scene_seeds.py CONTENT_DIR OUT_DIR SCENE.json [...]

Writes OUT_DIR/<scene>.bundled.json for each scene: the scene with, under the
comment key "//templates", every template file it names (placed, or spawned
through a template field), and those the templates name in turn
(fuzz/scene_fuzz.cpp writes them for each input).
Python 3 standard library only.
"""
import json
import os
import sys


def placed(doc, out):
    """Template paths named by placements and template fields ("template": "path")."""
    if isinstance(doc, dict):
        for k, v in doc.items():
            if k == "template" and isinstance(v, str) and v.startswith("templates/"):
                out.add(v)
            elif not k.startswith("//"):
                placed(v, out)
    elif isinstance(doc, list):
        for v in doc:
            placed(v, out)


def main():
    content, out_dir, scenes = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    for scene in scenes:
        with open(scene, encoding="utf-8") as f:
            doc = json.load(f)
        todo, bundle = set(), {}
        placed(doc, todo)
        while todo:
            path = todo.pop()
            if path in bundle or not os.path.isfile(os.path.join(content, path)):
                continue
            with open(os.path.join(content, path), encoding="utf-8") as f:
                bundle[path] = json.load(f)
            placed(bundle[path], todo)
        if not bundle or not isinstance(doc, dict):
            continue
        doc["//templates"] = dict(sorted(bundle.items()))
        name = os.path.basename(scene)[:-5] + ".bundled.json"
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            json.dump(doc, f, separators=(",", ":"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
