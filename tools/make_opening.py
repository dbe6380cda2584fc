#!/usr/bin/python3
"""Draw the opening's pictures of the bedroom from the bedroom's own.

Writes assets/images/opening/room_lit.svg (the bedroom as the player will
find it: its backdrop with every prop where Bedroom.scene.json puts it) and
room_dark.svg (the same in the dark, before her eyes get used to it). The
opening's talk shows the dark one and changes to the lit one at its third
line; tools/make_video.py draws the opening video from the same layout.
Deterministic: a re-run with no change leaves git status clean.

Usage: tools/make_opening.py   (from the repository root)
"""

import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
IMAGES = ROOT / "assets" / "images"

# The bedroom's pictures and their centres, as its scene places them at the start.
BEDROOM = [("bedroom/room.svg", 960, 540), ("bedroom/door.svg", 1640, 570),
           ("bedroom/calendar.svg", 1250, 220), ("bedroom/wall_clock.svg", 720, 300),
           ("bedroom/clock_cabinet_closed.svg", 128, 604), ("bedroom/drawer_closed.svg", 720, 690),
           ("bedroom/draw_key.svg", 1090.5, 669), ("bedroom/pillow.svg", 992, 622),
           ("bedroom/plush.svg", 1290, 590), ("bedroom/moon.svg", 440, 295)]

# The calendar's date, drawn: in the bedroom it is text over the picture (so
# that it can be translated), which a picture of the room does not carry. The
# figures alone, 12 on the month's band and the 4 in its ring, read the same
# in either language.
DATE = ('<path d="M1233 147 L1238 144 V170 M1247 151 C1247 142 1262 142 1262 151 C1262 158 1247 162 1247 170 H1263" '
        'stroke="#f5ebd6" stroke-width="4" fill="none" stroke-linecap="round" stroke-linejoin="round"/>\n'
        '<path d="M1259 262 V200 L1232 242 H1270" stroke="#292b3d" stroke-width="9" fill="none" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n')

DARK = '<rect x="-300" y="-180" width="2520" height="1440" fill="#03040c" fill-opacity="0.72"/>\n'


def Layer(k, path, cx, cy, size=None):
    """One picture as a group of the scene's own coordinates: moved and scaled
    from its viewBox to where it is drawn (at `size` when the scene gives one),
    its ids made its own."""
    text = (IMAGES / path).read_text(encoding="utf-8")
    head = re.search(r"<svg[^>]*>", text).group(0)
    w = float(re.search(r'\swidth="([\d.]+)"', head).group(1))
    h = float(re.search(r'\sheight="([\d.]+)"', head).group(1))
    if size:
        w, h = size
    vx, vy, vw, vh = (float(v) for v in re.search(r'viewBox="([^"]+)"', head).group(1).split())
    sx, sy = w / vw, h / vh
    if 'preserveAspectRatio="none"' not in head:
        sx = sy = min(sx, sy)
    inner = text[text.index(head) + len(head):text.rindex("</svg>")]
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="p{k}_{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#p{k}_{m.group(1)})", inner)
    return (f'<g transform="translate({cx - w / 2:g} {cy - h / 2:g}) scale({sx:g} {sy:g}) '
            f'translate({-vx:g} {-vy:g})">{inner}</g>\n')


def Scene(layers, extra="", view=(-300, -180, 2520, 1440)):
    """An SVG of `view` (the frame and its margin by default) with the pictures
    of `layers` laid out: (picture, centre x, centre y) in the frame's units."""
    x, y, w, h = view
    body = "".join(Layer(k, *layer) for k, layer in enumerate(layers))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">\n'
            + body + extra + "</svg>\n")


def main():
    (IMAGES / "opening" / "room_lit.svg").write_text(Scene(BEDROOM, DATE), encoding="utf-8")
    (IMAGES / "opening" / "room_dark.svg").write_text(Scene(BEDROOM, DATE + DARK), encoding="utf-8")


if __name__ == "__main__":
    main()
