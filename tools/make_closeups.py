#!/usr/bin/python3
"""Draw the seven puzzle close-ups and write their scene files.

Writes assets/images/closeup/<scene>/*.svg (backgrounds, lock buttons with
their lit state, tiles cut from one picture by the viewBox, cue pictures)
and assets/scenes/<scene>.scene.json, and each close-up's end-to-end replay
tests/data/e2e/closeup_<scene>.replay. Deterministic: a re-run with no change
leaves git status clean.

Usage: tools/make_closeups.py   (from the repository root)
"""

import json
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
IMAGES = ROOT / "assets" / "images" / "closeup"
SCENES = ROOT / "assets" / "scenes"
DATA = ROOT / "assets" / "data"

W, H = 1920, 1080
# A backdrop is drawn past the frame, 300 more on each side and 180 above and
# below, so wide and tall screens show more wall, not bars.
BL, BT, BW, BH = -300, -180, 2520, 1440


def svg(width, height, body, view=None):
    view = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view}">\n{body}</svg>\n')


def plain_colours(text):
    """The loader reads #rrggbb only: an alpha byte becomes an opacity attribute."""
    def swap(m):
        attr, rgb, alpha = m.group(1), m.group(2), int(m.group(3), 16) / 255
        kind = {"fill": "fill-opacity", "stroke": "stroke-opacity", "stop-color": "stop-opacity"}[attr]
        return f'{attr}="#{rgb}" {kind}="{alpha:.2f}"'
    return re.sub(r'(fill|stroke|stop-color)="#([0-9a-fA-F]{6})([0-9a-fA-F]{2})"', swap, text)


def write(path, text):
    if path.suffix == ".svg":
        text = plain_colours(text)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def linear(gid, x1, y1, x2, y2, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" '
            f'x2="{x2}" y2="{y2}">{s}</linearGradient>')


def radial(gid, cx, cy, r, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" '
            f'r="{r}">{s}</radialGradient>')


# --- backgrounds --------------------------------------------------------------

def fern():
    """The flower room's fern in its pot at the frame's lower right: eight
    fronds with their leaflets, lit from the lamp above, in a terracotta pot."""
    out = ('<defs><linearGradient id="pot" gradientUnits="userSpaceOnUse" x1="1910" y1="0" x2="2210" y2="0">'
           '<stop offset="0" stop-color="#5a3222"/><stop offset="0.4" stop-color="#74442e"/><stop offset="1" stop-color="#36180e"/></linearGradient></defs>\n')
    fronds, leaves = [], {"#2c5a3a": [], "#3f7c50": []}
    for k in range(8):
        a = math.radians(-160 + 16 * k)
        qx, qy = 2060 + 260 * math.cos(a) * 0.55, 1000 + 300 * math.sin(a) * 0.55
        ex, ey = 2060 + 300 * math.cos(a), 1000 + 360 * math.sin(a)
        fronds.append(f"M2060 1000 Q{qx:.0f} {qy:.0f} {ex:.0f} {ey:.0f}")
        for i in range(2, 13):
            t = i / 13
            x = (1 - t) ** 2 * 2060 + 2 * (1 - t) * t * qx + t * t * ex
            y = (1 - t) ** 2 * 1000 + 2 * (1 - t) * t * qy + t * t * ey
            dx = 2 * (1 - t) * (qx - 2060) + 2 * t * (ex - qx)
            dy = 2 * (1 - t) * (qy - 1000) + 2 * t * (ey - qy)
            angle = math.degrees(math.atan2(dy, dx))
            length = math.hypot(dx, dy)
            nx, ny = -dy / length, dx / length
            size = 30 * (1 - t * 0.5)
            for side, colour in ((-1, "#3f7c50"), (1, "#2c5a3a")):
                cx, cy = x + side * nx * size * 0.75, y + side * ny * size * 0.75
                leaves[colour].append(f'<ellipse cx="{cx:.0f}" cy="{cy:.0f}" rx="{size:.0f}" ry="{size * 0.32:.0f}" '
                                      f'transform="rotate({angle + side * 62:.0f} {cx:.0f} {cy:.0f})"/>')
    out += (f'<path d="{" ".join(fronds)}" stroke="#1e3a26" stroke-width="8" stroke-linecap="round" fill="none"/>\n')
    for colour, shapes in leaves.items():
        out += f'<g fill="{colour}">' + "".join(shapes) + '</g>\n'
    out += ('<ellipse cx="2060" cy="1262" rx="170" ry="14" fill="#05040c" fill-opacity="0.5"/>\n'
            '<path d="M1912 1012 H2208 L2186 1262 H1934 Z" fill="url(#pot)" stroke="#2a140c" stroke-width="5" stroke-linejoin="round"/>\n'
            '<rect x="1896" y="988" width="328" height="36" rx="8" fill="#6a3e2a" stroke="#2a140c" stroke-width="5"/>\n'
            '<path d="M1904 992 H2216" stroke="#e0a080" stroke-width="3" stroke-opacity="0.5"/>\n'
            '<path d="M1950 1030 L1962 1250" stroke="#ffffff" stroke-width="6" stroke-opacity="0.12" stroke-linecap="round"/>\n')
    return out


def room(wall, wall_dark, floor, light_x, extra="", kind="bedroom"):
    """A close-up's wall in its room's palette and texture, lit as that room is:
    the bedroom by the moon from the upper left (striped paper, panelled wainscot),
    the flower room by its warm lamp above (curtain folds), the laboratory by a
    cold lamp above (tiles)."""
    light = {"bedroom": "#9fb2e6", "flower": "#f3d9a0", "lab": "#cfeaf2"}[kind]
    lx, ly = (-200, 100) if kind == "bedroom" else (light_x, 0)
    R, B = BL + BW, BT + BH
    defs = (linear("wall", 0, BT, 0, 860, [(0, wall), (1, wall_dark)]) +
            linear("floor", 0, 860, 0, B, [(0, floor), (1, "#0b0c18")]) +
            radial("lamp", lx, ly, 1100, [(0, light), (0.35, light + "90"), (1, light + "00")]))
    if kind == "bedroom":
        texture = ("".join(f'<rect x="{x}" y="{BT}" width="18" height="{640 - BT}" fill="#ffffff08"/>\n'
                           for x in range(BL, R, 72)) +
                   '<path d="' + "".join(f'M{x} {y + (42 if (x // 72) % 2 else 0)}l7 9l-7 9l-7 -9z'
                                         for x in range(BL + 36, R, 72) for y in range(-150, 600, 84)) +
                   '" fill="#9aa8dc" fill-opacity="0.07"/>\n')
    elif kind == "flower":
        texture = "".join(f'<rect x="{x}" y="{BT}" width="4" height="{640 - BT}" fill="#2b3f60" fill-opacity="0.45"/>\n'
                          f'<path d="M{x + 44} {BT} C{x + 60} 100 {x + 30} 400 {x + 50} 640" stroke="#0a1222" '
                          f'stroke-opacity="0.35" stroke-width="16" fill="none"/>\n'
                          for x in range(BL, R, 120))
    else:
        texture = ("".join(f'<rect x="{BL}" y="{y}" width="{BW}" height="2" fill="#0a161c" fill-opacity="0.8"/>\n'
                           for y in range(-160, 640, 80)) +
                   "".join(f'<rect x="{x}" y="{BT}" width="2" height="{640 - BT}" fill="#0a161c" fill-opacity="0.6"/>\n'
                           for x in range(BL, R, 80)))
    # something of the room itself at the sides: the bedroom's curtain, the
    # flower room's fern, the laboratory's pipes
    if kind == "bedroom":
        side = (f'<path d="M{BL} {BT} H70 C86 200 60 520 84 880 H{BL} Z" fill="#3f2e4a"/>\n'
                + "".join(f'<path d="M{x} {BT} C{x + 14} 200 {x - 10} 520 {x + 8} 880" stroke="#23182c" '
                          f'stroke-width="10" stroke-opacity="0.7" fill="none"/>\n' for x in (-220, -120, -20)) +
                '<path d="M64 -180 C80 200 54 520 78 880" stroke="#9d8bc0" stroke-width="6" stroke-opacity="0.4" fill="none"/>\n')
    elif kind == "flower":
        side = fern()
    else:
        side = ('<rect x="-300" y="90" width="2520" height="26" fill="#2a3a44"/>\n'
                '<rect x="-300" y="90" width="2520" height="5" fill="#8aa4b0" fill-opacity="0.5"/>\n'
                '<rect x="1850" y="-180" width="30" height="1040" fill="#26343c"/>\n'
                '<rect x="1850" y="-180" width="6" height="1040" fill="#8aa4b0" fill-opacity="0.4"/>\n'
                + "".join(f'<rect x="1842" y="{y}" width="46" height="18" rx="4" fill="#3a4a54"/>\n' for y in (60, 400, 740)) +
                '<path d="M-300 1196 H2220" stroke="#c8a83a" stroke-width="18" stroke-dasharray="40 40" stroke-opacity="0.55"/>\n')
    body = (f"<defs>{defs}</defs>\n"
            f'<rect x="{BL}" y="{BT}" width="{BW}" height="{BH}" fill="url(#wall)"/>\n'
            + texture +
            f'<circle cx="{lx}" cy="{ly}" r="1100" fill="url(#lamp)" opacity="0.28"/>\n'
            # wainscot, skirting and floor give the wall its depth
            f'<rect x="{BL}" y="640" width="{BW}" height="220" fill="{wall_dark}" opacity="0.55"/>\n'
            f'<rect x="{BL}" y="636" width="{BW}" height="10" fill="#00000040"/>\n'
            + "".join(f'<rect x="{x}" y="660" width="4" height="190" fill="#00000030"/>\n'
                      for x in range(BL + 20, R, 240)) +
            f'<rect x="{BL}" y="852" width="{BW}" height="16" fill="#1a1410"/>\n'
            f'<rect x="{BL}" y="860" width="{BW}" height="{B - 860}" fill="url(#floor)"/>\n'
            + "".join(f'<path d="M{x} 868 L{x * 1.6 - 576:.0f} {B}" stroke="#00000035" stroke-width="3"/>\n'
                      for x in range(-160, W + 161, 160)) + side + extra)
    return svg(BW, BH, body, view=f"{BL} {BT} {BW} {BH}")


def panel(x, y, w, h, face, edge, rx=28):
    """A raised plate with a soft shadow below it."""
    return (f'<rect x="{x + 14}" y="{y + 22}" width="{w}" height="{h}" rx="{rx}" fill="#00000055"/>\n'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{edge}"/>\n'
            f'<rect x="{x + 14}" y="{y + 14}" width="{w - 28}" height="{h - 28}" rx="{rx - 8}" fill="{face}"/>\n'
            f'<rect x="{x + 14}" y="{y + 14}" width="{w - 28}" height="10" rx="5" fill="#ffffff22"/>\n')


def display(x, y, w, h):
    """The dark glass where the masked input shows."""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="14" fill="#0d1a17" stroke="#3d5a50" stroke-width="4"/>\n'
            f'<rect x="{x + 8}" y="{y + 8}" width="{w - 16}" height="{h / 3:.0f}" rx="8" fill="#ffffff10"/>\n')


# --- lock buttons ---------------------------------------------------------------

def button(size, face, rim, lit=False):
    r = size / 2
    c = r
    glow = "#ffe9a8" if lit else face
    defs = radial("b", c - r * 0.3, c - r * 0.35, r * 1.2,
                  [(0, "#ffffff" if lit else "#f4f1e6"), (1, glow)])
    halo = (f'<circle cx="{c}" cy="{c}" r="{r - 2}" fill="#ffd86a" opacity="0.35"/>\n' if lit else "")
    return svg(size, size,
               f"<defs>{defs}</defs>\n{halo}"
               f'<circle cx="{c}" cy="{c + 5}" r="{r - 8}" fill="#00000060"/>\n'
               f'<circle cx="{c}" cy="{c}" r="{r - 8}" fill="{rim}"/>\n'
               f'<circle cx="{c}" cy="{c}" r="{r - 18}" fill="url(#b)"/>\n'
               f'<ellipse cx="{c - r * 0.2:.0f}" cy="{c - r * 0.35:.0f}" rx="{r * 0.35:.0f}" ry="{r * 0.15:.0f}" fill="#ffffff55"/>\n')


def back_arrow():
    return svg(160, 120,
               '<rect x="4" y="4" width="152" height="112" rx="24" fill="#23264a" stroke="#9aa3d9" stroke-width="4"/>\n'
               '<path d="M100 30 L52 60 L100 90" fill="none" stroke="#e8dcae" stroke-width="12" '
               'stroke-linecap="round" stroke-linejoin="round"/>\n')


# --- scene building ---------------------------------------------------------------

def obj(name, at=None, components=(), children=(), tag=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if at is not None:
        o["position"] = [round(at[0], 1), round(at[1], 1)]
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(path, order, size=None):
    s = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if size:
        s["size"] = list(size)
    return s


def text(label, at, size, font, color=(0.95, 0.92, 0.8, 1), align="Center", active=True):
    return obj(label, at, [{"type": "UiRect", "size": list(size), "raycastTarget": False},
                           {"type": "Text", "text": "", "fontSize": font, "color": list(color),
                            "alignment": align}], active=active)


def with_text(o, value):
    for c in o["components"]:
        if c["type"] == "Text":
            c["text"] = value
    return o


def back_exit(scene, room_name):
    return obj("Back", (140, 1000), [sprite("images/closeup/back.svg", 20), {"type": "BoxCollider2D", "size": [160, 120]},
                                     {"type": "Teleport", "sceneFrom": scene, "sceneToGO": room_name}], tag="Teleport")


def write_scene(name, comment, objects):
    body = json.dumps({"objects": objects}, ensure_ascii=False, indent=1)
    write(SCENES / f"{name}.scene.json", "".join(f"// {line}\n" for line in comment) + body + "\n")


def write_data(name, data):
    write(DATA / f"{name}.json", json.dumps(data, ensure_ascii=False, indent=2) + "\n")


def lock_buttons(folder, places, labels, size, face, rim, piece_type="SequencialInputController"):
    """Buttons with a lit copy as their child; `places` maps value -> (x, y)."""
    write(IMAGES / folder / "button.svg", button(size, face, rim))
    write(IMAGES / folder / "button_lit.svg", button(size, face, rim, lit=True))
    buttons, keys = [], []
    for value, (x, y) in places:
        name = f"Button{value}"
        buttons.append(obj(name, (x, y), [
            sprite(f"images/closeup/{folder}/button.svg", 5),
            {"type": "BoxCollider2D", "size": [size - 16, size - 16]},
            {"type": piece_type, "value": value},
            {"type": "PressLight", "light": f"Keypad/{name}/Lit"}],
            children=[obj("Lit", (0, 0), [sprite(f"images/closeup/{folder}/button_lit.svg", 6)])]))
        key = with_text(text(f"Key{value}", (x, y), (size, size), int(size * 0.42),
                             (0.2, 0.15, 0.1, 1)), labels[value])
        if not labels[value].isdigit():
            # A translation standing for one character ("Rooster" for 鸡) may be drawn smaller.
            key["components"][1]["smallestSize"] = size // 4
        keys.append(key)
    return buttons, keys


def lock_scene(name, room_name, comment, lock_type, data_type, answers, hints, places, labels, size,
               face, rim, background, extra_objects=(), screen_at=(960, 170),
               extra_components=(), solved_sound=None, opened_at=(960, 540)):
    folder = name.lower()
    write_data(f"{data_type}_{name}", {"type": data_type, "gameName": name})
    buttons, keys = lock_buttons(folder, places, labels, size, face, rim)
    lock = {"type": lock_type, "buttons": [f"Keypad/Button{v}" for v, _ in places],
            "screenText": "Labels/Screen", "hintText": "Labels/Hint",
            "placesText": "Labels/Places", "wrongSound": "Music/SE/sound_wrongcode",
            "answers": answers, "hints": hints, "gameData": f"data/{data_type}_{name}.json",
            # Opened, the keypad takes no more presses: the lock's ending runs once.
            "OnFinish": [{"object": "Opened", "component": "SceneObject", "method": "SetActive", "arg": True},
                         {"object": "Keypad", "component": lock_type, "method": "StopInput"}]}
    if solved_sound:  # heard once with the chime when the player solves it, not on a reload
        lock["solvedSound"] = solved_sound
    objects = [obj("Background", (960, 540), [sprite(f"images/closeup/{folder}/background.svg", 0)]),
               *extra_objects,
               obj("Keypad", None, [lock, *extra_components], buttons),
               obj("Opened", opened_at, [sprite(f"images/closeup/{folder}/opened.svg", 8)], active=False),
               back_exit(name, room_name),
               obj("Labels", None, [{"type": "Canvas", "sortOrder": 10}], [
                   # The prompt keeps its own label: the input's stars are cleared, it stays.
                   with_text(text("Prompt", (screen_at[0] - 140, screen_at[1]), (120, 80), 36,
                                  (0.55, 0.95, 0.75, 1)), "密码："),
                   with_text(text("Screen", screen_at, (560, 80), 48, (0.55, 0.95, 0.75, 1)), ""),
                   # One place per digit of the code, under the screen.
                   text("Places", (screen_at[0], screen_at[1] + 64), (420, 44), 34, (0.55, 0.95, 0.75, 0.8)),
                   text("Hint", (960, 70), (1400, 60), 34)]),
               obj("KeyLabels", None, [{"type": "Canvas", "sortOrder": 9}], keys)]
    write_scene(name, comment, objects)


def keypad_places(cx, top, step):
    places = []
    for v in range(1, 10):
        places.append((v, (cx + ((v - 1) % 3 - 1) * step, top + ((v - 1) // 3) * step)))
    places.append((0, (cx, top + 3 * step)))
    return places


def opened_glow(cx, cy, w, h, color, round_frame=False):
    """The glow round what a solved lock opens, on a canvas just round it: the
    "Opened" object stands at (cx, cy)."""
    rx, ry = w / 1.6, h / 1.6
    defs = radial("g", cx, cy, max(w, h) / 1.6, [(0, color), (1, "#00000000")])
    frame = (f'<circle cx="{cx}" cy="{cy}" r="{w / 2:.0f}" fill="none" stroke="{color}" stroke-width="10" opacity="0.9"/>\n'
             if round_frame else
             f'<rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" rx="30" fill="none" '
             f'stroke="{color}" stroke-width="10" opacity="0.9"/>\n')
    return svg(round(2 * rx), round(2 * ry), f"<defs>{defs}</defs>\n"
               f'<ellipse cx="{cx}" cy="{cy}" rx="{rx:.0f}" ry="{ry:.0f}" fill="url(#g)" opacity="0.55"/>\n'
               + frame, view=f"{cx - round(rx)} {cy - round(ry)} {round(2 * rx)} {round(2 * ry)}")


# --- the clock lock ------------------------------------------------------------------

def pocket_watch(hour, minute):
    """The cue: an old pocket watch stopped at hour:minute."""
    c = 180
    marks = "".join(
        f'<rect x="{c - 4}" y="{c - 128}" width="8" height="{22 if i % 3 == 0 else 12}" fill="#3a2c1e" '
        f'transform="rotate({i * 30} {c} {c})"/>\n' for i in range(12))
    ha = (hour % 12 + minute / 60) * 30
    ma = minute * 6
    defs = (radial("gold", 140, 120, 220, [(0, "#f7dd8c"), (1, "#8a6421")]) +
            radial("face", 160, 150, 170, [(0, "#fbf6e4"), (1, "#d8ceb0")]))
    return svg(360, 350, f"<defs>{defs}</defs>\n"
               f'<circle cx="{c}" cy="34" r="26" fill="none" stroke="url(#gold)" stroke-width="12"/>\n'
               f'<rect x="{c - 18}" y="50" width="36" height="30" rx="8" fill="url(#gold)"/>\n'
               f'<ellipse cx="{c + 10}" cy="{c + 70}" rx="160" ry="60" fill="#00000040"/>\n'
               f'<circle cx="{c}" cy="{c + 40}" r="160" fill="url(#gold)" transform="translate(0 -40)"/>\n'
               f'<circle cx="{c}" cy="{c}" r="138" fill="url(#face)" stroke="#6e5120" stroke-width="6"/>\n'
               + marks +
               f'<rect x="{c - 7}" y="{c - 70}" width="14" height="78" rx="7" fill="#2a1e14" transform="rotate({ha} {c} {c})"/>\n'
               f'<rect x="{c - 4}" y="{c - 112}" width="8" height="120" rx="4" fill="#2a1e14" transform="rotate({ma} {c} {c})"/>\n'
               f'<circle cx="{c}" cy="{c}" r="11" fill="#8a6421"/>\n'
               f'<path d="M{c - 90} {c - 70} Q{c - 40} {c - 120} {c + 30} {c - 118}" stroke="#ffffff70" stroke-width="10" fill="none" stroke-linecap="round"/>\n',
               view="0 0 360 350")


def clock_and_keypad():
    """The wall clock in close-up, its dial open: a wooden case with grain and a
    brass bezel, a glass glare, its shadow on the wall (the moon is at the upper
    left); the keypad its wooden plate with brass screws and a bezelled display;
    the stool the pocket watch lies on, near, at the lower left. No hands: they
    are lost, and they go on the clock in the room, not here."""
    defs = ('<defs><linearGradient id="clockwood" gradientUnits="userSpaceOnUse" x1="270" y1="190" x2="930" y2="850">'
            '<stop offset="0" stop-color="#7a5640"/><stop offset="0.5" stop-color="#5e4030"/><stop offset="1" stop-color="#3a271c"/></linearGradient>'
            '<linearGradient id="padwood" gradientUnits="userSpaceOnUse" x1="1180" y1="0" x2="1700" y2="0">'
            '<stop offset="0" stop-color="#4a3224"/><stop offset="0.35" stop-color="#6e4c36"/><stop offset="1" stop-color="#3e2a1e"/></linearGradient>'
            '<linearGradient id="stool" gradientUnits="userSpaceOnUse" x1="120" y1="0" x2="400" y2="0">'
            '<stop offset="0" stop-color="#6a4a36"/><stop offset="0.45" stop-color="#8a6448"/><stop offset="1" stop-color="#4a3224"/></linearGradient></defs>\n')
    clock = ('<circle cx="618" cy="544" r="332" fill="#05040c" fill-opacity="0.4"/>\n'
             '<circle cx="600" cy="520" r="330" fill="url(#clockwood)" stroke="#22160e" stroke-width="5"/>\n'
             + "".join(f'<circle cx="600" cy="520" r="{r}" fill="none" stroke="#22160e" stroke-width="2" stroke-opacity="0.3"/>\n'
                       for r in (322, 314, 304, 292, 282)) +
             '<path d="M330 420 A290 290 0 0 1 500 250" stroke="#e8c8a0" stroke-width="6" stroke-opacity="0.35" fill="none" stroke-linecap="round"/>\n'
             '<circle cx="600" cy="520" r="270" fill="none" stroke="#d4b36a" stroke-width="12"/>\n'
             '<circle cx="600" cy="520" r="276" fill="none" stroke="#5a4218" stroke-width="2"/>\n'
             '<circle cx="600" cy="520" r="262" fill="#e8e4c9" stroke="#8d8a78" stroke-width="6"/>\n'
             '<circle cx="600" cy="520" r="236" fill="none" stroke="#8d8a78" stroke-width="2" stroke-opacity="0.6"/>\n'
             + "".join(f'<rect x="594" y="282" width="12" height="30" fill="#4a3a2c" transform="rotate({i * 30} 600 520)"/>\n'
                       for i in range(12)) +
             "".join(f'<rect x="598" y="284" width="4" height="12" fill="#4a3a2c" transform="rotate({i * 6} 600 520)"/>\n'
                     for i in range(60) if i % 5) +
             '<circle cx="600" cy="520" r="14" fill="#4a3a2c"/>\n'
             '<path d="M420 360 A250 250 0 0 1 640 276 L630 300 A226 226 0 0 0 440 374 Z" fill="#ffffff" fill-opacity="0.14"/>\n')
    pad = ('<rect x="1198" y="236" width="520" height="690" rx="40" fill="#05040c" fill-opacity="0.4"/>\n'
           '<rect x="1180" y="210" width="520" height="690" rx="40" fill="#2e1e14"/>\n'
           '<rect x="1192" y="222" width="496" height="666" rx="32" fill="url(#padwood)"/>\n'
           + wood_grain(1200, 232, 480, 646, 31, opacity=0.28) +
           '<path d="M1200 870 V252 Q1200 230 1224 230 H1660" stroke="#e8c8a0" stroke-width="3" stroke-opacity="0.4" fill="none"/>\n'
           '<path d="M1680 256 V860 Q1680 880 1658 880 H1222" stroke="#000000" stroke-width="3" stroke-opacity="0.35" fill="none"/>\n'
           + "".join(f'<circle cx="{x}" cy="{y}" r="10" fill="#d4b36a" stroke="#5a4218" stroke-width="2.5"/>'
                     f'<path d="M{x - 6} {y + 4} L{x + 6} {y - 4}" stroke="#5a4218" stroke-width="2.5" stroke-linecap="round"/>\n'
                     for x, y in ((1222, 252), (1658, 252), (1222, 858), (1658, 858))) +
           '<rect x="1216" y="116" width="448" height="108" rx="20" fill="#6a4a2e" stroke="#2e1e14" stroke-width="4"/>\n'
           '<path d="M1226 124 H1654" stroke="#e8c8a0" stroke-width="2" stroke-opacity="0.45"/>\n'
           + display(1230, 130, 420, 80))
    stool = ('<ellipse cx="262" cy="1170" rx="180" ry="16" fill="#05040c" fill-opacity="0.55"/>\n'
             '<path d="M170 930 L150 1166 M354 930 L374 1166 M262 940 V1166" stroke="#3e2a1e" stroke-width="18" stroke-linecap="round"/>\n'
             '<path d="M162 1050 H362" stroke="#3e2a1e" stroke-width="10"/>\n'
             '<ellipse cx="262" cy="926" rx="150" ry="26" fill="#3e2a1e"/>\n'
             '<ellipse cx="262" cy="914" rx="150" ry="26" fill="url(#stool)" stroke="#22160e" stroke-width="4"/>\n'
             '<path d="M130 906 C190 890 320 890 392 904" stroke="#e8c8a0" stroke-width="3" stroke-opacity="0.35" fill="none"/>\n')
    return defs + clock + pad + stool


def bedroom_clock():
    name = "Bedroom_Clock"
    folder = name.lower()
    # the big wall clock in close-up, its dial opened to show the keypad
    extra = clock_and_keypad()
    write(IMAGES / folder / "background.svg", room("#2c2f55", "#161832", "#2a2034", 600, extra, "bedroom"))
    write(IMAGES / folder / "watch.svg", pocket_watch(7, 15))
    write(IMAGES / folder / "opened.svg", opened_glow(1440, 555, 520, 690, "#ffd86a"))
    lock_scene(name, "Bedroom",
               ["Chapter one: the close-up of the wall clock. A four-digit lock in two",
                "stages: the time the pocket watch stopped at (0715), then the day",
                "circled on the bedroom calendar (1204). Made by tools/make_closeups.py."],
               "CorrectSequentialInputPuzzle", "GameClocklock_SQ", ["0715", "1204"],
               ["第一道锁：怀表停在了几点几分？", "第二道锁：日历上圈起来的那一天"],
               keypad_places(1440, 330, 150), [str(v) for v in range(10)], 130,
               "#d9c9a3", "#6b4a2e", None,
               extra_objects=[obj("PocketWatch", (260, 800), [sprite(f"images/closeup/{folder}/watch.svg", 3, (240, 233))])],
               screen_at=(1440, 170),
               extra_components=(), opened_at=(1440, 555))
    # the clock lock is started by its manager
    path = SCENES / f"{name}.scene.json"
    text_ = path.read_text(encoding="utf-8")
    scene = json.loads("".join(l for l in text_.splitlines(True) if not l.startswith("//")))
    scene["objects"].insert(2, obj("LockManager", None, [{"type": "CorrectSequentialManager",
                                                          "correctSequentialInputPuzzle": "Keypad"}]))
    comment = [l[3:].rstrip("\n") for l in text_.splitlines(True) if l.startswith("//")]
    write_scene(name, comment, scene["objects"])


# --- the three laboratory locks ----------------------------------------------------------

def flask(x, level, tint):
    """A graduated cylinder with ten marks, filled to `level` of them."""
    top, bottom = 300, 760
    step = (bottom - top) / 10
    marks = "".join(f'<rect x="{x - 60}" y="{bottom - i * step:.0f}" width="{40 if i % 5 else 60}" height="5" fill="#dfe9f2"/>\n'
                    for i in range(1, 11))
    fill_top = bottom - level * step
    return (f'<rect x="{x - 70}" y="{top - 30}" width="140" height="{bottom - top + 50}" rx="16" fill="#ffffff18" stroke="#cfe2ee" stroke-width="5"/>\n'
            f'<rect x="{x - 62}" y="{fill_top:.0f}" width="124" height="{bottom - fill_top + 12:.0f}" rx="10" fill="{tint}" opacity="0.8"/>\n'
            f'<rect x="{x - 62}" y="{fill_top:.0f}" width="124" height="10" fill="#ffffff55"/>\n'
            + marks +
            f'<ellipse cx="{x}" cy="{bottom + 30}" rx="90" ry="16" fill="#00000050"/>\n')


def lab_glass():
    name = "Lab_Glass"
    folder = name.lower()
    extra = (panel(200, 200, 800, 640, "#24383f", "#13222a", 24) +
             f'<rect x="240" y="240" width="720" height="560" rx="12" fill="#9fd3e61c" stroke="#bfe6f2" stroke-width="4"/>\n'
             + flask(360, 5, "#6fd0b4") + flask(600, 2, "#d08acb") + flask(840, 8, "#e7c45c") +
             panel(1190, 210, 520, 690, "#3a4a52", "#1c2830", 30) + display(1230, 130, 420, 80))
    write(IMAGES / folder / "background.svg", room("#1f3a44", "#0e1c24", "#1a2630", 960, extra, "lab"))
    write(IMAGES / folder / "opened.svg", opened_glow(600, 520, 800, 640, "#9ff0ff"))
    lock_scene(name, "Lab_Main",
               ["Chapter three: the glass cabinet's lock. Three cylinders behind the",
                "glass, filled to 5, 2 and 8 of their ten marks, give the code 528.",
                "Made by tools/make_closeups.py."],
               "CorrectSequentialInputPuzzleGlass", "GameGlass_SQ", ["528"],
               ["柜门后的三支量筒，各装到第几格？"],
               keypad_places(1450, 330, 150), [str(v) for v in range(10)], 130,
               "#cfe3ea", "#35505a", None, screen_at=(1440, 170), solved_sound="Music/SE/sound_glass",
               opened_at=(600, 520))


ZODIAC = "鼠牛虎兔龙蛇马羊猴鸡"


def lab_snake():
    name = "Lab_Snake"
    folder = name.lower()
    cx, cy, r = 960, 560, 270
    places = []
    for v in range(10):
        a = -math.pi / 2 + v * 2 * math.pi / 10
        places.append((v, (cx + r * math.cos(a), cy + r * math.sin(a))))
    # a bronze ring with a snake coiled around it
    coil = " ".join(f"{'M' if i == 0 else 'L'}{cx + 170 * math.cos(i / 40 * 2 * math.pi):.0f} "
                    f"{cy + 170 * math.sin(i / 40 * 2 * math.pi) + 14 * math.sin(i * 1.3):.0f}" for i in range(41))
    extra = (f'<circle cx="{cx + 14}" cy="{cy + 24}" r="380" fill="#00000055"/>\n'
             f'<circle cx="{cx}" cy="{cy}" r="380" fill="#6e4a24"/>\n'
             f'<circle cx="{cx}" cy="{cy}" r="358" fill="#8d6530"/>\n'
             f'<circle cx="{cx}" cy="{cy}" r="200" fill="#5a3b1c"/>\n'
             f'<path d="{coil}" fill="none" stroke="#00000050" stroke-width="40" stroke-linecap="round" transform="translate(6 10)"/>\n'
             f'<path d="{coil}" fill="none" stroke="#2f5a2c" stroke-width="38" stroke-linecap="round"/>\n'
             f'<path d="{coil}" fill="none" stroke="#4f8a44" stroke-width="28" stroke-linecap="round"/>\n'
             # scales in two rows along the body, lit from above
             + "".join(f'<ellipse cx="{cx + (170 + side * 7) * math.cos(i / 80 * 2 * math.pi):.0f}" '
                       f'cy="{cy + (170 + side * 7) * math.sin(i / 80 * 2 * math.pi) + 14 * math.sin(i / 2 * 1.3):.0f}" '
                       f'rx="6" ry="4" fill="{"#8fc46a" if side < 0 else "#3a6a34"}" '
                       f'transform="rotate({i / 80 * 360 + 90:.0f} {cx + (170 + side * 7) * math.cos(i / 80 * 2 * math.pi):.0f} '
                       f'{cy + (170 + side * 7) * math.sin(i / 80 * 2 * math.pi) + 14 * math.sin(i / 2 * 1.3):.0f})"/>\n'
                       for i in range(4, 78) for side in (-1, 1)) +
             f'<ellipse cx="{cx + 176}" cy="{cy - 10}" rx="36" ry="26" fill="#3f6b3a"/>\n'
             f'<circle cx="{cx + 186}" cy="{cy - 18}" r="6" fill="#f3e27a"/>\n'
             f'<path d="M{cx + 210} {cy - 6} l26 -6 m-26 6 l26 8" stroke="#c8453c" stroke-width="4"/>\n'
             + display(760, 100, 400, 80))
    write(IMAGES / folder / "background.svg", room("#2a2b3c", "#14141f", "#231c20", 960, extra, "lab"))
    write(IMAGES / folder / "opened.svg", opened_glow(cx, cy, 770, 770, "#b6f08a", round_frame=True))
    lock_scene(name, "Lab_Main",
               ["Chapter three: the zodiac lock on the laboratory wall. Ten animals",
                "round a bronze ring; the snake bites its tail: from the snake on, four",
                "animals in a row (蛇 马 羊 猴 = 5678). Made by tools/make_closeups.py."],
               "CorrectSequentialInputPuzzleSnake", "GameSnake_SQ", ["5678"],
               ["蛇咬着自己的尾巴：从蛇起，顺着生肖数四个"],
               places, list(ZODIAC), 120, "#e9d29a", "#7a5524", None,
               screen_at=(960, 140),
               extra_components=(), opened_at=(cx, cy))
    path = SCENES / f"{name}.scene.json"
    text_ = path.read_text(encoding="utf-8")
    scene = json.loads("".join(l for l in text_.splitlines(True) if not l.startswith("//")))
    scene["objects"].insert(2, obj("SnakeManager", None, [{"type": "CorrectSequentialInputPuzzleSnakeManager"}]))
    comment = [l[3:].rstrip("\n") for l in text_.splitlines(True) if l.startswith("//")]
    write_scene(name, comment, scene["objects"])


def lab_suit():
    name = "Lab_Suit"
    folder = name.lower()
    # the suit locker's door, seen close: a steel door in its frame with the
    # frame's side in shadow, vents lit from above, hinges, the handle, and the
    # name plate's holder with its card left blank
    extra = (f'<rect x="262" y="70" width="636" height="820" fill="#12161c"/>\n'
             f'<path d="M860 96 L898 70 V890 L860 870 Z" fill="#0c1014"/>\n'
             f'<rect x="318" y="140" width="560" height="760" rx="10" fill="#00000055"/>\n'
             + "<defs>" + linear("door", 300, 0, 860, 0, [(0, "#3e4a56"), (0.4, "#66747e"), (0.75, "#58666f"),
                                                           (1, "#333d46")]) + "</defs>\n" +
             f'<rect x="300" y="120" width="560" height="760" rx="10" fill="url(#door)" stroke="#1c2228" stroke-width="6"/>\n'
             f'<rect x="330" y="150" width="500" height="700" rx="8" fill="none" stroke="#262e36" stroke-width="6"/>\n'
             f'<path d="M334 152 H826" stroke="#b8c6d0" stroke-width="3" stroke-opacity="0.6"/>\n'
             + "".join(f'<rect x="380" y="{y}" width="400" height="14" rx="7" fill="#161c22"/>\n'
                       f'<path d="M386 {y + 16} H774" stroke="#a8b8c2" stroke-width="3" stroke-opacity="0.5"/>\n'
                       for y in range(200, 360, 32)) +
             f'<rect x="440" y="470" width="280" height="120" rx="8" fill="#2a323a" stroke="#9aa8b2" stroke-width="6"/>\n'
             f'<rect x="458" y="488" width="244" height="84" fill="#e2e4de"/>\n'
             f'<rect x="458" y="488" width="244" height="16" fill="#000000" fill-opacity="0.08"/>\n'
             + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#9aa8b2"/>\n' for x in (452, 708) for y in (482, 578)) +
             f'<rect x="808" y="478" width="26" height="120" rx="10" fill="#00000060"/>\n'
             f'<rect x="798" y="470" width="26" height="120" rx="10" fill="#aab6c0" stroke="#2c3439" stroke-width="4"/>\n'
             f'<path d="M806 480 V580" stroke="#ffffff" stroke-width="3" stroke-opacity="0.6"/>\n'
             f'<rect x="288" y="200" width="18" height="70" rx="4" fill="#8c9aa4"/>\n'
             f'<rect x="288" y="720" width="18" height="70" rx="4" fill="#8c9aa4"/>\n'
             f'<path d="M380 680 l90 -10 M600 740 l70 14 M420 790 l40 4" stroke="#c8d4dc" stroke-width="2" stroke-opacity="0.3"/>\n'
             f'<rect x="330" y="800" width="500" height="50" fill="#2a323a"/>\n'
             + panel(1190, 210, 520, 690, "#444c54", "#22282e", 30) + display(1230, 130, 420, 80))
    write(IMAGES / folder / "background.svg", room("#2b3140", "#141822", "#1d1e26", 580, extra, "lab"))
    write(IMAGES / folder / "opened.svg", opened_glow(580, 500, 560, 760, "#ffe6a6"))
    lock_scene(name, "Lab_Main",
               ["Chapter three: the suit locker's lock, four digits: the date on the",
                "doctor's badge in the laboratory, 三月十六日 (0316).",
                "Made by tools/make_closeups.py."],
               "CorrectSequentialInputPuzzleSuit", "GameSuit_SQ", ["0316"],
               ["柜门上的名牌空着：博士胸牌上的日期是哪天？"],
               keypad_places(1450, 330, 150), [str(v) for v in range(10)], 130,
               "#d6d9dc", "#4a525a", None, screen_at=(1440, 170), solved_sound="Music/SE/sound_unlock",
               opened_at=(580, 500))


# --- the boards ---------------------------------------------------------------------------

def tiles_of(folder, picture_body, width, height, cols, rows):
    """Cuts the picture into cols x rows tiles, each an SVG showing its part."""
    tw, th = width // cols, height // rows
    paths = []
    for r in range(rows):
        for c in range(cols):
            value = r * cols + c + 1
            # a faint dark line round each tile: the picture reads whole when solved
            edge = (f'<rect x="{c * tw + 1}" y="{r * th + 1}" width="{tw - 2}" height="{th - 2}" '
                    f'fill="none" stroke="#00000030" stroke-width="2"/>\n')
            write(IMAGES / folder / f"tile{value}.svg",
                  svg(tw, th, picture_body + edge, view=f"{c * tw} {r * th} {tw} {th}"))
            paths.append(f"images/closeup/{folder}/tile{value}.svg")
    write(IMAGES / folder / "picture.svg", svg(width, height, picture_body))
    return tw, th


def board_scene(name, room_name, comment, board_type, data_type, folder, cols, rows, tw, th, centre,
                start, background_extra_objects=(), extra_fields=None, hint="", unlock="拼好了！",
                extra_objects=(), board_name="Board", tile_size=None, tile_sprites=None, solved_sound=None):
    cx, cy = centre
    places = []
    for r in range(rows):
        for c in range(cols):
            places.append((cx + (c - (cols - 1) / 2) * tw, cy + (r - (rows - 1) / 2) * th))
    tiles = []
    for place, value in enumerate(start):
        tname = f"Tile{value}"
        sprite_path = tile_sprites[value] if tile_sprites else f"images/closeup/{folder}/tile{value}.svg"
        tiles.append(obj(tname, places[place], [
            sprite(sprite_path, 4, tile_size),
            {"type": "BoxCollider2D", "size": [tw - 8, th - 8]},
            {"type": "PositionController", "value": value},
            {"type": "PressLight", "light": f"{board_name}/{tname}/Lit"}],
            children=[obj("Lit", (0, 0), [sprite(f"images/closeup/{folder}/tile_lit.svg", 5, (tw, th))])]))
    board = {"type": board_type, "tiles": [f"{board_name}/Tile{v}" for v in start],
             "unlockText": "Labels/Unlock", "hintText": "Labels/Hint",
             "correctString": "".join(str(v) for v in sorted(start)) if not extra_fields or "correctString" not in extra_fields else extra_fields["correctString"],
             "gameData": f"data/{data_type}_{name}.json"}
    if extra_fields:
        board.update(extra_fields)
    if solved_sound:  # heard once with the chime when the player solves it, not on a reload
        board["solvedSound"] = solved_sound
    write(IMAGES / folder / "tile_lit.svg",
          svg(tw, th, f'<rect x="3" y="3" width="{tw - 6}" height="{th - 6}" fill="#fff3c0" opacity="0.28" '
                      f'stroke="#ffe08a" stroke-width="6"/>\n'))
    objects = [obj("Background", (960, 540), [sprite(f"images/closeup/{folder}/background.svg", 0)]),
               *background_extra_objects,
               obj(board_name, None, [board] + (board.pop("_more", [])), tiles),
               *extra_objects,
               back_exit(name, room_name),
               obj("Labels", None, [{"type": "Canvas", "sortOrder": 10}], [
                   with_text(text("Hint", (960, 70), (1400, 60), 34), hint),
                   with_text(text("Unlock", (960, 70), (1000, 70), 48, (1, 0.9, 0.55, 1), active=False), unlock)])]
    write_scene(name, comment, objects)


def flower_picture():
    """A vase of flowers under the window: the colour picture to restore."""
    defs = (linear("sky", 0, 0, 0, 660, [(0, "#2b3d7a"), (1, "#7a5f9e")]) +
            linear("vase", 250, 400, 410, 660, [(0, "#4f8fb3"), (1, "#1f4a66")]) +
            radial("sun", 520, 160, 160, [(0, "#ffe9a8"), (1, "#ffe9a800")]))
    petals = ""
    flowers = [(250, 250, "#e0445a"), (340, 190, "#f2c14e"), (420, 270, "#b06ad9"),
               (200, 330, "#f08fb0"), (460, 360, "#ffffff"), (320, 300, "#ff8a3d")]
    for fx, fy, col in flowers:
        petals += f'<path d="M330 480 Q{(fx + 330) / 2:.0f} {(fy + 480) / 2 + 40:.0f} {fx} {fy}" stroke="#3f7a3a" stroke-width="8" fill="none"/>\n'
    for fx, fy, col in flowers:
        for k in range(6):
            a = k * math.pi / 3
            petals += (f'<ellipse cx="{fx + 26 * math.cos(a):.0f}" cy="{fy + 26 * math.sin(a):.0f}" rx="22" ry="14" '
                       f'fill="{col}" transform="rotate({k * 60} {fx + 26 * math.cos(a):.0f} {fy + 26 * math.sin(a):.0f})"/>\n')
        petals += f'<circle cx="{fx}" cy="{fy}" r="14" fill="#f7e07a"/>\n'
    return (f"<defs>{defs}</defs>\n"
            '<rect width="660" height="660" fill="url(#sky)"/>\n'
            '<circle cx="520" cy="160" r="160" fill="url(#sun)"/>\n'
            '<circle cx="520" cy="150" r="50" fill="#fff4c8"/>\n'
            '<rect x="0" y="500" width="660" height="160" fill="#5a3b2a"/>\n'
            '<rect x="0" y="500" width="660" height="14" fill="#7a5238"/>\n'
            # two fallen petals: the table's two corners must not be tiles alike
            '<ellipse cx="96" cy="586" rx="20" ry="11" fill="#f08fb0" transform="rotate(-20 96 586)"/>\n'
            '<ellipse cx="138" cy="602" rx="18" ry="10" fill="#f08fb0" transform="rotate(25 138 602)"/>\n'
            + petals +
            '<path d="M270 470 Q250 560 290 640 L370 640 Q410 560 390 470 Z" fill="url(#vase)"/>\n'
            '<rect x="266" y="458" width="128" height="22" rx="10" fill="#2f6e8f"/>\n'
            '<path d="M292 500 Q284 560 304 620" stroke="#ffffff55" stroke-width="10" fill="none" stroke-linecap="round"/>\n'
            '<rect x="0" y="0" width="660" height="660" fill="none" stroke="#2a1c12" stroke-width="8"/>\n')


def easel_frame():
    """The painting's frame on the easel: wood with grain round a gilt lip, a
    lit top edge, the easel's legs and ledge behind and below it, their
    shadows on the floor, the lamp's warm light from above."""
    out = ('<defs><linearGradient id="frame" gradientUnits="userSpaceOnUse" x1="570" y1="0" x2="1350" y2="0">'
           '<stop offset="0" stop-color="#4a3020"/><stop offset="0.4" stop-color="#7a5436"/><stop offset="1" stop-color="#452c1c"/></linearGradient>'
           '<linearGradient id="leg" gradientUnits="userSpaceOnUse" x1="0" y1="60" x2="0" y2="1010">'
           '<stop offset="0" stop-color="#6a4a30"/><stop offset="1" stop-color="#3a2616"/></linearGradient>'
           '<radialGradient id="easelglow" gradientUnits="userSpaceOnUse" cx="960" cy="60" r="820">'
           '<stop offset="0" stop-color="#f3d9a0" stop-opacity="0.15"/><stop offset="1" stop-color="#f3d9a0" stop-opacity="0"/></radialGradient></defs>\n'
           '<circle cx="960" cy="60" r="820" fill="url(#easelglow)"/>\n'
           # the easel: a back leg, two front legs, their shadows
           '<ellipse cx="960" cy="1012" rx="470" ry="20" fill="#05040c" fill-opacity="0.5"/>\n'
           '<path d="M952 110 L968 110 L1010 960 L994 962 Z" fill="#2e1e12"/>\n'
           '<path d="M934 104 L966 104 L640 1004 L604 1000 Z M954 104 L986 104 L1316 1000 L1280 1004 Z" fill="url(#leg)" stroke="#1e120a" stroke-width="4" stroke-linejoin="round"/>\n'
           '<path d="M944 108 L616 998" stroke="#c89a6a" stroke-width="2" stroke-opacity="0.4"/>\n'
           # the frame and its shadow on the easel
           '<rect x="586" y="172" width="780" height="780" rx="14" fill="#000000" fill-opacity="0.35"/>\n'
           '<rect x="570" y="150" width="780" height="780" rx="14" fill="url(#frame)" stroke="#1e120a" stroke-width="5"/>\n'
           + wood_grain(576, 156, 768, 56, 21, opacity=0.3) + wood_grain(576, 868, 768, 56, 22, opacity=0.3) +
           '<path d="M578 922 V166 Q578 158 588 158 H1336" stroke="#e0b080" stroke-width="3" stroke-opacity="0.45" fill="none"/>\n'
           '<path d="M1342 166 V912 Q1342 922 1332 922 H584" stroke="#000000" stroke-width="3" stroke-opacity="0.35" fill="none"/>\n'
           '<rect x="610" y="190" width="700" height="700" rx="4" fill="#2a1a10" stroke="#d4b36a" stroke-width="8"/>\n'
           '<path d="M606 886 V190 Q606 186 610 186 H1310" stroke="#fff0c0" stroke-width="2" stroke-opacity="0.6" fill="none"/>\n'
           # the easel's ledge under the frame
           '<rect x="540" y="928" width="840" height="30" rx="6" fill="#6a4a30" stroke="#1e120a" stroke-width="4"/>\n'
           '<path d="M546 931 H1374" stroke="#d8a878" stroke-width="2" stroke-opacity="0.5"/>\n'
           '<rect x="544" y="958" width="832" height="8" fill="#000000" fill-opacity="0.3"/>\n')
    return out


def flower_color():
    name = "Flower_Color"
    folder = name.lower()
    frame = easel_frame()
    write(IMAGES / folder / "background.svg", room("#3b2d4f", "#1c1628", "#2b1f24", 960, frame, "flower"))
    tw, th = tiles_of(folder, flower_picture(), 660, 660, 3, 3)
    write_data(f"GameColor_SQ_{name}", {"type": "GameColor_SQ", "gameName": name})
    board_scene(name, "Flower_main",
                ["Chapter two: the colour picture on the flower-room wall, cut into nine",
                 "tiles. Tap two tiles to swap them; the picture whole (tiles 1 to 9 in",
                 "reading order) solves it. Made by tools/make_closeups.py."],
                "JigSawPuzzleColor", "GameColor_SQ", folder, 3, 3, tw, th, (960, 540),
                [5, 9, 2, 7, 1, 4, 3, 8, 6], hint="把打乱的画拼回原样：依次点两块交换位置",
                unlock="画拼好了！")


def lab_picture():
    """The laboratory's emblem on the control box: a flask in a gear under stars."""
    defs = (radial("bg", 360, 240, 420, [(0, "#2f5f6e"), (1, "#10242c")]) +
            linear("liq", 0, 260, 0, 420, [(0, "#7ff0c8"), (1, "#2a9a7a")]))
    teeth = "".join(f'<rect x="345" y="40" width="30" height="50" rx="6" fill="#b8c4c8" transform="rotate({k * 30} 360 240)"/>\n'
                    for k in range(12))
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="{s}" fill="#fff6c8"/>\n'
                    for x, y, s in [(80, 70, 5), (640, 90, 6), (600, 400, 4), (110, 390, 6), (200, 150, 3), (520, 60, 3)])
    return (f"<defs>{defs}</defs>\n"
            '<rect width="720" height="480" fill="url(#bg)"/>\n' + stars + teeth +
            '<circle cx="360" cy="240" r="170" fill="#b8c4c8"/>\n'
            '<circle cx="360" cy="240" r="140" fill="#1c3a44"/>\n'
            '<path d="M330 130 L390 130 L390 220 L450 350 Q456 370 436 370 L284 370 Q264 370 270 350 L330 220 Z" '
            'fill="#e8f6fa" opacity="0.9"/>\n'
            '<path d="M300 290 L420 290 L450 350 Q456 370 436 370 L284 370 Q264 370 270 350 Z" fill="url(#liq)"/>\n'
            '<circle cx="340" cy="320" r="10" fill="#ffffff90"/><circle cx="380" cy="340" r="7" fill="#ffffff90"/>\n'
            '<rect x="320" y="118" width="80" height="18" rx="6" fill="#8aa0a8"/>\n'
            '<rect x="0" y="0" width="720" height="480" fill="none" stroke="#0a1418" stroke-width="8"/>\n')


def lab_box():
    name = "Lab_Box"
    folder = name.lower()
    box = panel(540, 200, 840, 600, "#4b555c", "#262c31", 20) + \
        "".join(f'<circle cx="{x}" cy="{y}" r="10" fill="#8a949a"/>\n' for x in (580, 1340) for y in (240, 760))
    write(IMAGES / folder / "background.svg", room("#1f2d36", "#0e161c", "#192026", 960, box, "lab"))
    tw, th = tiles_of(folder, lab_picture(), 720, 480, 3, 2)
    write_data(f"GameBox_SQ_{name}", {"type": "GameBox_SQ", "gameName": name})
    board_scene(name, "Lab_Main",
                ["Chapter three: the control box's picture lock, six tiles of the",
                 "laboratory's emblem. Solved, it saves the game. Made by",
                 "tools/make_closeups.py."],
                "JigSawPuzzleBox", "GameBox_SQ", folder, 3, 2, tw, th, (960, 500),
                [4, 6, 1, 3, 5, 2], hint="控制箱上的图案被打乱了：拼回实验室的标志",
                unlock="控制箱打开了！", solved_sound="Music/SE/sound_electric")


BOOKS = [  # value (BookName), name, cover, the mark on its spine and in the band
    (1, "Bred", "#b8343c", "circle"), (2, "Bblack", "#26242a", "diamond"),
    (3, "Bpurple", "#6a3c8c", "moon"), (4, "Byellow", "#d9a62e", "star"),
    (5, "Bgreen", "#3f7a46", "triangle")]
MARK_FILL, MARK_INK = "#f2e6c0", "#21160f"


def num(v):
    text = f"{v:.1f}"
    return text[:-2] if text.endswith(".0") else text


def mark(kind, cx, cy, r, sw):
    """A book's mark, so that its colour is not the only thing that names it."""
    st = f'fill="{MARK_FILL}" stroke="{MARK_INK}" stroke-width="{sw}" stroke-linejoin="round"'
    points = lambda ps: " ".join(f"{num(x)},{num(y)}" for x, y in ps)
    if kind == "circle":
        return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r * 0.82)}" {st}/>'
    if kind == "star":
        ps = [(cx + (r * 1.05 if i % 2 == 0 else r * 0.4725) * math.cos(math.radians(-90 + i * 36)),
               cy + (r * 1.05 if i % 2 == 0 else r * 0.4725) * math.sin(math.radians(-90 + i * 36))) for i in range(10)]
        return f'<polygon points="{points(ps)}" {st}/>'
    if kind == "triangle":
        return f'<polygon points="{points([(cx, cy - r), (cx + r * 0.95, cy + r * 0.72), (cx - r * 0.95, cy + r * 0.72)])}" {st}/>'
    if kind == "diamond":
        return f'<polygon points="{points([(cx, cy - r), (cx + r * 0.72, cy), (cx, cy + r), (cx - r * 0.72, cy)])}" {st}/>'
    # the moon: the disc less a smaller one shifted right
    r2, d = r * 0.85, r * 0.5
    x = (d * d + r * r - r2 * r2) / (2 * d)
    y = math.sqrt(r * r - x * x)
    x0 = cx - r * 0.12 + x
    return (f'<path d="M{num(x0)} {num(cy - y)} A{num(r)} {num(r)} 0 1 0 {num(x0)} {num(cy + y)} '
            f'A{num(r2)} {num(r2)} 0 1 1 {num(x0)} {num(cy - y)} Z" {st}/>')


def book(color, kind):
    return svg(120, 340,
               f'<rect x="6" y="4" width="108" height="332" rx="8" fill="{color}"/>\n'
               f'<rect x="6" y="4" width="18" height="332" rx="6" fill="#ffffff22"/>\n'
               f'<rect x="6" y="40" width="108" height="10" fill="#e8d9a8"/>\n'
               f'<rect x="6" y="290" width="108" height="10" fill="#e8d9a8"/>\n'
               f'<rect x="28" y="114" width="64" height="102" rx="8" fill="#0000006b" stroke="#e8d9a8" stroke-width="3"/>\n'
               + mark(kind, 60, 165, 23, 3) + '\n'
               f'<rect x="6" y="4" width="108" height="332" rx="8" fill="none" stroke="#00000060" stroke-width="4"/>\n')


def wood_grain(x, y, w, h, seed, colour="#1e120a", opacity=0.35):
    """A few long, slightly wavy grain lines across a board, as one path."""
    rnd = __import__("random").Random(seed)
    lines = []
    for i in range(max(2, h // 14)):
        yy = y + (i + 0.5) * h / max(2, h // 14) + rnd.uniform(-3, 3)
        a, b = rnd.uniform(-4, 4), rnd.uniform(-4, 4)
        lines.append(f"M{x + 4} {num(yy)} C{num(x + w * 0.3)} {num(yy + a)} {num(x + w * 0.7)} {num(yy + b)} {x + w - 4} {num(yy)}")
    return (f'<path d="{" ".join(lines)}" stroke="{colour}" stroke-width="2" stroke-opacity="{opacity}" '
            f'fill="none" stroke-linecap="round"/>\n')


def bookcase(band):
    """The shelf the five books stand on: a wooden case with a crown, a back
    of boards in its own shadow, the shelf the books stand on, a drawer, feet
    and its shadow on the floor; the band's brass-framed plaque above it, lit
    by the room's lamp above the middle; the table the real book falls to."""
    wood = ('<defs><linearGradient id="case" gradientUnits="userSpaceOnUse" x1="560" y1="0" x2="1360" y2="0">'
            '<stop offset="0" stop-color="#3e2616"/><stop offset="0.4" stop-color="#6a4630"/><stop offset="1" stop-color="#3a2414"/></linearGradient>'
            '<linearGradient id="inside" gradientUnits="userSpaceOnUse" x1="0" y1="300" x2="0" y2="682">'
            '<stop offset="0" stop-color="#0e0805"/><stop offset="1" stop-color="#2a1a10"/></linearGradient>'
            '<linearGradient id="board" gradientUnits="userSpaceOnUse" x1="0" y1="682" x2="0" y2="722">'
            '<stop offset="0" stop-color="#a07050"/><stop offset="0.25" stop-color="#7a5238"/><stop offset="1" stop-color="#4a3020"/></linearGradient>'
            '<linearGradient id="tabletop" gradientUnits="userSpaceOnUse" x1="1440" y1="0" x2="1820" y2="0">'
            '<stop offset="0" stop-color="#5a3c26"/><stop offset="0.45" stop-color="#7e583a"/><stop offset="1" stop-color="#503420"/></linearGradient>'
            '<radialGradient id="shelfglow" gradientUnits="userSpaceOnUse" cx="960" cy="80" r="760">'
            '<stop offset="0" stop-color="#f3d9a0" stop-opacity="0.16"/><stop offset="1" stop-color="#f3d9a0" stop-opacity="0"/></radialGradient></defs>\n')
    out = wood + '<circle cx="960" cy="80" r="760" fill="url(#shelfglow)"/>\n'
    # its shadow on the wall and the floor
    out += ('<rect x="576" y="262" width="800" height="600" rx="10" fill="#000000" fill-opacity="0.3"/>\n'
            '<ellipse cx="968" cy="866" rx="430" ry="18" fill="#05040c" fill-opacity="0.55"/>\n')
    # feet, case, crown
    out += ('<path d="M584 818 h34 v40 h-28 Z M1336 818 h-34 v40 h28 Z" fill="#2e1c10"/>\n'
            '<rect x="560" y="266" width="800" height="556" rx="8" fill="url(#case)" stroke="#1e120a" stroke-width="5"/>\n'
            + wood_grain(566, 270, 788, 548, 4) +
            '<rect x="546" y="248" width="828" height="26" rx="6" fill="#5a3a24" stroke="#1e120a" stroke-width="4"/>\n'
            '<path d="M552 252 H1368" stroke="#c89a6a" stroke-width="3" stroke-opacity="0.55"/>\n')
    # the inside: boards of the back, the top's shadow, the books' shelf
    out += ('<rect x="600" y="300" width="720" height="384" fill="url(#inside)" stroke="#140c06" stroke-width="4"/>\n'
            '<path d="' + " ".join(f"M{x} 302 V682" for x in range(690, 1320, 90)) +
            '" stroke="#000000" stroke-width="3" stroke-opacity="0.35"/>\n'
            '<rect x="602" y="302" width="716" height="40" fill="#000000" fill-opacity="0.3"/>\n'
            '<rect x="602" y="652" width="716" height="30" fill="#000000" fill-opacity="0.22"/>\n'
            '<rect x="580" y="682" width="760" height="40" fill="url(#board)" stroke="#1e120a" stroke-width="3"/>\n'
            '<path d="M582 684 H1338" stroke="#d8a878" stroke-width="2" stroke-opacity="0.6"/>\n'
            '<rect x="582" y="722" width="756" height="10" fill="#000000" fill-opacity="0.35"/>\n')
    # a drawer below the shelf, with a brass pull
    out += ('<rect x="620" y="742" width="680" height="62" rx="4" fill="#583a24" stroke="#1e120a" stroke-width="4"/>\n'
            + wood_grain(624, 746, 672, 54, 9, opacity=0.3) +
            '<path d="M624 745 H1296" stroke="#c89a6a" stroke-width="2" stroke-opacity="0.4"/>\n'
            '<rect x="920" y="764" width="80" height="16" rx="8" fill="#d4b36a" stroke="#5a4218" stroke-width="3"/>\n'
            '<path d="M930 768 H990" stroke="#fff0c0" stroke-width="2" stroke-opacity="0.6"/>\n')
    # the band's plaque, framed in brass and screwed to the wall
    out += ('<rect x="668" y="140" width="600" height="110" rx="14" fill="#000000" fill-opacity="0.35"/>\n'
            '<rect x="660" y="130" width="600" height="110" rx="14" fill="#3a2518" stroke="#b8934a" stroke-width="5"/>\n'
            '<path d="M668 136 H1252" stroke="#f0d890" stroke-width="2" stroke-opacity="0.5"/>\n'
            '<circle cx="674" cy="185" r="6" fill="#d4b36a" stroke="#5a4218" stroke-width="2"/>'
            '<circle cx="1246" cy="185" r="6" fill="#d4b36a" stroke="#5a4218" stroke-width="2"/>\n' + band)
    # the reading nook's table where the real book will lie
    out += ('<ellipse cx="1630" cy="884" rx="220" ry="14" fill="#05040c" fill-opacity="0.5"/>\n'
            '<path d="M1470 798 h24 v84 h-24 Z M1766 798 h24 v84 h-24 Z" fill="#3e2818" stroke="#1e120a" stroke-width="3"/>\n'
            '<path d="M1494 820 H1766" stroke="#3e2818" stroke-width="10"/>\n'
            '<rect x="1440" y="760" width="380" height="40" rx="10" fill="url(#tabletop)" stroke="#1e120a" stroke-width="4"/>\n'
            + wood_grain(1446, 764, 368, 30, 12, opacity=0.3) +
            '<path d="M1450 763 H1810" stroke="#d8a878" stroke-width="2" stroke-opacity="0.5"/>\n')
    return out


def flower_bookshelf():
    name = "Flower_Bookshelf"
    folder = name.lower()
    order = [1, 4, 5, 3, 2]  # red, yellow, green, purple, black: the colour band's order
    look = {v: (c, k) for v, _, c, k in BOOKS}
    band = "".join(f'<rect x="{690 + i * 108}" y="150" width="100" height="70" rx="10" fill="{look[v][0]}" '
                   f'stroke="#e8d9a8" stroke-width="5"/>\n' + mark(look[v][1], 740 + i * 108, 185, 25, 3.5) + '\n'
                   for i, v in enumerate(order))
    shelf = bookcase(band)
    write(IMAGES / folder / "background.svg", room("#34304f", "#191629", "#2a2024", 960, shelf, "flower"))
    sprites = {}
    for value, bname, color, kind in BOOKS:
        write(IMAGES / folder / f"book_{bname}.svg", book(color, kind))
        sprites[value] = f"images/closeup/{folder}/book_{bname}.svg"
    write(IMAGES / folder / "real_book.svg", svg(300, 120,
          '<rect x="10" y="30" width="280" height="80" rx="10" fill="#00000050"/>\n'
          '<rect x="6" y="10" width="280" height="84" rx="10" fill="#8c2f5a"/>\n'
          '<rect x="6" y="10" width="280" height="16" rx="6" fill="#f1e6c8"/>\n'
          '<circle cx="146" cy="58" r="22" fill="#f2c14e"/><circle cx="146" cy="58" r="10" fill="#e0445a"/>\n'))
    write_data(f"GameBookS_SQ_{name}", {"type": "GameBookS_SQ", "gameName": name,
                                        "bookDataList": [{"bookName": b} for _, b, _, _ in BOOKS]})
    start = [2, 5, 1, 3, 4]
    board_scene(name, "Flower_main",
                ["Chapter two: the flower-room bookshelf. Five books to order by the",
                 "colour band above the shelf (red, yellow, green, purple, black =",
                 "14532); the shelf's ending shows the real book on the table.",
                 "Made by tools/make_closeups.py."],
                "JigSawPuzzle", "GameBookS_SQ", folder, 5, 1, 150, 340, (960, 510),
                start, hint="照着书架顶上的彩色标记，把书排好",
                unlock="书架咔哒一声：有本书掉了出来",
                extra_fields={"correctString": "".join(str(v) for v in order),
                              "gameDataArray": [f"data/GameBookS_SQ_{name}.json"],
                              "_more": [{"type": "BookShelfOnfinish", "realbook": "RealBook"}],
                              "OnFinish": [{"object": "Shelf", "component": "BookShelfOnfinish", "method": "onbookfinish"}]},
                board_name="Shelf", tile_size=(120, 340), tile_sprites=sprites,
                extra_objects=[obj("RealBook", (1630, 730), [sprite(f"images/closeup/{folder}/real_book.svg", 6)]),
                               obj("ShelfManager", None, [{"type": "JigSawManager", "JigSawPuzzle": "Shelf"}])])

# --- the close-ups' end-to-end replays -----------------------------------------------

REPLAYS = ROOT / "tests" / "data" / "e2e"

# name: (room, the room's marker, what the room's seeded save has done, the
# solving taps). A lock's taps are its key values; a board's are pairs of
# places, each pair swapping the two tiles standing there.
SOLUTIONS = {
    "Bedroom_Clock": ("Bedroom", "WallClock", '"BedsideDrawer": true', "Keypad", [0, 7, 1, 5, 1, 2, 0, 4]),
    "Flower_Bookshelf": ("Flower_main", "BookshelfBooks", "", "Shelf", [(0, 2), (1, 4), (2, 4)]),
    "Flower_Color": ("Flower_main", "Easel/EaselSketch", '"Easel": true', "Board",
                     [(0, 4), (1, 2), (2, 6), (3, 5), (5, 8), (6, 8)]),
    "Lab_Glass": ("Lab_Main", "GlassKeypad", "", "Keypad", [5, 2, 8]),
    "Lab_Snake": ("Lab_Main", "SnakeDial", "", "Keypad", [5, 6, 7, 8]),
    "Lab_Suit": ("Lab_Main", "SuitKeypad", "", "Keypad", [0, 3, 1, 6]),
    "Lab_Box": ("Lab_Main", "ControlBox/BoxPanel", '"ControlBox": true', "Board", [(0, 2), (1, 5), (2, 3)]),
}


def board_start(name):
    """The tile values in place order, as the scene file lays them out, and the solved order."""
    text = (SCENES / f"{name}.scene.json").read_text(encoding="utf-8")
    scene = json.loads("".join(line for line in text.splitlines(True) if not line.startswith("//")))
    for o in scene["objects"]:
        for c in o["components"]:
            if "tiles" in c:
                return [t.rsplit("/Tile", 1)[1] for t in c["tiles"]], c["correctString"]
    raise ValueError(f"{name}: no board")


def closeup_replay(name):
    """继续 into the room, its marker into the close-up, solved, back: marks
    room-fresh, before, solved and room-after (the pointer rests in the same
    corner for both pictures of the room)."""
    room_name, marker, done, holder, steps = SOLUTIONS[name]
    lines = [f"# {name}: 继续 into {room_name}, its marker into the close-up, solved tap by tap,",
             "# then back to the room, whose marker shows the solved game. Made by",
             "# tools/make_closeups.py; the save it starts from is seeded by its test.",
             f"# seed: {done}" if done else "# seed: nothing done",
             "wait idle", "tap Menu/MenuCanvas/ContinueButton",
             f"wait scene {room_name}", "wait idle", "move 1900 20", "mark room-fresh",
             f"tap {room_name}/{marker}", f"wait scene {name}", "wait idle", "mark before"]
    if holder == "Keypad":
        lines += [f"+12 tap {name}/Keypad/Button{v}" for v in steps]
    else:
        tiles, solved = board_start(name)
        for a, b in steps:
            lines += [f"+12 tap {name}/{holder}/Tile{tiles[a]}", f"+12 tap {name}/{holder}/Tile{tiles[b]}"]
            tiles[a], tiles[b] = tiles[b], tiles[a]
        if "".join(tiles) != solved:
            raise ValueError(f"{name}: the taps leave the board unsolved: {tiles}")
    lines += ["wait idle", "mark solved", f"+30 tap {name}/Back", f"wait scene {room_name}", "wait idle",
              "move 1900 20", "mark room-after"]
    (REPLAYS / f"closeup_{name}.replay").write_text("\n".join(lines) + "\n", encoding="utf-8")


def main():
    write(IMAGES / "back.svg", back_arrow())
    bedroom_clock()
    flower_bookshelf()
    flower_color()
    lab_glass()
    lab_snake()
    lab_suit()
    lab_box()
    for name in SOLUTIONS:
        closeup_replay(name)


if __name__ == "__main__":
    main()
