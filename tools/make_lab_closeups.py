#!/usr/bin/python3
"""Draw the laboratory's four close-up backdrops: its tiled wall and floor,
and the props drawn into them (the glass cabinet and its keypad, the
control box, the suit locker's keypad).

Writes only assets/images/closeup/lab_{glass,box,suit,snake}/background.svg;
the close-ups' scenes, buttons and tiles stay as they are. The snake dial and
the suit locker are kept from the files as they stand (everything after the
"the close-up's own things" comment, or after the floor's hazard stripe in a
file this tool has not written yet).

Usage: tools/make_lab_closeups.py
"""

import math
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent
CLOSEUPS = ROOT / "assets" / "images" / "closeup"
OWN = "<!-- the close-up's own things -->"
OLD_SPLIT = 'stroke-dasharray="40 40" stroke-opacity="0.55"/>'

# The frame is 1920x1080; 300 more each side and 180 above and below are drawn.
L, T, R, B = -300, -180, 2220, 1260
WAINSCOT, SKIRT = 640, 852


def n(v):
    text = f"{v:.1f}"
    return text[:-2] if text.endswith(".0") else text


def linear(gid, x1, y1, x2, y2, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
                for o, c, a in stops)
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{n(x1)}" y1="{n(y1)}" '
            f'x2="{n(x2)}" y2="{n(y2)}">{s}</linearGradient>')


def radial(gid, cx, cy, r, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a != 1 else "") + "/>"
                for o, c, a in stops)
    return f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}">{s}</radialGradient>'


def rings(points, r):
    """Many small discs as one path (rivets, screws, bubbles)."""
    return " ".join(f"M{n(x - r)} {n(y)} a{n(r)} {n(r)} 0 1 0 {n(2 * r)} 0 a{n(r)} {n(r)} 0 1 0 {n(-2 * r)} 0"
                    for x, y in points)


def steel(gid, x1, x2, dark="#2a3a44", light="#7e94a0"):
    return linear(gid, x1, 0, x2, 0, [(0, dark, 1), (0.35, light, 1), (0.7, dark, 1), (1, "#1a262e", 1)])


def wall(top, bottom):
    """The laboratory behind every close-up: tiles, a steel wainscot, pipes,
    the floor running to the middle, far shelves in the margins, a cable near
    the frame's bottom corners; the cold lamp above the middle."""
    rnd = random.Random(7)
    defs = [linear("wall", 0, T, 0, SKIRT, [(0, top, 1), (1, bottom, 1)]),
            linear("floor", 0, SKIRT, 0, B, [(0, "#1a2630", 1), (1, "#0b0c18", 1)]),
            linear("wainscot", 0, WAINSCOT, 0, SKIRT, [(0, "#22343c", 1), (1, "#121e24", 1)]),
            linear("rail", 0, 88, 0, 118, [(0, "#1c2830", 1), (0.3, "#7a909c", 1), (1, "#18242a", 1)]),
            steel("vpipe", 1846, 1884),
            linear("grime", 0, 116, 0, 420, [(0, "#05100f", 0.35), (1, "#05100f", 0)]),
            radial("lamp", 960, -40, 1100, [(0, "#d8fbff", 1), (0.35, "#d8fbff", 0.5), (1, "#d8fbff", 0)]),
            radial("pool", 960, 1180, 620, [(0, "#d8fbff", 0.24), (1, "#d8fbff", 0)]),
            radial("vignette", 960, 540, 1480, [(0.5, "#04040c", 0), (1, "#04040c", 0.62)]),
            steel("shelfpost", -290, -270, "#1e2a30", "#58707c")]
    out = [f'<rect x="{L}" y="{T}" width="{R - L}" height="{SKIRT - T + 8}" fill="url(#wall)"/>']
    # tiles: some a shade darker or lighter, each with a lit top-left edge and a seam
    dark, light = [], []
    for ty in range(-160, WAINSCOT, 80):
        for tx in range(L, R, 80):
            v = rnd.random()
            box = f"M{tx + 2} {ty + 2} h78 v78 h-78 Z"
            if v < 0.1:
                dark.append(box)
            elif v < 0.17:
                light.append(box)
    out.append(f'<path d="{" ".join(dark)}" fill="#000000" fill-opacity="0.12"/>')
    out.append(f'<path d="{" ".join(light)}" fill="#ffffff" fill-opacity="0.035"/>')
    seams = " ".join(f"M{L} {y} H{R}" for y in range(-160, WAINSCOT, 80))
    seams += " " + " ".join(f"M{x} {T} V{WAINSCOT}" for x in range(L, R, 80))
    out.append(f'<path d="{seams}" stroke="#0a161c" stroke-width="3" stroke-opacity="0.8" fill="none"/>')
    edges = " ".join(f"M{x + 4} {y + 76} V{y + 4} H{x + 76}"
                     for y in range(-160, WAINSCOT, 80) for x in range(L, R, 80))
    out.append(f'<path d="{edges}" stroke="#ffffff" stroke-width="1.5" stroke-opacity="0.05" fill="none"/>')
    # grime run down from the pipe rail
    for x in (-210, 130, 470, 1010, 1390, 1690, 2070):
        w = rnd.choice((18, 26, 34))
        out.append(f'<rect x="{x}" y="116" width="{w}" height="{rnd.choice((220, 300))}" fill="url(#grime)"/>')
    # the lamp's light on the wall, above the middle
    out.append('<circle cx="960" cy="-40" r="1100" fill="url(#lamp)" opacity="0.3"/>')
    # the pipe rail with its brackets, a valve in the left margin
    out.append(f'<rect x="{L}" y="88" width="{R - L}" height="30" fill="url(#rail)"/>')
    out.append(f'<path d="M{L} 89 H{R}" stroke="#c8dce4" stroke-width="2" stroke-opacity="0.45"/>')
    brackets = " ".join(f"M{x} 82 h22 v42 h-22 Z" for x in range(-260, R, 320))
    out.append(f'<path d="{brackets}" fill="#1a262c" stroke="#0a1216" stroke-width="2"/>')
    out.append('<circle cx="-150" cy="103" r="34" fill="none" stroke="#8a3a34" stroke-width="9"/>'
               '<path d="M-150 69 V137 M-184 103 H-116" stroke="#8a3a34" stroke-width="6"/>'
               '<circle cx="-150" cy="103" r="9" fill="#3a1c1a"/>')
    # the vertical pipe at the right
    out.append('<rect x="1846" y="-180" width="38" height="1040" fill="url(#vpipe)"/>')
    out.append('<path d="M1838 60 h54 v20 h-54 Z M1838 400 h54 v20 h-54 Z M1838 740 h54 v20 h-54 Z" '
               'fill="#34444e" stroke="#0e161a" stroke-width="2"/>')
    # a steel wainscot: panels, seams, rivets, a lit top edge
    out.append(f'<rect x="{L}" y="{WAINSCOT}" width="{R - L}" height="{SKIRT - WAINSCOT + 4}" fill="url(#wainscot)"/>')
    out.append(f'<path d="M{L} {WAINSCOT + 1} H{R}" stroke="#9ab4c0" stroke-width="3" stroke-opacity="0.35"/>')
    out.append(f'<path d="M{L} {WAINSCOT + 6} H{R}" stroke="#000000" stroke-width="4" stroke-opacity="0.3"/>')
    panel = " ".join(f"M{x} {WAINSCOT + 10} V{SKIRT}" for x in range(L + 20, R, 240))
    out.append(f'<path d="{panel}" stroke="#000000" stroke-width="4" stroke-opacity="0.35"/>')
    lit = " ".join(f"M{x + 4} {WAINSCOT + 10} V{SKIRT}" for x in range(L + 20, R, 240))
    out.append(f'<path d="{lit}" stroke="#9ab4c0" stroke-width="2" stroke-opacity="0.18"/>')
    rivets = [(x + dx, y) for x in range(L + 20, R, 240) for dx in (18, 222) for y in (WAINSCOT + 26, SKIRT - 18)]
    out.append(f'<path d="{rings(rivets, 5)}" fill="#5a707c" stroke="#0c1418" stroke-width="1.5"/>')
    # far shelves in the margins: flasks at the left, a switch cabinet at the right
    out.append('<rect x="-286" y="150" width="250" height="704" fill="#000000" fill-opacity="0.3"/>')
    out.append('<rect x="-290" y="140" width="20" height="712" fill="url(#shelfpost)"/>'
               '<rect x="-60" y="140" width="20" height="712" fill="url(#shelfpost)"/>')
    flasks = []
    for y in (300, 500, 700):
        out.append(f'<rect x="-290" y="{y}" width="250" height="14" fill="#3e525c"/>'
                   f'<path d="M-290 {y + 1} H-40" stroke="#a8c0cc" stroke-width="2" stroke-opacity="0.4"/>')
        for x, c in zip((-240, -170, -100), rnd.sample(["#3f8a78", "#7a5a9a", "#a0883a", "#4a6a9a", "#8a4a4a"], 3)):
            h = rnd.choice((60, 80, 96))
            flasks.append(f'<ellipse cx="{x}" cy="{y - 2}" rx="30" ry="5" fill="#000000" fill-opacity="0.4"/>'
                          f'<path d="M{x - 8} {y - h} h16 v{h * 0.4:.0f} l18 {h * 0.5:.0f} q4 {h * 0.1:.0f} -6 {h * 0.1:.0f} '
                          f'h-40 q-10 0 -6 -{h * 0.1:.0f} l18 -{h * 0.5:.0f} Z" fill="#bfe6f2" fill-opacity="0.12" '
                          f'stroke="#9fc2cc" stroke-width="3" stroke-opacity="0.6"/>'
                          f'<path d="M{x - 20} {y - h * 0.3:.0f} h40 l10 {h * 0.3 - 2:.0f} h-60 Z" fill="{c}" fill-opacity="0.75"/>')
    out += flasks
    out.append('<rect x="1960" y="170" width="240" height="684" rx="8" fill="#1e2a32" stroke="#0a1216" stroke-width="5"/>'
               '<rect x="1976" y="186" width="208" height="652" rx="4" fill="#26343c"/>'
               '<path d="M1976 187 H2184" stroke="#a8c0cc" stroke-width="3" stroke-opacity="0.35"/>'
               '<path d="M2080 186 V838" stroke="#0a1216" stroke-width="4"/>'
               '<rect x="2060" y="480" width="10" height="60" rx="4" fill="#8a9ca6"/>'
               '<rect x="2090" y="480" width="10" height="60" rx="4" fill="#8a9ca6"/>'
               '<polygon points="2130,240 2160,292 2100,292" fill="#c8a83a" stroke="#1c1a10" stroke-width="3" stroke-linejoin="round"/>'
               '<path d="M2132 252 l-8 18 h10 l-6 16" stroke="#1c1a10" stroke-width="3" fill="none" stroke-linejoin="round"/>'
               '<ellipse cx="2080" cy="858" rx="150" ry="12" fill="#000000" fill-opacity="0.45"/>')
    # skirting and floor: tiles running to a point above the middle, their seams, the lamp's pool
    out.append(f'<rect x="{L}" y="{SKIRT}" width="{R - L}" height="16" fill="#0e151a"/>')
    out.append(f'<rect x="{L}" y="{SKIRT + 12}" width="{R - L}" height="{B - SKIRT - 12}" fill="url(#floor)"/>')
    rays = " ".join(f"M{x} {SKIRT + 16} L{n(960 + (x - 960) * 3.6)} {B}" for x in range(-160, 2100, 160))
    out.append(f'<path d="{rays}" stroke="#000000" stroke-opacity="0.28" stroke-width="3"/>')
    rows = " ".join(f"M{L} {y} H{R}" for y in (896, 938, 994, 1068, 1164))
    out.append(f'<path d="{rows}" stroke="#000000" stroke-opacity="0.26" stroke-width="3"/>')
    out.append(f'<path d="{" ".join(f"M{L} {y + 3} H{R}" for y in (896, 938, 994, 1068, 1164))}" '
               'stroke="#9ab4c0" stroke-opacity="0.06" stroke-width="2"/>')
    out.append('<circle cx="960" cy="1180" r="620" fill="url(#pool)"/>')
    out.append(f'<path d="M{L} 1206 H{R}" stroke="#c8a83a" stroke-width="18" stroke-dasharray="40 40" stroke-opacity="0.5"/>')
    # near: a thick cable over the floor at both bottom corners, cut by the margin
    for d in ("M-300 1150 C-120 1120 40 1180 180 1262", "M2220 1120 C2060 1110 1880 1160 1760 1262"):
        out.append(f'<path d="{d}" stroke="#030508" stroke-width="34" fill="none" stroke-linecap="round"/>'
                   f'<path d="{d}" stroke="#4a5a64" stroke-width="4" stroke-opacity="0.5" fill="none" '
                   f'transform="translate(0 -11)"/>')
    return defs, out


def keypad():
    """The code lock's plate: brushed steel, bevelled, screwed to the wall,
    a bezel round its display, a lamp and a striped foot."""
    defs = [linear("plate", 1190, 0, 1710, 0, [(0, "#343e46", 1), (0.3, "#5a6a74", 1), (0.75, "#3e4a52", 1), (1, "#2a333a", 1)]),
            linear("bezel", 0, 112, 0, 228, [(0, "#4a5a64", 1), (1, "#1c242a", 1)])]
    out = ['<rect x="1206" y="236" width="520" height="690" rx="30" fill="#000000" fill-opacity="0.4"/>',
           '<rect x="1190" y="210" width="520" height="690" rx="30" fill="#161c22"/>',
           '<rect x="1200" y="220" width="500" height="670" rx="24" fill="url(#plate)"/>']
    brush = " ".join(f"M1212 {y} H1688" for y in range(246, 870, 7))
    out.append(f'<path d="{brush}" stroke="#ffffff" stroke-width="1" stroke-opacity="0.035"/>')
    out.append('<path d="M1214 880 V236 Q1214 222 1230 222 H1684" stroke="#d0e0e8" stroke-width="3" stroke-opacity="0.4" fill="none"/>'
               '<path d="M1698 236 V872 Q1698 888 1682 888 H1222" stroke="#000000" stroke-width="3" stroke-opacity="0.35" fill="none"/>')
    screws = [(1226, 248), (1674, 248), (1226, 862), (1674, 862)]
    out.append(f'<path d="{rings(screws, 11)}" fill="#8c9ca6" stroke="#1a2228" stroke-width="2.5"/>')
    out.append('<path d="' + " ".join(f"M{x - 7} {y + 5} L{x + 7} {y - 5}" for x, y in screws) +
               '" stroke="#2a343a" stroke-width="3" stroke-linecap="round"/>')
    # a striped foot below the last key
    out.append('<rect x="1250" y="852" width="400" height="22" rx="4" fill="#c8a83a"/>')
    stripes = " ".join(f"M{x} 874 l22 -22 h18 l-22 22 Z" for x in range(1256, 1640, 40))
    out.append(f'<path d="{stripes}" fill="#1c1a10"/>')
    # the display's bezel (the display itself is the scene's text box above it)
    out.append('<rect x="1216" y="116" width="448" height="108" rx="20" fill="url(#bezel)" stroke="#0c1216" stroke-width="4"/>')
    out.append('<rect x="1230" y="130" width="420" height="80" rx="14" fill="#0d1a17" stroke="#3d5a50" stroke-width="4"/>')
    out.append('<path d="' + " ".join(f"M1236 {y} H1644" for y in range(140, 206, 6)) +
               '" stroke="#6fd0b4" stroke-width="1" stroke-opacity="0.05"/>')
    out.append('<rect x="1238" y="138" width="404" height="24" rx="8" fill="#ffffff" fill-opacity="0.06"/>')
    out.append('<circle cx="1682" cy="170" r="7" fill="#6fd0b4"/><circle cx="1682" cy="170" r="16" fill="#6fd0b4" fill-opacity="0.18"/>')
    return defs, out


def glass():
    """The glass cabinet's three cylinders, filled to 5, 2 and 8 of their ten
    marks (the code), behind the cabinet's glass; the keypad beside it."""
    defs = [steel("frame", 200, 1000, "#26363e", "#6e8692"),
            linear("back", 0, 226, 0, 814, [(0, "#0c171c", 1), (1, "#1a2c34", 1)]),
            linear("shelf", 0, 780, 0, 816, [(0, "#8aa2ae", 1), (0.3, "#4a5e68", 1), (1, "#1a262c", 1)])]
    out = ['<rect x="218" y="226" width="800" height="640" rx="24" fill="#000000" fill-opacity="0.4"/>',
           '<rect x="200" y="200" width="800" height="640" rx="24" fill="url(#frame)" stroke="#0c161c" stroke-width="5"/>',
           '<path d="M216 826 V224 Q216 214 228 214 H972" stroke="#d0e4ec" stroke-width="3" stroke-opacity="0.45" fill="none"/>',
           '<rect x="228" y="228" width="744" height="584" rx="12" fill="url(#back)" stroke="#060c10" stroke-width="4"/>',
           # the lamp's light falls into the top of the cabinet
           '<rect x="232" y="232" width="736" height="60" fill="#d8fbff" fill-opacity="0.05"/>',
           '<rect x="232" y="778" width="736" height="34" fill="url(#shelf)"/>',
           '<path d="M232 779 H968" stroke="#d8eef4" stroke-width="2" stroke-opacity="0.6"/>']
    levels = {360: (530, "#6fd0b4", "#a8eedb"), 600: (668, "#d08acb", "#efb8ea"), 840: (392, "#e7c45c", "#f6e29a")}
    rnd = random.Random(3)
    for cx, (top, liquid, meniscus) in levels.items():
        x = cx - 70
        # the cylinder's shadow on the back, below and outward from the lamp above the middle
        dx = 14 if cx > 600 else (-14 if cx < 600 else 0)
        out.append(f'<rect x="{x + dx + 8}" y="290" width="124" height="492" rx="16" fill="#000000" fill-opacity="0.22"/>')
        out.append(f'<ellipse cx="{cx}" cy="784" rx="86" ry="10" fill="#000000" fill-opacity="0.45"/>')
        # foot
        out.append(f'<path d="M{cx - 62} 782 L{cx - 52} 764 H{cx + 52} L{cx + 62} 782 Z" fill="#b8d4de" fill-opacity="0.35" '
                   f'stroke="#dceef4" stroke-width="3" stroke-opacity="0.7" stroke-linejoin="round"/>')
        # liquid, its meniscus and a few bubbles
        out.append(f'<rect x="{x + 8}" y="{top}" width="124" height="{766 - top}" rx="8" fill="{liquid}" opacity="0.82"/>')
        out.append(f'<rect x="{x + 8}" y="{top}" width="30" height="{766 - top}" fill="#ffffff" fill-opacity="0.12"/>')
        out.append(f'<rect x="{x + 104}" y="{top}" width="28" height="{766 - top}" fill="#000000" fill-opacity="0.14"/>')
        out.append(f'<ellipse cx="{cx}" cy="{top}" rx="62" ry="7" fill="{meniscus}"/>')
        bubbles = [(cx + rnd.uniform(-40, 40), rnd.uniform(top + 30, 740)) for _ in range(5)]
        out.append(f'<path d="{rings(bubbles, 4)}" fill="#ffffff" fill-opacity="0.35"/>')
        # glass
        out.append(f'<rect x="{x}" y="270" width="140" height="500" rx="16" fill="#ffffff" fill-opacity="0.08" '
                   f'stroke="#cfe2ee" stroke-width="5"/>')
        out.append(f'<path d="M{x - 6} 272 Q{x} 262 {x + 14} 266" stroke="#cfe2ee" stroke-width="5" fill="none" stroke-linecap="round"/>')
        out.append(f'<path d="M{x + 22} 290 V740" stroke="#ffffff" stroke-width="6" stroke-opacity="0.35" stroke-linecap="round"/>')
        out.append(f'<path d="M{x + 118} 300 V520" stroke="#ffffff" stroke-width="3" stroke-opacity="0.2" stroke-linecap="round"/>')
        # the ten marks, the fifth and the tenth longer
        marks = " ".join(f"M{x + 10} {y + 2.5} h{60 if y in (300, 530) else 40}" for y in range(300, 715, 46))
        out.append(f'<path d="{marks}" stroke="#dfe9f2" stroke-width="5"/>')
    # the cabinet's glass door: a pane's edge, its hinges, its streaks
    out.append('<rect x="240" y="240" width="720" height="560" rx="12" fill="#9fd3e6" fill-opacity="0.06" stroke="#bfe6f2" stroke-width="4" stroke-opacity="0.8"/>')
    out.append('<polygon points="300,240 380,240 250,520 250,420" fill="#ffffff" fill-opacity="0.07"/>'
               '<polygon points="700,240 730,240 560,800 530,800" fill="#ffffff" fill-opacity="0.05"/>')
    out.append('<rect x="206" y="300" width="16" height="70" rx="4" fill="#9aaab4" stroke="#1a242a" stroke-width="2"/>'
               '<rect x="206" y="670" width="16" height="70" rx="4" fill="#9aaab4" stroke="#1a242a" stroke-width="2"/>'
               '<rect x="966" y="480" width="22" height="80" rx="6" fill="#1a242a"/>'
               '<rect x="970" y="488" width="14" height="64" rx="4" fill="#aab8c2"/>')
    kd, ko = keypad()
    return defs + kd, out + ko


def box():
    """The control box: a heavy steel housing round the emblem's six tiles,
    hinged at the left, bolted, cabled from above, striped at its foot."""
    defs = [steel("housing", 540, 1380, "#2c363c", "#6a7a84"),
            steel("conduit1", 680, 720, "#1c262c", "#6a808c"), steel("conduit2", 1200, 1240, "#1c262c", "#6a808c")]
    out = []
    for i, x in enumerate((700, 1220)):
        out.append(f'<rect x="{x - 20}" y="-180" width="40" height="384" fill="url(#conduit{i + 1})"/>')
        out.append(f'<rect x="{x - 30}" y="40" width="60" height="20" rx="4" fill="#3a4a54" stroke="#0e161a" stroke-width="2"/>'
                   f'<rect x="{x - 34}" y="176" width="68" height="30" rx="6" fill="#3a4a54" stroke="#0e161a" stroke-width="2"/>')
    out += ['<rect x="558" y="226" width="840" height="600" rx="20" fill="#000000" fill-opacity="0.42"/>',
            '<rect x="540" y="200" width="840" height="600" rx="20" fill="url(#housing)" stroke="#0e1418" stroke-width="5"/>',
            '<path d="M556 786 V222 Q556 214 566 214 H1356" stroke="#d0e0e8" stroke-width="3" stroke-opacity="0.4" fill="none"/>',
            '<path d="M1366 222 V776 Q1366 786 1356 786 H566" stroke="#000000" stroke-width="3" stroke-opacity="0.35" fill="none"/>',
            # the recess the tiles lie in
            '<rect x="592" y="252" width="736" height="496" rx="6" fill="#0a1014" stroke="#04080a" stroke-width="4"/>',
            '<path d="M594 746 H1326 V254" stroke="#8aa0aa" stroke-width="2" stroke-opacity="0.4" fill="none"/>',
            # a name plate above, stripes below
            '<rect x="880" y="220" width="160" height="24" rx="4" fill="#c8ccc4" stroke="#2a3034" stroke-width="2"/>',
            '<path d="M896 232 H1024" stroke="#4a5054" stroke-width="3" stroke-dasharray="10 6"/>',
            '<rect x="620" y="758" width="680" height="22" rx="4" fill="#c8a83a"/>',
            '<path d="' + " ".join(f"M{x} 780 l22 -22 h18 l-22 22 Z" for x in range(626, 1290, 40)) + '" fill="#1c1a10"/>']
    bolts = [(566, 232), (1354, 232), (566, 768), (1354, 768)]
    out.append('<path d="' + " ".join(f"M{x - 11} {y} l5.5 -9.5 h11 l5.5 9.5 l-5.5 9.5 h-11 Z" for x, y in bolts) +
               '" fill="#8c9aa4" stroke="#1a2228" stroke-width="2.5" stroke-linejoin="round"/>')
    out.append('<rect x="528" y="300" width="20" height="84" rx="6" fill="#7e8e98" stroke="#141c20" stroke-width="3"/>'
               '<rect x="528" y="616" width="20" height="84" rx="6" fill="#7e8e98" stroke="#141c20" stroke-width="3"/>'
               '<rect x="1372" y="470" width="18" height="60" rx="5" fill="#141c20"/>')
    # a warning sign on the wall beside the box
    out.append('<polygon points="1520,282 1586,396 1454,396" fill="#c8a83a" stroke="#1c1a10" stroke-width="6" stroke-linejoin="round"/>'
               '<path d="M1526 310 l-18 40 h22 l-14 34" stroke="#1c1a10" stroke-width="7" fill="none" stroke-linejoin="round" stroke-linecap="round"/>')
    return defs, out


def kept(path):
    """What a close-up draws of its own that this tool does not redraw."""
    text = path.read_text(encoding="utf-8")
    if OWN in text:
        body = text.split(OWN, 1)[1]
    else:
        body = text.split(OLD_SPLIT, 1)[1]
    lines = [l for l in body.replace("</svg>", "").split("\n") if 'fill="url(#vignette)"' not in l]
    return "\n".join(lines).strip("\n")


def write(folder, top, bottom, own):
    path = CLOSEUPS / folder / "background.svg"
    wall_defs, wall_body = wall(top, bottom)
    own_defs, own_body = own(path)
    vignette = f'<rect x="{L}" y="{T}" width="{R - L}" height="{B - T}" fill="url(#vignette)"/>'
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{R - L}" height="{B - T}" viewBox="{L} {T} {R - L} {B - T}">\n'
            f'<defs>{"".join(wall_defs + own_defs)}</defs>\n' + "\n".join(wall_body) + "\n" + OWN + "\n" +
            "\n".join(own_body) + "\n" + vignette + "\n</svg>\n")
    path.write_text(text, encoding="utf-8")


def suit_own(path):
    """The suit locker stays; its keypad is the glass cabinet's."""
    body = kept(path)
    cut = body.index('<rect x="1204" y="232" width="520" height="690"') if '<rect x="1204" y="232"' in body else None
    if cut is not None:
        body = body[:cut]
    else:  # written by this tool before: the keypad starts at its shadow
        body = body[:body.index('<rect x="1206" y="236" width="520" height="690"')]
    kd, ko = keypad()
    return kd, [body.strip("\n")] + ko


OLD_DIAL = ('<circle cx="974" cy="584" r="380" fill="#000000" fill-opacity="0.33"/>\n'
            '<circle cx="960" cy="560" r="380" fill="#6e4a24"/>\n'
            '<circle cx="960" cy="560" r="358" fill="#8d6530"/>\n'
            '<circle cx="960" cy="560" r="200" fill="#5a3b1c"/>\n')
DIAL_START, DIAL_END = "<!-- the dial -->", "<!-- the dial's end -->"


def dial():
    """The zodiac dial: a turned wooden disc with grain rings in a brass rim,
    bolted to the wall, its keys' places divided by inlaid lines, a dark well
    in the middle where the snake lies; its shadow below and to the right."""
    defs = [linear("dialwood", 580, 180, 1340, 940, [(0, "#a87a40", 1), (0.5, "#8d6530", 1), (1, "#5e4220", 1)]),
            radial("well", 960, 540, 210, [(0, "#3a2410", 1), (0.8, "#4e3218", 1), (1, "#2a1a0a", 1)])]
    out = [DIAL_START,
           '<circle cx="978" cy="588" r="384" fill="#000000" fill-opacity="0.4"/>',
           '<circle cx="960" cy="560" r="382" fill="#b8934a" stroke="#3a2a10" stroke-width="5"/>',
           '<path d="M640 400 A360 360 0 0 1 900 206" stroke="#fff0c0" stroke-width="5" stroke-opacity="0.5" fill="none" stroke-linecap="round"/>',
           '<circle cx="960" cy="560" r="362" fill="url(#dialwood)" stroke="#3a2a10" stroke-width="3"/>']
    out.append("".join(f'<circle cx="960" cy="560" r="{r}" fill="none" stroke="#3e2810" stroke-width="2" stroke-opacity="0.28"/>'
                       for r in (346, 330, 312, 296, 282, 268, 252, 238, 226)))
    # inlaid lines between the keys' places (ten keys, their centres 36 degrees apart)
    lines = []
    for k in range(10):
        a = math.radians(-90 + 18 + 36 * k)
        lines.append(f"M{n(960 + 214 * math.cos(a))} {n(560 + 214 * math.sin(a))} "
                     f"L{n(960 + 350 * math.cos(a))} {n(560 + 350 * math.sin(a))}")
    out.append(f'<path d="{" ".join(lines)}" stroke="#3e2810" stroke-width="4" stroke-opacity="0.55" stroke-linecap="round"/>')
    out.append(f'<path d="{" ".join(lines)}" stroke="#e8c890" stroke-width="1.5" stroke-opacity="0.35" '
               'stroke-linecap="round" transform="translate(2 2)"/>')
    bolts = [(960 + 372 * math.cos(math.radians(a)), 560 + 372 * math.sin(math.radians(a))) for a in (-135, -45, 45, 135)]
    out.append(f'<path d="{rings(bolts, 9)}" fill="#8a6a2a" stroke="#3a2a10" stroke-width="2.5"/>')
    out.append('<circle cx="960" cy="560" r="208" fill="#2a1a0a"/>')
    out.append('<circle cx="960" cy="560" r="200" fill="url(#well)"/>')
    out.append('<path d="M790 470 A190 190 0 0 1 1050 392" stroke="#000000" stroke-width="10" stroke-opacity="0.35" fill="none"/>')
    out.append(DIAL_END)
    return defs, out


def snake_own(path):
    """The snake lock keeps its snake; its dial is drawn here."""
    body = kept(path)
    if DIAL_START in body:
        body = body[:body.index(DIAL_START)] + body[body.index(DIAL_END) + len(DIAL_END):]
    else:
        body = body.replace(OLD_DIAL.rstrip("\n"), "")
    dd, do = dial()
    return dd, do + [body.strip("\n")]


def main():
    write("lab_glass", "#1f3a44", "#0e1c24", lambda p: glass())
    write("lab_box", "#1f2d36", "#0e161c", lambda p: box())
    write("lab_suit", "#2b3140", "#141822", suit_own)
    write("lab_snake", "#2a2b3c", "#14141f", snake_own)


if __name__ == "__main__":
    main()
