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

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
SCENE = ASSETS / "scenes" / "Lab_Main.scene.json"
OUT = ASSETS / "images" / "lab" / "room_arrival.svg"
BACKDROP = "images/lab/background.svg"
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


def picture(path, prefix):
    """The SVG's size, view box and body, its ids made its own."""
    text = (ASSETS / path).read_text(encoding="utf-8")
    head = re.search(r"<svg\b[^>]*>", text).group(0)
    width = float(re.search(r'\bwidth="([\d.]+)"', head).group(1))
    height = float(re.search(r'\bheight="([\d.]+)"', head).group(1))
    box = re.search(r'viewBox="([^"]+)"', head)
    view = [float(v) for v in box.group(1).split()] if box else [0, 0, width, height]
    body = text[text.index(head) + len(head):text.rindex("</svg>")]
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    return width, height, view, body.strip("\n")


def n(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return text or "0"


def main():
    scene = read_scene()
    _, _, _, backdrop = picture(BACKDROP, "r_")
    parts = [backdrop]
    for i, (_, _, sprite, (cx, cy), size) in enumerate(shown(scene["objects"])):
        if sprite == BACKDROP:
            continue
        w, h, (vx, vy, vw, vh), body = picture(sprite, f"p{i}_")
        if size:
            w, h = size
        sx, sy = w / vw, h / vh
        parts.append(f'<g transform="translate({n(cx - w / 2)} {n(cy - h / 2)}) scale({n(sx)} {n(sy)}) '
                     f'translate({n(-vx)} {n(-vy)})">\n{body}\n</g>')
    parts.append(SHADE)
    OUT.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="2520" height="1440" viewBox="-300 -180 2520 1440">\n'
                   + "\n".join(parts) + "\n</svg>\n", encoding="utf-8")


if __name__ == "__main__":
    main()
