#!/usr/bin/python3
"""Draw the laboratory as the player finds it, with its lights low, for the
arrival talk (images/lab/room_arrival.svg, Lab_MainTalk's backdrop).

The picture is the laboratory's own backdrop with every picture Lab_Main
shows when it starts, each placed and drawn in the order the scene draws it
(read from assets/scenes/Lab_Main.scene.json), under the dim backdrop's shade;
so the talk's room is the room the player then plays, prop for prop.

Usage: tools/make_lab_arrival.py   (again after a change to the room)
"""

import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_opening import Scene  # noqa: E402  (a room laid out from its pictures)

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
SCENE = ASSETS / "scenes" / "Lab_Main.scene.json"
OUT = ASSETS / "images" / "lab" / "room_arrival.svg"
# Objects the room's rules hide when it starts, though the file has them on:
# the control box's panel (behind its lid until the key opens it) and the soul
# solution (brought out once the face is whole).
HIDDEN_AT_START = {"BoxPanel", "SoulSolutionPlace"}
SHADE = '<rect x="-300" y="-180" width="2520" height="1440" fill="#02060a" fill-opacity="0.45"/>'


def read_scene():
    text = re.sub(r"^\s*//.*$", "", SCENE.read_text(encoding="utf-8"), flags=re.M)
    return json.loads(text)


def shown(objects):
    """(sortingOrder, tree index, sprite, centre, size) of every picture shown at the start."""
    found = []

    def walk(o, x, y, active):
        p = o.get("position", [0, 0])
        x, y = x + p[0], y + p[1]
        active = active and o.get("active", True) and o.get("name") not in HIDDEN_AT_START
        if not active:
            return
        for c in o.get("components", []):
            if c.get("type") == "SpriteRenderer" and c.get("sprite"):
                found.append((c.get("sortingOrder", 0), len(found), c["sprite"], (x, y), c.get("size")))
        for child in o.get("children", []):
            walk(child, x, y, active)

    for o in objects:
        walk(o, 0, 0, True)
    return sorted(found)


def main():
    scene = read_scene()
    layers = [(sprite.removeprefix("images/"), cx, cy, size)
              for _, _, sprite, (cx, cy), size in shown(scene["objects"])]
    OUT.write_text(Scene(layers, SHADE + "\n"), encoding="utf-8")


if __name__ == "__main__":
    main()
