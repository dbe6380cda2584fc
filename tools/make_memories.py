#!/usr/bin/python3
"""Draw the memory pictures: the photo's memory, the hiding in the locker and
the three pictures of the last memory.

Writes assets/images/memory/{photo_memory,locker_memory,cg2_a,cg2_b,cg2_c}.svg,
each 2520x1440 round the 1920x1080 frame. The people are drawn as their
portraits are (images/dialogue/portrait_*.svg): the same hair, clothes and
face, with arms and hands, flat colours shaded away from the picture's one
light. Deterministic: a re-run with no change leaves git status clean.

Usage: tools/make_memories.py   (from the repository root)
"""

import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "images" / "memory"
BL, BT, BW, BH = -300, -180, 2520, 1440
R, B = BL + BW, BT + BH


def svg(defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{BW}" height="{BH}" '
            f'viewBox="{BL} {BT} {BW} {BH}">\n<defs>{defs}</defs>\n{body}</svg>\n')


def stops(pairs):
    out = ""
    for offset, colour, *alpha in pairs:
        a = f' stop-opacity="{alpha[0]}"' if alpha else ""
        out += f'<stop offset="{offset}" stop-color="{colour}"{a}/>'
    return out


def linear(gid, x1, y1, x2, y2, pairs):
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" '
            f'x2="{x2}" y2="{y2}">{stops(pairs)}</linearGradient>')


def radial(gid, cx, cy, r, pairs):
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" '
            f'r="{r}">{stops(pairs)}</radialGradient>')


def full(fill, opacity=None):
    o = f' fill-opacity="{opacity}"' if opacity is not None else ""
    return f'<rect x="{BL}" y="{BT}" width="{BW}" height="{BH}" fill="{fill}"{o}/>\n'


# --- people ---------------------------------------------------------------------
# Drawn standing, feet at (0, 0), in units of an adult about 500 high; the
# head is as big as in the portraits. Flat fills only: a figure is placed with
# a transform, and a gradient there would be read in other units.

PEOPLE = {
    # Lin Xia at seven: the young portrait's brown bob, red clip, yellow dress.
    "child": dict(skin="#f8dcc6", skin_dark="#e2b496", hair="#3a2619", cloth="#f2cf5e",
                  cloth_dark="#d9a93a", legs="#f8dcc6", shoes="#a8464a", head=-330, shoulder=-270,
                  hem=-110, sw=40, hw=58),
    # her mother: long dark hair like her daughter grown, a plum dress.
    "mother": dict(skin="#f4d6bf", skin_dark="#d9ac8f", hair="#2a1e26", cloth="#7a5a8e",
                   cloth_dark="#5a3f6c", legs="#e9c9b0", shoes="#3a2a34", head=-440, shoulder=-372,
                   hem=-120, sw=50, hw=74),
    # the doctor: the portrait's short grey hair, glasses, white coat, blue tie.
    "doctor": dict(skin="#ecc9ad", skin_dark="#c39372", hair="#c7c9cc", cloth="#eef2f4",
                   cloth_dark="#b9c4c9", legs="#2e3440", shoes="#1c2026", head=-450, shoulder=-380,
                   hem=-150, sw=56, hw=66),
}


def arm(p, shoulder, hand, bend, sleeve):
    (sx, sy), (hx, hy) = shoulder, hand
    mx, my = (sx + hx) / 2 + bend, (sy + hy) / 2
    return (f'<path d="M{sx} {sy} Q{mx:.0f} {my:.0f} {hx} {hy}" fill="none" stroke="{sleeve}" '
            f'stroke-width="{p["sw"] * 0.42:.0f}" stroke-linecap="round"/>\n'
            f'<circle cx="{hx}" cy="{hy}" r="{p["sw"] * 0.22:.0f}" fill="{p["skin"]}"/>\n')


def face(p, mood, look):
    hy = p["head"]
    out = ""
    eye_y = hy + 6
    for side in (-1, 1):
        x = side * 16 + look
        out += (f'<ellipse cx="{x}" cy="{eye_y}" rx="6" ry="{3 if mood == "closed" else 7}" fill="#2b2233"/>\n')
        if mood != "closed":
            out += f'<circle cx="{x + 2}" cy="{eye_y - 3}" r="2.2" fill="#ffffff"/>\n'
        out += (f'<path d="M{x - 9} {eye_y - 14} Q{x} {eye_y - 19 - (2 if mood == "sad" and side < 0 else 0)} '
                f'{x + 9} {eye_y - 14}" fill="none" stroke="{p["hair"] if p["hair"] != "#c7c9cc" else "#8d9094"}" '
                f'stroke-width="3" stroke-linecap="round"/>\n')
    out += (f'<path d="M{look} {hy + 12} Q{look - 3} {hy + 22} {look + 1} {hy + 24}" fill="none" '
            f'stroke="{p["skin_dark"]}" stroke-width="2.5" stroke-linecap="round"/>\n')
    mouth = {"smile": f'M{look - 9} {hy + 32} Q{look} {hy + 39} {look + 9} {hy + 32}',
             "open": f'M{look - 7} {hy + 32} Q{look} {hy + 42} {look + 7} {hy + 32} Z',
             "sad": f'M{look - 8} {hy + 36} Q{look} {hy + 31} {look + 8} {hy + 36}',
             "closed": f'M{look - 8} {hy + 33} Q{look} {hy + 37} {look + 8} {hy + 33}',
             "calm": f'M{look - 9} {hy + 34} H{look + 9}'}[mood]
    fill = "#b5636a" if mood == "open" else "none"
    out += f'<path d="{mouth}" fill="{fill}" stroke="#b5636a" stroke-width="3.5" stroke-linecap="round"/>\n'
    out += "".join(f'<ellipse cx="{side * 27 + look}" cy="{hy + 22}" rx="8" ry="5" fill="#f0a5a0" fill-opacity="0.45"/>\n'
                   for side in (-1, 1))
    return out


def person(kind, x, y, scale=1.0, pose="down", mood="calm", look=0, light=-1, holding=""):
    """A person standing at (x, y). pose: down (arms by the sides), hold (the right
    hand at the chest, where `holding` is drawn), reach (the right hand out low, to
    hold a smaller hand), open (both arms a little out). light: -1 from the left."""
    p = PEOPLE[kind]
    hd, sh, hm, sw, hw = p["head"], p["shoulder"], p["hem"], p["sw"], p["hw"]
    g = f'<g transform="translate({x} {y}) scale({scale})">\n'
    g += f'<ellipse cx="{-light * 24}" cy="2" rx="{hw + 30}" ry="14" fill="#000000" fill-opacity="0.3"/>\n'
    # hair behind the head
    if kind == "mother":
        g += (f'<path d="M{-sw} {sh + 60} C{-sw - 10} {hd + 10} {-40} {hd - 58} 0 {hd - 60} '
              f'C40 {hd - 58} {sw + 10} {hd + 10} {sw} {sh + 60} Z" fill="{p["hair"]}"/>\n')
    if kind == "child":
        g += (f'<path d="M-50 {hd + 40} C-58 {hd - 20} -32 {hd - 56} 0 {hd - 58} C32 {hd - 56} 58 {hd - 20} 50 {hd + 40} '
              f'C44 {hd + 48} 36 {hd + 30} 34 {hd + 14} L-34 {hd + 14} C-36 {hd + 30} -44 {hd + 48} -50 {hd + 40} Z" '
              f'fill="{p["hair"]}"/>\n')
    # legs and shoes
    for side in (-1, 1):
        g += f'<rect x="{side * 16 - 8}" y="{hm - 10}" width="16" height="{-hm + 4}" fill="{p["legs"]}"/>\n'
        g += f'<ellipse cx="{side * 18}" cy="-5" rx="15" ry="8" fill="{p["shoes"]}"/>\n'
    # the arm behind the body on the far side when reaching
    sleeve = p["cloth"]
    left_hand = (-sw - 14, hm - 80) if pose != "open" else (-sw - 46, hm - 110)
    g += arm(p, (-sw + 6, sh + 16), left_hand, -12, sleeve)
    # body: dress or coat, shaded on the side away from the light
    body = (f'M{-sw} {sh + 10} Q{-sw - 2} {sh - 6} {-sw + 18} {sh - 10} L{sw - 18} {sh - 10} '
            f'Q{sw + 2} {sh - 6} {sw} {sh + 10} L{hw} {hm} Q0 {hm + 12} {-hw} {hm} Z')
    g += f'<path d="{body}" fill="{p["cloth"]}"/>\n'
    shade = (f'M{light * -sw * 0.2:.0f} {sh - 10} L{-light * (sw - 18)} {sh - 10} Q{-light * (sw + 2)} {sh - 6} '
             f'{-light * sw} {sh + 10} L{-light * hw} {hm} Q{-light * hw * 0.5:.0f} {hm + 8} {light * -hw * 0.15:.0f} {hm + 10} Z')
    g += f'<path d="{shade}" fill="{p["cloth_dark"]}" fill-opacity="0.75"/>\n'
    if kind == "child":
        g += (f'<path d="M-22 {sh - 8} Q0 {sh + 16} 22 {sh - 8}" fill="#ffffff" stroke="#ffffff" stroke-width="4"/>\n'
              f'<path d="M{-hw + 6} {hm - 12} Q0 {hm} {hw - 6} {hm - 12}" fill="none" stroke="#ffffff" '
              f'stroke-width="5" stroke-opacity="0.8"/>\n')
    if kind == "mother":
        g += f'<path d="M-30 {sh + 90} Q0 {sh + 100} 30 {sh + 90}" fill="none" stroke="#3f2a4c" stroke-width="8"/>\n'
    if kind == "doctor":
        g += (f'<path d="M-14 {sh - 10} L0 {sh + 40} L14 {sh - 10} Z" fill="#3d5a7a"/>\n'
              f'<path d="M-20 {sh - 10} L0 {sh + 70} L20 {sh - 10}" fill="none" stroke="#9aa8ae" stroke-width="3"/>\n'
              f'<path d="M0 {sh + 70} V{hm + 6}" stroke="#9aa8ae" stroke-width="3"/>\n'
              f'<rect x="{sw - 40}" y="{sh + 40}" width="24" height="6" rx="2" fill="#4f7fa8"/>\n')
    # neck and head
    g += f'<rect x="-12" y="{hd + 36}" width="24" height="{sh - hd - 30}" fill="{p["skin_dark"]}"/>\n'
    g += f'<ellipse cx="{look * 0.4:.0f}" cy="{hd}" rx="42" ry="48" fill="{p["skin"]}"/>\n'
    g += (f'<path d="M{light * -40} {hd - 20} Q{light * -46} {hd + 20} {light * -20} {hd + 44} Q{light * -36} {hd + 10} '
          f'{light * -40} {hd - 20} Z" fill="{p["skin_dark"]}" fill-opacity="0.5"/>\n')
    g += face(p, mood, look)
    # hair over the head
    if kind in ("mother", "child"):
        g += (f'<path d="M-44 {hd - 4} C-42 {hd - 44} -20 {hd - 54} 2 {hd - 54} C28 {hd - 52} 46 {hd - 40} 44 {hd - 4} '
              f'C32 {hd - 24} 10 {hd - 32} -10 {hd - 28} C-24 {hd - 24} -36 {hd - 16} -44 {hd - 4} Z" fill="{p["hair"]}"/>\n')
    if kind == "child":
        g += (f'<path d="M16 {hd - 40} L38 {hd - 50} L42 {hd - 40} L20 {hd - 30} Z" fill="#e85d6a" stroke="#e85d6a" '
              f'stroke-width="4" stroke-linejoin="round"/>\n<circle cx="29" cy="{hd - 40}" r="4" fill="#ffd1d6"/>\n')
    if kind == "doctor":
        g += (f'<path d="M-44 {hd - 6} C-46 {hd - 42} -22 {hd - 54} 0 {hd - 54} C26 {hd - 54} 46 {hd - 42} 44 {hd - 6} '
              f'C40 {hd - 24} 32 {hd - 32} 22 {hd - 34} C2 {hd - 26} -22 {hd - 30} -32 {hd - 32} C-38 {hd - 24} -42 {hd - 16} -44 {hd - 6} Z" '
              f'fill="{p["hair"]}"/>\n'
              f'<path d="M-44 {hd - 6} C-48 {hd + 4} -46 {hd + 14} -40 {hd + 18} M44 {hd - 6} C48 {hd + 4} 46 {hd + 14} 40 {hd + 18}" '
              f'stroke="#aeb1b5" stroke-width="6" fill="none" stroke-linecap="round"/>\n'
              f'<g fill="none" stroke="#2a2f33" stroke-width="3.5">'
              f'<rect x="{look - 30}" y="{hd - 4}" width="26" height="20" rx="6"/>'
              f'<rect x="{look + 4}" y="{hd - 4}" width="26" height="20" rx="6"/>'
              f'<path d="M{look - 4} {hd + 4} H{look + 4}"/></g>\n')
    # the near arm
    hand = {"down": (sw + 14, hm - 80), "hold": (20, sh + 90), "reach": (sw + 44, hm - 40),
            "open": (sw + 46, hm - 110)}[pose]
    g += holding
    g += arm(p, (sw - 6, sh + 16), hand, 18 if pose != "hold" else 40, sleeve)
    return g + "</g>\n"


def flask(x, y, s=1.0, glow=True):
    """The soul solution: a round flask of warm orange light."""
    out = f'<g transform="translate({x} {y}) scale({s})">\n'
    if glow:
        out += '<circle cx="0" cy="0" r="70" fill="#ffb040" fill-opacity="0.25"/>\n'
    out += ('<path d="M-12 -70 H12 V-36 C34 -28 44 -8 44 10 C44 36 24 52 0 52 C-24 52 -44 36 -44 10 '
            'C-44 -8 -34 -28 -12 -36 Z" fill="#ffa030" stroke="#fff0c0" stroke-width="4"/>\n'
            '<rect x="-16" y="-80" width="32" height="12" rx="4" fill="#c9d3da"/>\n'
            '<path d="M-30 0 C-30 -14 -20 -24 -10 -28" stroke="#fff6d8" stroke-width="6" fill="none" '
            'stroke-linecap="round" stroke-opacity="0.8"/>\n</g>\n')
    return out


def lilies(x, y, s=1.0):
    out = f'<g transform="translate({x} {y}) scale({s})">\n'
    for dx, h in ((-14, 120), (0, 150), (16, 130)):
        out += f'<path d="M0 0 C{dx * 0.4} -40 {dx} -80 {dx} -{h}" stroke="#4f7a4a" stroke-width="5" fill="none"/>\n'
        out += (f'<path d="M{dx} -{h} C{dx - 14} -{h + 10} {dx - 8} -{h + 40} {dx} -{h + 48} '
                f'C{dx + 8} -{h + 40} {dx + 14} -{h + 10} {dx} -{h} Z" fill="#f6f2e6" stroke="#c9c0a8" stroke-width="2"/>\n'
                f'<path d="M{dx} -{h} C{dx - 26} -{h + 6} {dx - 30} -{h + 26} {dx - 24} -{h + 34} '
                f'C{dx - 14} -{h + 22} {dx - 6} -{h + 10} {dx} -{h} Z" fill="#ece6d4"/>\n')
    return out + "</g>\n"


# --- the pictures ------------------------------------------------------------------

def photo_memory():
    """The photo's memory: a summer evening, she and her mother at the flower house's door."""
    defs = (linear("sky", 0, BT, 0, 700, [(0, "#f0c890"), (0.6, "#e0a070"), (1, "#c88060")]) +
            radial("sun", 1500, 640, 900, [(0, "#fff0c0", 0.7), (0.3, "#ffd890", 0.3), (1, "#ffd890", 0)]) +
            linear("grass", 0, 700, 0, B, [(0, "#8a8a4a"), (1, "#4a5a30")]) +
            linear("glass", 0, 260, 0, 760, [(0, "#f6e2b8", 0.85), (1, "#c9a878", 0.85)]) +
            radial("edge", 960, 540, 1300, [(0, "#000000", 0), (0.6, "#000000", 0), (1, "#2a1808", 0.75)]))
    b = full("url(#sky)") + full("url(#sun)")
    b += '<circle cx="1500" cy="640" r="70" fill="#fff4d0"/>\n'
    # far hills and hedges
    b += f'<path d="M{BL} 690 C100 640 500 700 900 660 C1300 620 1700 690 {R} 650 V{B} H{BL} Z" fill="#8a7a54"/>\n'
    b += "".join(f'<ellipse cx="{x}" cy="690" rx="{70 + (x * 7) % 30}" ry="50" fill="#6e6a44"/>\n' for x in range(-260, 2240, 110))
    # the flower house: a glass house with a white frame, its door open a crack
    b += '<g transform="translate(200 0)">\n'
    b += ('<path d="M280 760 V400 L560 250 L840 400 V760 Z" fill="url(#glass)"/>\n'
          '<path d="M280 760 V400 L560 250 L840 400 V760 M420 760 V326 M700 760 V326 M280 520 H840 M280 640 H840" '
          'fill="none" stroke="#fbf6ea" stroke-width="10"/>\n'
          '<rect x="500" y="560" width="120" height="200" fill="#7a5a3a"/>\n'
          '<rect x="510" y="570" width="100" height="190" fill="#c89a60"/>\n'
          '<circle cx="596" cy="668" r="6" fill="#fff0c0"/>\n'
          '<path d="M330 740 q20 -60 40 0 M740 740 q20 -70 44 0 M360 600 q30 -40 60 0" stroke="#5a7a3a" stroke-width="8" fill="none"/>\n'
          '<circle cx="350" cy="700" r="12" fill="#e86a7a"/><circle cx="770" cy="690" r="12" fill="#f0d060"/>'
          '<circle cx="390" cy="570" r="10" fill="#b08ad8"/>\n</g>\n')
    b += f'<path d="M{BL} 760 C400 720 800 780 1200 740 C1500 710 1700 760 {R} 740 V{B} H{BL} Z" fill="url(#grass)"/>\n'
    # the white fence
    b += "".join(f'<rect x="{x}" y="720" width="14" height="90" rx="3" fill="#e8dcb8" fill-opacity="0.9"/>\n' for x in range(880, 2220, 40))
    b += '<rect x="880" y="740" width="1340" height="10" fill="#e8dcb8" fill-opacity="0.9"/><rect x="880" y="780" width="1340" height="8" fill="#e8dcb8" fill-opacity="0.8"/>\n'
    # flowers in the grass
    rnd = random.Random(6)
    for _ in range(26):
        x, y = rnd.uniform(-280, 2200), rnd.uniform(840, 1220)
        c = rnd.choice(["#f6f2e6", "#e86a7a", "#f0d060", "#b08ad8"])
        b += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{6 + (y - 840) / 40:.0f}" fill="{c}"/>\n'
    # mother and daughter, holding hands, the sun behind them to the right
    b += person("mother", 860, 960, 1.25, pose="reach", mood="smile", look=4, light=1)
    b += person("child", 1040, 968, 1.2, pose="down", mood="smile", look=-4, light=1)
    b += lilies(1110, 760, 0.55)
    b += full("#7a5a30", 0.2) + full("url(#edge)")
    return svg(defs, b)


def lab_room(defs_id="lab"):
    """The laboratory at night as a memory sees it: tiled wall, shelves of flasks."""
    b = full(f"url(#{defs_id})")
    b += "".join(f'<rect x="{BL}" y="{y}" width="{BW}" height="2" fill="#06101a" fill-opacity="0.7"/>\n' for y in range(-160, 780, 80))
    b += "".join(f'<rect x="{x}" y="{BT}" width="2" height="{780 - BT}" fill="#06101a" fill-opacity="0.5"/>\n' for x in range(BL, R, 80))
    b += f'<rect x="{BL}" y="780" width="{BW}" height="{B - 780}" fill="#0a141a"/>\n'
    b += f'<rect x="{BL}" y="776" width="{BW}" height="8" fill="#1e3440"/>\n'
    for sx in (-200, 1700):
        b += f'<rect x="{sx}" y="180" width="420" height="560" rx="6" fill="#0e1c24" stroke="#22404c" stroke-width="6"/>\n'
        for sy in (330, 480, 630):
            b += f'<rect x="{sx + 10}" y="{sy}" width="400" height="10" fill="#2a4a58"/>\n'
            for k in range(4):
                b += (f'<path d="M{sx + 30 + k * 90} {sy} l12 -40 v-26 h16 v26 l12 40 z" '
                      f'fill="#5fb8c8" fill-opacity="0.35" stroke="#8fd0dc" stroke-width="2"/>\n')
    return b


def cg2_a():
    """The last memory: the doctor shows her the flask of soul solution."""
    defs = (linear("lab", 0, BT, 0, 780, [(0, "#0a161e"), (1, "#173442")]) +
            radial("glow", 1160, 560, 640, [(0, "#ffb040", 0.5), (0.45, "#ffb040", 0.16), (1, "#ffb040", 0)]) +
            radial("lamp", 960, -100, 900, [(0, "#cfeaf2", 0.22), (1, "#cfeaf2", 0)]))
    b = lab_room()
    b += full("url(#lamp)")
    # the memory chair behind them
    b += ('<path d="M380 760 V520 Q380 470 430 470 H560 Q610 470 610 520 V640 H760 Q800 640 800 680 V760 Z" fill="#3a4a56"/>\n'
          '<path d="M400 520 Q400 490 430 490 H560 Q590 490 590 520 V640" fill="none" stroke="#5a6e7c" stroke-width="6"/>\n'
          '<rect x="420" y="760" width="20" height="40" fill="#22303a"/><rect x="740" y="760" width="20" height="40" fill="#22303a"/>\n'
          '<path d="M470 470 V400 Q495 360 520 400 V470" fill="none" stroke="#7a8a96" stroke-width="8"/>\n'
          '<ellipse cx="590" cy="806" rx="240" ry="18" fill="#000000" fill-opacity="0.4"/>\n')
    b += full("url(#glow)")
    b += person("child", 860, 960, 1.35, pose="down", mood="open", look=6, light=1)
    b += person("doctor", 1240, 950, 1.2, pose="hold", mood="calm", look=-6, light=-1,
                holding=flask(4, -300, 0.9))
    return svg(defs, b)


def cg2_b():
    """'Mother, I remember your face': her mother among the flowers, in full sun."""
    defs = (linear("s", 0, BT, 0, 800, [(0, "#f4c8a0"), (1, "#e8a47a")]) +
            radial("sun", 960, 300, 1000, [(0, "#fff4d8", 0.85), (0.35, "#ffe0b0", 0.4), (1, "#ffe0b0", 0)]) +
            linear("g", 0, 760, 0, B, [(0, "#8a9a4a"), (1, "#50602e")]) +
            radial("edge", 960, 540, 1400, [(0, "#ffffff", 0), (0.65, "#ffffff", 0), (1, "#fff4e0", 0.6)]))
    b = full("url(#s)") + full("url(#sun)")
    b += f'<path d="M{BL} 780 C300 730 1300 800 {R} 740 V{B} H{BL} Z" fill="url(#g)"/>\n'
    rnd = random.Random(12)
    for _ in range(40):
        x, y = rnd.uniform(-280, 2200), rnd.uniform(800, 1240)
        c = rnd.choice(["#f6f2e6", "#e86a7a", "#f0d060", "#b08ad8", "#7aa0e0"])
        r = 8 + (y - 800) / 30
        b += (f'<path d="M{x:.0f} {y + r * 2:.0f} V{y:.0f}" stroke="#4f7a4a" stroke-width="4"/>'
              f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="{c}"/><circle cx="{x:.0f}" cy="{y:.0f}" r="{r / 3:.0f}" fill="#f7e08a"/>\n')
    b += lilies(700, 1000, 1.3) + lilies(1240, 990, 1.1)
    b += person("mother", 960, 1010, 1.45, pose="open", mood="smile", look=0, light=1)
    b += full("url(#edge)")
    return svg(defs, b)


def cg2_c():
    """Waking: morning light through the bedroom's window, the girl sitting up in bed."""
    defs = (radial("dawn", 440, 300, 1400, [(0, "#ffffff"), (0.3, "#e8f0ff"), (1, "#8aa0c8")]) +
            linear("f", 0, 780, 0, B, [(0, "#c8d4ea"), (1, "#8a9ab8")]) +
            linear("beam", 440, 300, 1100, B, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)]))
    b = full("url(#dawn)")
    # the same room as the bedroom: the window at the left with its curtains
    b += "".join(f'<rect x="{x}" y="50" width="18" height="550" fill="#ffffff" fill-opacity="0.12"/>\n' for x in range(BL, R, 72))
    b += f'<rect x="{BL}" y="596" width="{BW}" height="200" fill="#b4c2de"/>\n<rect x="{BL}" y="596" width="{BW}" height="14" fill="#d4def0"/>\n'
    b += ('<rect x="266" y="128" width="348" height="452" rx="6" fill="#c8d2e8"/>\n'
          '<rect x="290" y="150" width="300" height="410" fill="#ffffff"/>\n'
          '<path d="M440 150V560M290 355H590" stroke="#c8d2e8" stroke-width="12"/>\n'
          '<path d="M214 112 C224 300 208 480 218 648 L290 648 C286 470 292 300 290 112 Z" fill="#b8a4cc"/>\n'
          '<path d="M590 112 C600 300 584 480 594 648 L668 648 C664 470 670 300 668 112 Z" fill="#b8a4cc"/>\n'
          '<rect x="196" y="104" width="490" height="10" rx="5" fill="#a89070"/>\n')
    b += f'<rect x="{BL}" y="780" width="{BW}" height="{B - 780}" fill="url(#f)"/>\n'
    b += f'<path d="M290 150 L590 150 L1540 {B} L560 {B} Z" fill="url(#beam)"/>\n'
    # the bed, as in the bedroom, in morning colours
    b += ('<ellipse cx="1180" cy="846" rx="340" ry="22" fill="#6a7a9a" fill-opacity="0.5"/>\n'
          '<path d="M862 836V500Q862 470 892 470H906V836Z" fill="#8a6a56"/>\n'
          '<rect x="890" y="636" width="560" height="62" rx="10" fill="#f4f6fb"/>\n'
          '<rect x="884" y="770" width="574" height="40" rx="6" fill="#8a6a56"/>\n'
          '<rect x="890" y="694" width="560" height="80" fill="#dfe4f0"/>\n'
          '<path d="M1438 836V560Q1438 540 1456 540H1470V836Z" fill="#8a6a56"/>\n')
    # Lin Xia, grown up, sitting up with the blanket over her knees
    b += ('<g transform="translate(1060 700)">\n'
          '<path d="M-60 -20 C-70 -120 -40 -190 0 -196 C40 -190 70 -120 60 -20 Z" fill="#2a1e26"/>\n'
          '<path d="M-52 0 Q-56 -110 0 -118 Q56 -110 52 0 Z" fill="#9fb9dc"/>\n'
          '<path d="M20 -110 Q56 -100 52 0 L20 0 Z" fill="#5d7aa6" fill-opacity="0.6"/>\n'
          '<rect x="-12" y="-140" width="24" height="30" fill="#d9ac8f"/>\n'
          '<ellipse cx="-4" cy="-178" rx="40" ry="46" fill="#f6dcc6"/>\n'
          '<path d="M-44 -182 C-42 -222 -20 -230 2 -230 C28 -228 44 -216 42 -182 C30 -200 10 -208 -10 -204 C-24 -200 -36 -192 -44 -182 Z" fill="#2a1e26"/>\n'
          '<path d="M-26 -174 q6 -5 12 0 M6 -174 q6 -5 12 0" stroke="#2b2233" stroke-width="3.5" fill="none" stroke-linecap="round"/>\n'
          '<path d="M-12 -150 Q-4 -144 4 -150" stroke="#b5636a" stroke-width="3.5" fill="none" stroke-linecap="round"/>\n'
          '<ellipse cx="-30" cy="-158" rx="8" ry="5" fill="#f0a5a0" fill-opacity="0.5"/><ellipse cx="22" cy="-158" rx="8" ry="5" fill="#f0a5a0" fill-opacity="0.5"/>\n'
          '<path d="M-48 -96 Q-90 -140 -70 -200" stroke="#9fb9dc" stroke-width="22" fill="none" stroke-linecap="round"/>\n'
          '<circle cx="-70" cy="-204" r="12" fill="#f6dcc6"/>\n'
          '<path d="M46 -96 Q70 -50 40 -10" stroke="#9fb9dc" stroke-width="22" fill="none" stroke-linecap="round"/>\n'
          '<circle cx="38" cy="-6" r="12" fill="#f6dcc6"/>\n'
          '</g>\n')
    b += ('<path d="M960 690 C1060 672 1200 676 1300 682 C1370 686 1420 684 1452 692 L1462 792 C1400 806 1320 786 1240 800 '
          'C1160 812 1080 792 960 800 Z" fill="#aebee6"/>\n'
          '<path d="M960 690 C1060 672 1200 676 1300 682 C1370 686 1420 684 1452 692" fill="none" stroke="#ffffff" stroke-width="6" stroke-opacity="0.7"/>\n')
    b += full("#ffffff", 0.12)
    return svg(defs, b)


def locker_memory():
    """Hiding in the suit locker: light through its vent's slats, the doctor outside."""
    defs = (linear("dark", 0, BT, 0, B, [(0, "#0a1218"), (1, "#121c24")]) +
            radial("lab", 960, 420, 700, [(0, "#7ab8c8", 0.9), (1, "#2a4a58", 0.6)]) +
            radial("spill", 960, 800, 760, [(0, "#7ab8c8", 0.28), (1, "#7ab8c8", 0)]))
    b = full("url(#dark)")
    # the locker's inside walls, a coat on a hook
    b += (f'<path d="M{BL} {BT} L380 120 V760 L{BL} {B} Z" fill="#1c2a34"/>\n'
          f'<path d="M{R} {BT} L1540 120 V760 L{R} {B} Z" fill="#18242c"/>\n'
          f'<path d="M380 760 H1540 L{R} {B} H{BL} Z" fill="#141e26"/>\n'
          '<rect x="1830" y="-40" width="40" height="24" rx="8" fill="#5a6a74"/>\n'
          '<path d="M1850 -20 C1760 0 1720 80 1730 200 L1700 820 L2010 860 L1980 200 C1990 80 1940 0 1850 -20 Z" fill="#3c4a54"/>\n'
          '<path d="M1850 -10 L1800 300 M1850 -10 L1900 300 M1790 420 L1770 820 M1930 420 L1950 840" stroke="#2a343c" stroke-width="8" fill="none"/>\n')
    # the lab outside, seen through the slats: the doctor, calling her
    b += '<rect x="420" y="160" width="1080" height="540" fill="url(#lab)"/>\n'
    b += "".join(f'<rect x="{x}" y="240" width="160" height="300" rx="6" fill="#3a6070" fill-opacity="0.6"/>\n' for x in (470, 1300))
    b += person("doctor", 1000, 1010, 1.3, pose="reach", mood="calm", look=6, light=1)
    # the slats
    b += "".join(f'<rect x="420" y="{y}" width="1080" height="34" fill="#0c141a"/>\n'
                 f'<rect x="420" y="{y + 30}" width="1080" height="4" fill="#2e4a56"/>\n' for y in range(186, 700, 60))
    b += '<rect x="380" y="120" width="40" height="640" fill="#24323c"/><rect x="1500" y="120" width="40" height="640" fill="#24323c"/>\n'
    b += f'<path d="M380 756 H1540 L{R} {B} H{BL} Z" fill="#141e26"/>\n'
    b += '<rect x="380" y="100" width="1160" height="60" fill="#24323c"/><rect x="380" y="700" width="1160" height="60" fill="#24323c"/>\n'
    b += full("url(#spill)")
    # her hands on the door and her face in the slat light, close
    b += "".join(f'<rect x="{BL}" y="{y}" width="{BW}" height="16" fill="#7ab8c8" fill-opacity="0.10"/>\n' for y in range(820, 1260, 60))
    # above the talk's panel, which covers the frame's lowest 330
    b += ('<g transform="translate(250 650) scale(0.85)">\n'
          '<path d="M-220 120 C-230 -60 -140 -190 0 -200 C140 -190 230 -60 220 120 Z" fill="#3a2619"/>\n'
          '<ellipse cx="10" cy="-40" rx="130" ry="150" fill="#e8c8b0"/>\n'
          '<path d="M-140 -60 C-136 -180 -60 -210 10 -210 C90 -206 146 -170 140 -60 C110 -120 50 -146 -10 -140 C-60 -134 -110 -104 -140 -60 Z" fill="#3a2619"/>\n'
          '<path d="M60 -150 L120 -176 L130 -150 L70 -124 Z" fill="#e85d6a" fill-opacity="0.8"/>\n'
          '<rect x="-120" y="-58" width="260" height="20" fill="#7ab8c8" fill-opacity="0.35"/>\n'
          '<ellipse cx="-30" cy="-46" rx="16" ry="20" fill="#2b2233"/><ellipse cx="60" cy="-46" rx="16" ry="20" fill="#2b2233"/>\n'
          '<circle cx="-24" cy="-54" r="6" fill="#ffffff"/><circle cx="66" cy="-54" r="6" fill="#ffffff"/>\n'
          '<path d="M-54 -84 Q-30 -76 -8 -84 M40 -84 Q62 -76 86 -84" stroke="#2a1e26" stroke-width="7" fill="none" stroke-linecap="round"/>\n'
          '<path d="M-6 40 Q14 30 34 40" stroke="#a8585e" stroke-width="8" fill="none" stroke-linecap="round"/>\n'
          '</g>\n'
          '<g transform="translate(-150 -200)"><g fill="#e8c8b0"><ellipse cx="740" cy="900" rx="44" ry="56"/>'
          '<rect x="708" y="930" width="64" height="180" rx="30"/></g>'
          '<path d="M712 858 v-40 M736 850 v-50 M760 856 v-42" stroke="#e8c8b0" stroke-width="18" stroke-linecap="round"/></g>\n')
    return svg(defs, b)


def main():
    for name, draw in (("photo_memory", photo_memory), ("cg2_a", cg2_a), ("cg2_b", cg2_b),
                       ("cg2_c", cg2_c), ("locker_memory", locker_memory)):
        (OUT / f"{name}.svg").write_text(draw(), encoding="utf-8")


if __name__ == "__main__":
    main()
