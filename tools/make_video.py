#!/usr/bin/env python3
"""Draw and encode the game's video clips, each with its own sound.

Writes assets/video/{opening,ending,demo}.ogv (Theora, yuv420p, no audio)
with a matching {opening,ending,demo}.ogg (Vorbis, same length), and the
decoder test clip tests/data/video/tiny.ogv.

The opening and the ending are made of the rooms' own pictures: the SVGs of
the bedroom, the laboratory and the last memory, laid out as their scenes lay
them out and drawn with rsvg-convert at 1920x1080; ffmpeg fades them, moves
the camera slowly and encodes 1280x720. The demo's shapes are painted here.

Usage: tools/make_video.py [--only opening|ending|demo|tiny ...]
Needs python3, rsvg-convert (librsvg2-bin) and ffmpeg (with libtheora and libvorbis).
"""

import argparse
import math
import pathlib
import subprocess
import sys
import tempfile
from array import array

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_audio as au  # noqa: E402  (shares the synth voices)
from make_opening import BEDROOM, DARK, DATE, Scene  # noqa: E402  (the bedroom laid out as its scene)

ROOT = pathlib.Path(__file__).resolve().parent.parent
VIDEO_DIR = ROOT / "assets" / "video"
TEST_DIR = ROOT / "tests" / "data" / "video"
FPS = 25
OUT_W, OUT_H = 960, 540
CLIP_W, CLIP_H = 1280, 720  # the opening and the ending
FRAME = (0, 0, 1920, 1080)
PAINT_W, PAINT_H = 1920, 1080  # layers are painted at twice the size and scaled down: smooth edges

TINY_SIZE = 32
TINY_FRAMES = 10
TINY_FPS = 10


def TinyLuma(k):
    """Luma of frame k of tiny.ogv (k = 0..9): 20, 40, ..., 200."""
    return 20 + 20 * k


# ---------------------------------------------------------------- canvas

def Hex(code, alpha=255):
    code = code.lstrip("#")
    return (int(code[0:2], 16), int(code[2:4], 16), int(code[4:6], 16), alpha)


def Mix(c0, c1, w):
    return tuple(int(round(a + (b - a) * w)) for a, b in zip(c0, c1))


class Canvas:
    """RGBA pixels with the few shapes the clips need."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(fill) * (w * h))

    def Span(self, y, x0, x1, color):
        if not 0 <= y < self.h:
            return
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        if x1 <= x0:
            return
        o = 4 * (y * self.w + x0)
        a = color[3]
        if a >= 255:
            self.px[o:o + 4 * (x1 - x0)] = bytes(color) * (x1 - x0)
            return
        for i in range(o, o + 4 * (x1 - x0), 4):
            self.Blend(i, color, a / 255.0)

    def Blend(self, i, color, a):
        """Source-over; keeps the alpha channel right for overlay layers."""
        px = self.px
        da = px[i + 3] / 255.0
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for c in range(3):
            px[i + c] = int(round((color[c] * a + px[i + c] * da * (1 - a)) / oa))
        px[i + 3] = int(round(oa * 255))

    def Rect(self, x0, y0, x1, y1, color):
        for y in range(int(y0), int(y1)):
            self.Span(y, x0, x1, color)

    def VGradient(self, x0, y0, x1, y1, c0, c1):
        for y in range(int(y0), int(y1)):
            self.Span(y, x0, x1, Mix(c0, c1, (y - y0) / max(1, y1 - y0 - 1)))

    def Ellipse(self, cx, cy, rx, ry, color, y_from=None):
        """Filled ellipse; with y_from only the part below that line."""
        top = int(cy - ry) if y_from is None else max(int(cy - ry), int(y_from))
        for y in range(top, int(cy + ry) + 1):
            d = 1 - ((y + 0.5 - cy) / ry) ** 2
            if d > 0:
                half = rx * math.sqrt(d)
                self.Span(y, cx - half, cx + half, color)

    def RoundRect(self, x0, y0, x1, y1, r, color):
        for y in range(int(y0), int(y1)):
            dy = max(y0 + r - (y + 0.5), (y + 0.5) - (y1 - r), 0)
            inset = r - math.sqrt(max(0.0, r * r - dy * dy)) if dy > 0 else 0
            self.Span(y, x0 + inset, x1 - inset, color)

    def Polygon(self, points, color):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                self.Span(y, a, b, color)

    def Line(self, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.Polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)

    def Glow(self, cx, cy, radius, color, strength=1.0):
        """A soft round light: alpha falls off like a Gaussian."""
        r = int(radius * 2.2)
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r))):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r))):
                d2 = ((x - cx) ** 2 + (y - cy) ** 2) / (radius * radius)
                a = strength * math.exp(-d2)
                if a > 0.004:
                    self.Blend(4 * (y * self.w + x), color, min(1.0, a))

    def SavePam(self, path):
        header = (f"P7\nWIDTH {self.w}\nHEIGHT {self.h}\nDEPTH 4\nMAXVAL 255\n"
                  f"TUPLTYPE RGB_ALPHA\nENDHDR\n").encode()
        pathlib.Path(path).write_bytes(header + bytes(self.px))


# --------------------------------------------------------------- opening

def PaintBedroom(light):
    """The bedroom at night; light 0 is near dark, 1 is moonlit."""
    def C(dark, lit):
        return Mix(Hex(dark), Hex(lit), light)

    c = Canvas(PAINT_W, PAINT_H, C("#06080f", "#10172b"))
    c.VGradient(0, 0, 1920, 780, C("#0b1020", "#1d2848"), C("#0e1428", "#253257"))
    c.VGradient(0, 780, 1920, 1080, C("#080b16", "#151d36"), C("#05070e", "#0d1226"))
    c.Rect(0, 770, 1920, 790, C("#0f1426", "#2a3660"))  # skirting board

    # window with moonlight glass
    c.Rect(1180, 170, 1620, 630, C("#121a31", "#3a4878"))
    c.VGradient(1205, 195, 1595, 605, C("#070b18", "#6f88c4"), C("#0a1022", "#9fb4e3"))
    if light > 0.5:
        c.Glow(1470, 300, 55, Hex("#f4f1dc"), 1.6)
        c.Ellipse(1470, 300, 42, 42, Hex("#fbf8e8"))
    c.Rect(1390, 195, 1410, 605, C("#121a31", "#3a4878"))
    c.Rect(1205, 390, 1595, 410, C("#121a31", "#3a4878"))
    c.Rect(1160, 620, 1640, 650, C("#141c35", "#44538a"))  # sill
    # curtains
    c.Polygon([(1110, 140), (1230, 140), (1190, 420), (1235, 700), (1090, 700)], C("#150f24", "#3f3266"))
    c.Polygon([(1570, 140), (1690, 140), (1710, 700), (1565, 700), (1610, 420)], C("#150f24", "#3f3266"))
    c.Rect(1080, 125, 1720, 145, C("#1b1530", "#4b3d70"))

    # wall clock: face and two hands, no numbers
    c.Ellipse(640, 330, 92, 92, C("#141a2e", "#3e4a78"))
    c.Ellipse(640, 330, 78, 78, C("#1b2238", "#d9d6c6"))
    for k in range(12):
        ang = k * math.pi / 6
        c.Ellipse(640 + 64 * math.sin(ang), 330 - 64 * math.cos(ang), 5, 5, C("#10141f", "#39405a"))
    c.Line(640, 330, 640 + 40 * math.sin(5.4), 330 - 40 * math.cos(5.4), 9, C("#0c0f18", "#2a3048"))
    c.Line(640, 330, 640 + 60 * math.sin(0.5), 330 - 60 * math.cos(0.5), 6, C("#0c0f18", "#2a3048"))

    # bed
    c.RoundRect(120, 500, 300, 900, 26, C("#1a1326", "#4a3458"))
    c.Rect(140, 720, 960, 880, C("#141a2e", "#3a4676"))
    c.Polygon([(380, 690), (960, 700), (985, 890), (360, 890)], C("#182040", "#4b5b98"))
    c.RoundRect(170, 640, 400, 730, 40, C("#1e2640", "#8e9ac4"))
    c.Rect(150, 880, 180, 960, C("#120d1c", "#36273f"))
    c.Rect(930, 880, 960, 960, C("#120d1c", "#36273f"))

    # bedside table with the bottle on it
    c.Rect(1010, 700, 1230, 730, C("#1b1426", "#4a3a5e"))
    c.Rect(1030, 730, 1210, 860, C("#150f1f", "#3c2e4c"))
    c.Rect(1105, 780, 1135, 790, C("#2b2235", "#8c7a9a"))  # drawer knob
    c.Rect(1040, 860, 1065, 960, C("#120d1c", "#32263e"))
    c.Rect(1175, 860, 1200, 960, C("#120d1c", "#32263e"))
    PaintBottle(c, 1120, 700, C("#0f1c24", "#2d5560"), C("#132a30", "#3f7f86"))

    # moonlight on the floor
    if light > 0.5:
        c.Polygon([(1205, 790), (1595, 790), (1760, 1080), (1120, 1080)], Hex("#b8c8f0", 40))
    return c


def PaintBottle(c, x, base, glass, liquid, scale=1.0):
    """A small round bottle standing on (x, base)."""
    s = scale
    c.RoundRect(x - 36 * s, base - 110 * s, x + 36 * s, base, 22 * s, glass)
    c.RoundRect(x - 30 * s, base - 70 * s, x + 30 * s, base - 6 * s, 16 * s, liquid)
    c.Rect(x - 13 * s, base - 145 * s, x + 13 * s, base - 105 * s, glass)
    c.Rect(x - 16 * s, base - 160 * s, x + 16 * s, base - 140 * s, Hex("#6b4a36"))


def PaintBottleGlow():
    c = Canvas(PAINT_W, PAINT_H)
    c.Glow(1120, 640, 260, Hex("#7fe3e0"), 0.55)
    c.Glow(1120, 650, 90, Hex("#d8fff8"), 0.9)
    PaintBottle(c, 1120, 700, Hex("#9fe7e4", 230), Hex("#e8fffb"))
    return c


def Mote():
    c = Canvas(24, 24)
    c.Glow(12, 12, 4.5, Hex("#e8f0ff"), 1.0)
    return c


def Draw(tmp, name, svg_text):
    (tmp / f"{name}.svg").write_text(svg_text, encoding="utf-8")
    Run(["rsvg-convert", "-w", "1920", "-h", "1080", str(tmp / f"{name}.svg"), "-o", str(tmp / f"{name}.png")])
    return f"{name}.png"


def Camera(seconds, zoom, fx, fy):
    """A slow push in over the clip, from the whole frame to 1/zoom of it, towards
    the point (fx, fy) of the frame (0..1), scaled down to the clip's size."""
    z = f"(1+{zoom - 1}*t/{seconds})"
    return (f"scale=w='trunc({CLIP_W}*{z}/2)*2':h='trunc({CLIP_H}*{z}/2)*2':eval=frame:flags=bicubic,"
            f"crop={CLIP_W}:{CLIP_H}:x='(iw-{CLIP_W})*{fx}':y='(ih-{CLIP_H})*{fy}'")


def Opening(tmp, out_video, seconds=10.0):
    # The bedroom at night: out of the dark the moonlight comes through the
    # window, dust drifts in its shaft, the camera moves in towards the bed and
    # the guide's light wakes over it; then her eyes close (the talk opens in
    # the dark room).
    layers = [Draw(tmp, "dark", Scene(BEDROOM, DATE + DARK, FRAME)),
              Draw(tmp, "lit", Scene(BEDROOM + [("bedroom/moonlight.svg", 650, 615)], DATE, view=FRAME)),
              Draw(tmp, "guide", Scene([("bedroom/guide.svg", 1200, 430)], view=FRAME))]
    Mote().SavePam(tmp / "mote.pam")
    layers.append("mote.pam")
    motes = [(420, 520, 0.7, 0.0), (520, 420, 0.5, 2.0), (600, 640, 0.9, 4.0), (700, 560, 0.6, 1.0),
             (480, 720, 0.8, 3.0)]
    graph = [
        "[0]format=rgba[dark]",
        "[1]format=rgba,fade=t=in:st=1.0:d=3.5:alpha=1[lit]",
        "[2]format=rgba,fade=t=in:st=5.2:d=1.6:alpha=1[glow]",
        "[dark][lit]overlay=format=auto[a]",
        "[a][glow]overlay=format=auto[b]",
    ]
    graph.append("[3]scale=48:48,format=rgba,fade=t=in:st=2.5:d=1.5:alpha=1,split=" + str(len(motes))
                 + "".join(f"[m{k}]" for k in range(len(motes))))
    last = "b"
    for k, (x, y, speed, phase) in enumerate(motes):
        graph.append(f"[{last}][m{k}]overlay=x='{x}+40*t+18*sin({speed}*t+{phase})':"
                     f"y='{y}+24*t+10*cos({speed * 1.3}*t+{phase})':format=auto[o{k}]")
        last = f"o{k}"
    graph.append(f"[{last}]{Camera(seconds, 1.12, 0.62, 0.5)},fade=t=in:st=0:d=1.2,"
                 f"fade=t=out:st={seconds - 1.4}:d=1.4,format=yuv420p[v]")
    Encode(tmp, layers, ";".join(graph), seconds, out_video)


def OpeningSound(seconds=10.0):
    # night hush, a slow pad that opens as the moonlight comes, and a chime
    # when the guide's light wakes
    n = int(seconds * au.RATE)
    out = array("f", bytes(4 * n))
    rng = au.Rng("opening")
    wind = au.LowPass(au.Noise(rng, seconds), lambda t: 300 + 500 * t / seconds)
    au.Shape(wind, lambda t: 0.12 * min(1.0, t / 0.8) * min(1.0, (seconds - t) / 0.6))
    au.MixInto(out, wind, 0)
    for note in (45, 52, 57, 60, 64):
        au.MixInto(out, au.Pad(note, seconds, 2.5, 0.8), 0, 0.09)
    for k, note in enumerate((81, 88, 93)):
        au.MixInto(out, au.Bell(note, 2.2 - 0.2 * k), int((5.3 + 0.18 * k) * au.RATE), 0.18)
    return au.Normalize(au.FadeEdges(au.Reverb(out, 0.35), 0.01, 0.3), 0.7)


# ---------------------------------------------------------------- ending

def PaintLab():
    c = Canvas(PAINT_W, PAINT_H, Hex("#0c1018"))
    c.VGradient(0, 0, 1920, 760, Hex("#121a26"), Hex("#1a2433"))
    c.VGradient(0, 760, 1920, 1080, Hex("#10151e"), Hex("#080b10"))
    # tiles on the back wall
    for x in range(0, 1920, 160):
        c.Rect(x, 0, x + 4, 760, Hex("#16202e"))
    for y in range(0, 760, 120):
        c.Rect(0, y, 1920, y + 4, Hex("#16202e"))
    # shelves with glassware
    for y in (250, 470):
        c.Rect(120, y, 700, y + 18, Hex("#2a3546"))
        c.Rect(1220, y, 1800, y + 18, Hex("#2a3546"))
    shelf_glass = [(180, 250, "flask"), (300, 250, "tube"), (420, 250, "jar"), (560, 250, "flask"),
                   (200, 470, "jar"), (360, 470, "flask"), (520, 470, "tube"), (640, 470, "tube"),
                   (1280, 250, "tube"), (1400, 250, "jar"), (1540, 250, "flask"), (1700, 250, "tube"),
                   (1300, 470, "flask"), (1460, 470, "jar"), (1620, 470, "flask"), (1740, 470, "jar")]
    for x, y, kind in shelf_glass:
        g = Hex("#33465c")
        if kind == "flask":
            c.Polygon([(x - 14, y - 110), (x + 14, y - 110), (x + 14, y - 70), (x + 48, y), (x - 48, y),
                       (x - 14, y - 70)], g)
        elif kind == "tube":
            c.RoundRect(x - 14, y - 120, x + 14, y, 14, g)
        else:
            c.RoundRect(x - 38, y - 90, x + 38, y, 10, g)
            c.Rect(x - 42, y - 100, x + 42, y - 86, Hex("#3d5068"))
    # bench and pedestal
    c.Rect(0, 800, 1920, 840, Hex("#263142"))
    c.Rect(0, 840, 1920, 1080, Hex("#161d29"))
    c.RoundRect(820, 720, 1100, 810, 12, Hex("#2e3a4e"))
    PaintFlask(c, Hex("#2e4457"), Hex("#1f5d66"))
    return c


def PaintFlask(c, glass, liquid):
    """The big round-bottomed flask on the pedestal."""
    c.Ellipse(960, 600, 150, 130, glass)
    c.Rect(920, 330, 1000, 500, glass)
    c.Rect(905, 315, 1015, 345, glass)
    c.Ellipse(960, 606, 134, 116, liquid, y_from=585)
    c.Ellipse(960, 585, 118, 14, Mix(liquid, (255, 255, 255, liquid[3]), 0.3))  # the surface


def PaintFlaskGlow():
    c = Canvas(PAINT_W, PAINT_H)
    c.Glow(960, 600, 420, Hex("#8fe9ff"), 0.5)
    c.Glow(960, 610, 170, Hex("#e6fdff"), 0.9)
    PaintFlask(c, Hex("#a8dcef", 200), Hex("#f0ffff"))
    return c


def PaintRays():
    c = Canvas(PAINT_W, PAINT_H)
    for k in range(14):
        a = k * math.pi / 7 + 0.12
        a0, a1 = a - 0.06, a + 0.06
        far = 2400
        c.Polygon([(960, 600), (960 + far * math.cos(a0), 600 + far * math.sin(a0)),
                   (960 + far * math.cos(a1), 600 + far * math.sin(a1))], Hex("#f4ffff", 70))
    c.Glow(960, 600, 700, Hex("#ffffff"), 1.0)
    return c


def Ending(tmp, out_video, seconds=10.0):
    # The laboratory's chair, the soul solution's light swelling until all is
    # white; out of the white the story's last picture, the bedroom in the
    # morning and Lin Xia awake, the camera closing in; then white again.
    glow = ('<defs><radialGradient id="sol" gradientUnits="userSpaceOnUse" cx="960" cy="560" r="900">'
            '<stop offset="0" stop-color="#fff0c0"/><stop offset="0.25" stop-color="#ffb040" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#ffb040" stop-opacity="0"/></radialGradient></defs>'
            '<rect width="1920" height="1080" fill="url(#sol)"/>\n')
    layers = [Draw(tmp, "lab", Scene([("lab/background_dim.svg", 960, 540), ("lab/chair_done.svg", 960, 590)],
                                     view=FRAME)),
              Draw(tmp, "glow", '<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" '
                                f'viewBox="0 0 1920 1080">{glow}</svg>\n'),
              Draw(tmp, "morning", Scene([("memory/cg2_c.svg", 960, 540)], view=FRAME))]
    graph = [
        "[0]format=rgba[lab]",
        "[1]format=rgba,fade=t=in:st=0.3:d=2.4:alpha=1[glow]",
        "[lab][glow]overlay=format=auto,fade=t=out:st=2.4:d=1.2:color=white[a]",
        # held a moment on white, the morning comes out of it
        "[2]format=rgba,fade=t=in:st=4.0:d=1.8:alpha=1[m]",
        "[a][m]overlay=format=auto[b]",
        # white is reached on the last frame: held still frames would be
        # stored as empty "same again" packets, and some muxers drop those
        f"[b]{Camera(seconds, 1.15, 0.55, 0.45)},"
        f"fade=t=out:st={seconds - 1.6}:d=1.6:color=white,format=yuv420p[v]",
    ]
    Encode(tmp, layers, ";".join(graph), seconds, out_video)


def EndingSound(seconds=10.0):
    # the solution lights: a chord swells and climbs into a high shimmer; in
    # the morning light a few high notes, like birds
    n = int(seconds * au.RATE)
    out = array("f", bytes(4 * n))
    for note in (48, 55, 60, 64, 67):
        au.MixInto(out, au.Pad(note, seconds, 2.8, 0.6), 0, 0.08)
    for k, note in enumerate((72, 76, 79, 84, 88, 91, 96)):
        au.MixInto(out, au.Bell(note, 1.6), int((0.6 + 0.38 * k) * au.RATE), 0.1 + 0.02 * k)
    rng = au.Rng("ending")
    air = au.HighPass(au.Noise(rng, seconds), 2500)
    au.Shape(air, lambda t: 0.05 * (t / seconds) ** 2)
    au.MixInto(out, air, 0)
    for k, (at, note) in enumerate(((5.2, 98), (5.45, 101), (6.6, 96), (6.8, 100), (7.9, 98), (8.1, 103))):
        au.MixInto(out, au.Bell(note, 0.4), int(at * au.RATE), 0.07)
    return au.Normalize(au.FadeEdges(au.Reverb(out, 0.4), 0.01, 0.4), 0.7)


# ------------------------------------------------------------------ demo

def Demo(tmp, out_video, seconds=2.0, w=320, h=180):
    """Shapes moving over a gradient, drawn frame by frame."""
    frames = int(seconds * FPS)
    raw = bytearray()
    for f in range(frames):
        t = f / FPS
        c = Canvas(w, h, Hex("#101628"))
        c.VGradient(0, 0, w, h, Hex("#141c36"), Hex("#2a2048"))
        c.Rect(0, 150, w, h, Hex("#1b2440"))
        bx = 20 + (w - 60) * t / seconds
        by = 150 - 22 - abs(math.sin(t * math.pi * 2)) * 70
        c.Ellipse(bx, by, 20, 20, Hex("#f0c060"))
        sx = w - 40 - (w - 80) * t / seconds
        size = 16 + 6 * math.sin(t * 5)
        c.Rect(sx - size, 60 - size, sx + size, 60 + size, Hex("#60c0e0"))
        ang = t * math.pi
        px, py = w / 2, 100
        c.Polygon([(px + 24 * math.cos(ang + k * 2 * math.pi / 3), py + 24 * math.sin(ang + k * 2 * math.pi / 3))
                   for k in range(3)], Hex("#e07090"))
        raw += c.px
    src = tmp / "demo.rgba"
    src.write_bytes(bytes(raw))
    Run(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba", "-s", f"{w}x{h}",
         "-r", str(FPS), "-i", str(src), *TheoraArgs(5), "-frames:v", str(frames), str(out_video)])


def DemoSound(seconds=2.0):
    # one plucked note per bounce of the ball
    out = array("f", bytes(4 * int(seconds * au.RATE)))
    for k, note in enumerate((67, 71, 74, 79)):
        au.MixInto(out, au.Pluck(note, 0.9, 3), int(k * 0.5 * au.RATE), 0.5)
    au.MixInto(out, au.Pad(55, seconds, 0.3, 0.4), 0, 0.1)
    return au.Normalize(au.FadeEdges(out, 0.005, 0.1), 0.7)


# ------------------------------------------------------------------ tiny

def Tiny(tmp, out_video):
    """Ten flat grey frames, given straight as YUV so the luma is exact."""
    s = TINY_SIZE
    raw = bytearray()
    for k in range(TINY_FRAMES):
        raw += bytes([TinyLuma(k)]) * (s * s) + bytes([128]) * (s * s // 2)
    src = tmp / "tiny.yuv"
    src.write_bytes(bytes(raw))
    Run(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "yuv420p", "-s", f"{s}x{s}",
         "-r", str(TINY_FPS), "-i", str(src), *TheoraArgs(10), "-frames:v", str(TINY_FRAMES), str(out_video)])


# ---------------------------------------------------------------- encode

def Run(cmd):
    subprocess.run(cmd, check=True)


def TheoraArgs(quality):
    # bitexact: no encoder version tag and a fixed stream serial, so the
    # same frames give the same file
    return ["-an", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
            "-c:v", "libtheora", "-pix_fmt", "yuv420p", "-q:v", str(quality)]


def Encode(tmp, layers, graph, seconds, out_video):
    inputs = []
    for name in layers:
        inputs += ["-loop", "1", "-framerate", str(FPS), "-i", str(tmp / name)]
    Run(["ffmpeg", "-v", "error", "-y", *inputs, "-filter_complex", graph, "-map", "[v]",
         "-r", str(FPS), *TheoraArgs(6), "-frames:v", str(int(round(seconds * FPS))), str(out_video)])


CLIPS = {
    "opening": (Opening, OpeningSound),
    "ending": (Ending, EndingSound),
    "demo": (Demo, DemoSound),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", nargs="*", choices=[*CLIPS, "tiny"], help="clips to make (default: all)")
    args = parser.parse_args()
    wanted = set(args.only or [*CLIPS, "tiny"])
    VIDEO_DIR.mkdir(parents=True, exist_ok=True)
    TEST_DIR.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmpdir:
        tmp = pathlib.Path(tmpdir)
        for name, (video, sound) in CLIPS.items():
            if name in wanted:
                video(tmp, VIDEO_DIR / f"{name}.ogv")
                au.WriteOgg(VIDEO_DIR / f"{name}.ogg", sound(), quality=1)
                print(f"{VIDEO_DIR / name}.ogv / .ogg")
        if "tiny" in wanted:
            Tiny(tmp, TEST_DIR / "tiny.ogv")
            print(TEST_DIR / "tiny.ogv")


if __name__ == "__main__":
    main()
