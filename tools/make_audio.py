#!/usr/bin/env python3
"""Synthesise the game's twenty sound effects.

Each effect is designed from layers: filtered and shaped noise (friction,
paper, water, sparks), struck resonances (wood, metal, glass), tones and
bell partials, with envelopes and a small room reverb whose tail is kept.
Every effect gets soft ends (an 8 ms rise, a 40 ms fall), is brought to its
class's loudness (tools/sound_levels.json, as sound_meter measures it, never
above a -3 dBFS peak) and written as mono 44.1 kHz Ogg Vorbis into
assets/Music/SE. Noise is seeded per effect, so a re-run makes the same sound.
Then the loudness table of docs/SOUND.md is written from all the files in
assets/Music; the music itself comes from tools/make_music.py.

Usage: tools/make_audio.py [--out ASSETS_DIR] [--build BUILD_DIR] [--only NAME ...] [--table]
Needs python3, sox (with Vorbis) and a built sound_meter.
"""

import argparse
import json
import math
import pathlib
import random
import subprocess
import tempfile
import wave
import zlib
from array import array

ROOT = pathlib.Path(__file__).resolve().parent.parent
RATE = 44100
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- basics

def Silence(seconds):
    return array("f", bytes(4 * int(round(seconds * RATE))))


def Rng(name):
    """One seeded generator per sound, so sounds do not shift each other."""
    return random.Random(zlib.crc32(name.encode()))


def Midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def MixInto(dst, src, at, gain=1.0, wrap=False):
    """Adds src into dst from sample `at`; with wrap the tail re-enters at 0."""
    n = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


def Scale(buf, gain):
    for i in range(len(buf)):
        buf[i] *= gain
    return buf


def Normalize(buf, peak):
    top = max(1e-9, max(abs(v) for v in buf))
    return Scale(buf, peak / top)


def FadeEdges(buf, fade_in=0.002, fade_out=0.01):
    """Short ramps so an effect never starts or stops with a click."""
    a = max(1, int(fade_in * RATE))
    b = max(1, int(fade_out * RATE))
    for i in range(min(a, len(buf))):
        buf[i] *= i / a
    for i in range(min(b, len(buf))):
        buf[len(buf) - 1 - i] *= i / b
    return buf


# --------------------------------------------------------------- filters

def LowPass(buf, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample function."""
    y = 0.0
    out = array("f", buf)
    fixed = not callable(cutoff)
    k = 1.0 - math.exp(-TAU * cutoff / RATE) if fixed else 0.0
    for i, x in enumerate(buf):
        if not fixed:
            k = 1.0 - math.exp(-TAU * cutoff(i / RATE) / RATE)
        y += k * (x - y)
        out[i] = y
    return out


def HighPass(buf, cutoff):
    low = LowPass(buf, cutoff)
    return array("f", (x - l for x, l in zip(buf, low)))


def BandPass(buf, freq, q, freq_at=None):
    """RBJ band-pass (0 dB peak); freq_at(t) lets the centre move."""
    out = array("f", buf)
    x1 = x2 = y1 = y2 = 0.0

    def Coeffs(f):
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        return alpha / a0, -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0

    b0, a1, a2 = Coeffs(freq)
    for i, x in enumerate(buf):
        if freq_at is not None and i % 32 == 0:
            b0, a1, a2 = Coeffs(freq_at(i / RATE))
        y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def Echo(buf, delay, feedback, wet, loop=False):
    """Feedback echo. With loop the echo of the end lands on the start, as
    it would when the music plays round again."""
    d = int(delay * RATE)
    n = len(buf)
    dry = array("f", buf)
    out = array("f", buf)
    passes = 4 if loop else 1
    for _ in range(passes):
        for i in range(n):
            j = i - d
            back = out[j % n] if (loop or j >= 0) else 0.0
            out[i] = dry[i] + feedback * back
    for i in range(n):
        out[i] = dry[i] + wet * (out[i] - dry[i])
    return out


def Reverb(buf, wet=0.3, loop=False):
    """A soft room: three echoes at unrelated delays."""
    out = array("f", buf)
    for delay, fb in ((0.113, 0.45), (0.171, 0.4), (0.263, 0.35)):
        e = Echo(buf, delay, fb, 1.0, loop)
        for i in range(len(out)):
            out[i] += wet * (e[i] - buf[i]) / 3.0
    return out


# ---------------------------------------------------------------- voices

def Envelope(t, attack, decay_rate, length, release=0.05):
    if t < attack:
        g = t / attack
    else:
        g = math.exp(-(t - attack) * decay_rate)
    if t > length - release:
        g *= max(0.0, (length - t) / release)
    return g


def Partials(freq, seconds, partials, attack=0.004):
    """Sum of (ratio, amplitude, decay per second) sine partials."""
    n = int(seconds * RATE)
    out = array("f", bytes(4 * n))
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue
        w = TAU * f / RATE
        env = 1.0
        k = math.exp(-decay / RATE)
        for i in range(n):
            out[i] += amp * env * math.sin(w * i)
            env *= k
    a = max(1, int(attack * RATE))
    r = min(n, int(0.04 * RATE))
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(r):
        out[n - 1 - i] *= i / r
    return out


_cache = {}


def Cached(kind, note, seconds, maker):
    key = (kind, note, round(seconds, 4))
    if key not in _cache:
        _cache[key] = maker()
    return _cache[key]


def Piano(note, seconds):
    f = Midi(note)
    # brighter low notes fade slower; a touch of stretch keeps it piano-like
    partials = [(k * (1 + 0.0004 * k * k), 1.0 / k ** 1.6, 0.9 + 0.7 * k + f / 500.0)
                for k in range(1, 7)]
    return Cached("piano", note, seconds, lambda: Partials(f, seconds, partials, 0.003))


def MusicBox(note, seconds):
    partials = [(1.0, 1.0, 2.2), (2.0, 0.35, 3.5), (3.01, 0.12, 6.0), (5.4, 0.06, 10.0)]
    return Cached("box", note, seconds, lambda: Partials(Midi(note), seconds, partials, 0.002))


def Bell(note, seconds):
    partials = [(1.0, 1.0, 1.4), (2.76, 0.4, 2.6), (5.4, 0.2, 4.5), (8.93, 0.08, 7.0)]
    return Cached("bell", note, seconds, lambda: Partials(Midi(note), seconds, partials, 0.002))


def Pad(note, seconds, attack=1.2, release=1.5):
    """Two slightly detuned soft tones with a slow swell."""
    def Make():
        n = int(seconds * RATE)
        f = Midi(note)
        out = array("f", bytes(4 * n))
        harmonics = ((1, 1.0), (2, 0.28), (3, 0.12), (4, 0.05))
        for detune in (-0.0025, 0.0025):
            for h, amp in harmonics:
                w = TAU * f * h * (1 + detune) / RATE
                for i in range(n):
                    out[i] += 0.5 * amp * math.sin(w * i)
        for i in range(n):
            t = i / RATE
            g = min(1.0, t / attack) * min(1.0, max(0.0, (seconds - t) / release))
            out[i] *= g * g * (3 - 2 * g)
        return out
    return Cached("pad", note, seconds, Make)


def Pluck(note, seconds, rng_seed=1, brightness=0.5):
    """Karplus-Strong string: a noise burst in a damped delay line."""
    def Make():
        rng = random.Random(rng_seed * 1000 + note)
        period = RATE / Midi(note)
        size = max(2, int(period))
        line = [rng.uniform(-1, 1) for _ in range(size)]
        line = list(LowPass(array("f", line * 3), 2000 + 6000 * brightness)[-size:])
        mean = sum(line) / size  # no DC in the string, or it would thump
        line = [v - mean for v in line]
        n = int(seconds * RATE)
        out = array("f", bytes(4 * n))
        damp = 0.996 - 0.004 * (note - 48) / 24
        idx = 0
        for i in range(n):
            a = line[idx]
            b = line[(idx + 1) % size]
            line[idx] = damp * 0.5 * (a + b)
            out[i] = a
            idx = (idx + 1) % size
        return FadeEdges(out, 0.001, 0.05)
    return Cached("pluck", note, seconds, Make)


def SoftBass(note, seconds):
    partials = [(1.0, 1.0, 1.2), (2.0, 0.3, 2.5), (3.0, 0.08, 4.0)]
    return Cached("bass", note, seconds, lambda: Partials(Midi(note), seconds, partials, 0.02))


def Tone(freq, seconds, decay=0.0, attack=0.002, sweep=None, shape="sine"):
    """One tone; sweep(t) gives the frequency over time when set."""
    n = int(seconds * RATE)
    out = array("f", bytes(4 * n))
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = sweep(t) if sweep else freq
        phase += TAU * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "tri":
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        else:  # soft square: a few odd harmonics
            v = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5
        out[i] = v * Envelope(t, attack, decay, seconds, 0.005)
    return out


def Noise(rng, seconds):
    return array("f", (rng.uniform(-1, 1) for _ in range(int(seconds * RATE))))


def Shape(buf, env):
    """Multiplies by env(t)."""
    for i in range(len(buf)):
        buf[i] *= env(i / RATE)
    return buf


# ------------------------------------------------------------------ room

def Room(buf, wet=0.18, size=1.0, tail=0.4):
    """A small room: four damped feedback combs and two all-passes (the
    classic Schroeder form), added under the dry sound; `tail` seconds are
    appended so the reverb dies away instead of being cut."""
    n = len(buf) + int(tail * RATE)
    dry = array("f", buf) + Silence(tail)
    wet_sum = array("f", bytes(4 * n))
    for delay_ms, fb in ((29.7, 0.78), (37.1, 0.76), (41.1, 0.74), (43.7, 0.72)):
        d = int(delay_ms * size * RATE / 1000)
        line = [0.0] * d
        low = 0.0
        for i in range(n):
            out = line[i % d]
            low += 0.45 * (out - low)  # walls soak up the highs
            line[i % d] = dry[i] + fb * low
            wet_sum[i] += out
    for delay_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = int(delay_ms * RATE / 1000)
        line = [0.0] * d
        for i in range(n):
            held = line[i % d]
            x = wet_sum[i]
            y = -g * x + held
            line[i % d] = x + g * y
            wet_sum[i] = y
    return array("f", (dry[i] + wet * 0.25 * wet_sum[i] for i in range(n)))


def Rustle(rng, seconds, low=2500, high=7000, rate=40):
    """Paper or cloth: bright noise in quick irregular crinkles."""
    noise = BandPass(Noise(rng, seconds), (low + high) / 2, 0.8)
    gates = []
    level = 0.0
    for i in range(len(noise)):
        if rng.random() < rate / RATE:
            level = rng.uniform(0.4, 1.0)
        level *= math.exp(-60.0 / RATE)
        gates.append(level)
    return array("f", (v * g for v, g in zip(noise, gates)))


def SeClick(rng):
    # a light tap on something that answers: a tick of bright noise over a
    # small hollow body
    out = Silence(0.08)
    tick = BandPass(Shape(Noise(rng, 0.03), lambda t: math.exp(-t * 220)), 3400, 2.5)
    MixInto(out, Scale(tick, 2.5), 0)
    MixInto(out, Knock(rng, 1250, 0.07, 8), 0, 0.6)
    return Room(out, 0.12, 0.6, 0.08)


def SeCombine(rng):
    # a puzzle solved: a rising bell arpeggio with a shimmer, in a room
    out = Silence(1.1)
    for k, note in enumerate((72, 76, 79, 84)):
        MixInto(out, Bell(note, 1.1 - k * 0.08), int(k * 0.08 * RATE), 0.5)
    MixInto(out, Bell(91, 0.7), int(0.32 * RATE), 0.18)
    return Room(out, 0.3, 1.2, 0.5)


def SeDraw(rng):
    # a wooden drawer pulled out: the runners rumble and stutter on the wood,
    # then it stops against its catch with a soft knock that rings in the room
    n = 0.55
    slide = BandPass(Noise(rng, n), 380, 1.1, lambda t: 320 + 260 * t)
    Shape(slide, lambda t: math.sin(math.pi * min(1.0, t / 0.5)) ** 0.6 if t < 0.5 else 0.0)
    grain = Silence(n)
    for i in range(len(grain)):  # the wood's grain under the runners
        grain[i] = rng.uniform(0.5, 1.0) if rng.random() < 0.012 else 0.0
    grain = BandPass(grain, 1100, 3)
    Shape(grain, lambda t: min(1.0, t / 0.05) if t < 0.48 else 0.0)
    out = Silence(0.75)
    MixInto(out, slide, 0, 1.0)
    MixInto(out, Scale(grain, 3.0), 0, 0.6)
    MixInto(out, Knock(rng, 190, 0.28, 5), int(0.5 * RATE), 1.1)
    MixInto(out, Knock(rng, 520, 0.12, 6), int(0.5 * RATE), 0.4)
    return Room(out, 0.2, 0.9, 0.35)


def Knock(rng, freq, seconds, q=6):
    """A struck wooden body: a short click ringing a resonant filter."""
    hit = Shape(Noise(rng, seconds), lambda t: math.exp(-t * 400))
    return Scale(BandPass(hit, freq, q), 3.0)


def SeDrinkWater(rng):
    # drinking from a flask: two gulps, each a low swallowed bloop with
    # small bubbles rising after it, over the liquid moving
    out = Silence(1.05)
    for k, at in enumerate((0.06, 0.5)):
        base = 150 + 20 * k
        gulp = Tone(0, 0.2, decay=8, attack=0.012, sweep=lambda t, b=base: b + 2400 * t * t)
        Shape(gulp, lambda t: math.sin(math.pi * min(1.0, t / 0.2)))
        MixInto(out, LowPass(gulp, 900), int(at * RATE), 0.8)
        for j in range(4):
            f0 = rng.uniform(700, 1300)
            bubble = Tone(0, 0.05, decay=45, attack=0.004,
                          sweep=lambda t, f=f0: f + 9000 * t)
            MixInto(out, bubble, int((at + 0.17 + 0.035 * j + rng.uniform(0, 0.02)) * RATE), 0.12)
    slosh = BandPass(Noise(rng, 1.05), 600, 1.5)
    MixInto(out, Shape(slosh, lambda t: 0.06 * (0.6 + 0.4 * math.sin(t * 23))), 0)
    return Room(out, 0.15, 0.7, 0.25)


def SeElectric(rng):
    # power comes on: a mains hum swells in with sparks crackling over it
    n = 0.9
    out = Silence(n)
    phase = 0.0
    for i in range(len(out)):
        t = i / RATE
        phase += TAU * 100 / RATE
        saw = (phase / math.pi) % 2.0 - 1.0
        out[i] = 0.45 * saw * (0.7 + 0.3 * math.sin(TAU * 6 * t))
    out = LowPass(out, 1800)
    for _ in range(16):
        at = rng.uniform(0, n - 0.05)
        spark = HighPass(Shape(Noise(rng, 0.025), lambda t: math.exp(-t * 260)), 2500)
        MixInto(out, spark, int(at * RATE), rng.uniform(0.4, 0.9))
    Shape(out, lambda t: min(1.0, t / 0.08) * min(1.0, (n - t) / 0.25))
    return Room(out, 0.12, 0.8, 0.2)


def SeFireLose(rng):
    # a candle flame snuffed: a soft breath, a last few crackles, the hiss sinking
    n = 1.2
    hiss = LowPass(Noise(rng, n), lambda t: 2600 * math.exp(-t * 2.4) + 160)
    Shape(hiss, lambda t: 0.45 * min(1.0, t / 0.03) * math.exp(-t * 2.2))
    out = Silence(n)
    MixInto(out, hiss, 0)
    for _ in range(22):
        at = n * 0.8 * rng.random() ** 2
        pop = HighPass(Shape(Noise(rng, 0.012), lambda t: math.exp(-t * 500)), 1500)
        MixInto(out, pop, int(at * RATE), rng.uniform(0.3, 0.8) * math.exp(-at * 1.8))
    breath = LowPass(Shape(Noise(rng, 0.35), lambda t: math.sin(math.pi * t / 0.35)), 700)
    MixInto(out, breath, 0, 0.5)
    return Room(out, 0.12, 0.8, 0.25)


def SeGlass(rng):
    # a glass cabinet door: the latch clicks, the door swings on its hinge
    # and its pane rattles and rings in the frame
    out = Silence(1.0)
    MixInto(out, Knock(rng, 2100, 0.05, 6), 0, 0.5)
    hinge = BandPass(Noise(rng, 0.25), 1500, 4, lambda t: 1300 + 900 * t)
    MixInto(out, Shape(hinge, lambda t: 0.35 * math.sin(math.pi * t / 0.25)), int(0.04 * RATE))
    for at, gain, base in ((0.3, 1.0, 2350), (0.36, 0.5, 2510), (0.41, 0.25, 2420)):
        ring = Partials(base, 0.6, [(1.0, 1.0, 7), (1.73, 0.6, 10), (2.61, 0.35, 14),
                                    (3.7, 0.2, 19)], 0.0005)
        MixInto(out, ring, int(at * RATE), gain * 0.6)
        tick = HighPass(Shape(Noise(rng, 0.01), lambda t: math.exp(-t * 800)), 4000)
        MixInto(out, tick, int(at * RATE), 0.4 * gain)
    MixInto(out, Knock(rng, 260, 0.2, 4), int(0.3 * RATE), 0.5)  # the frame meeting the cabinet
    return Room(out, 0.2, 1.0, 0.4)


def SeOpenDoor(rng):
    # an old door: a wobbling creak, then the door swings to rest
    n = 1.3
    creak = Silence(0.9)
    phase = 0.0
    for i in range(len(creak)):
        t = i / RATE
        f = 32 + 14 * math.sin(TAU * 1.3 * t) + rng.uniform(-4, 4)
        phase += TAU * f / RATE
        creak[i] = (phase / math.pi) % 2.0 - 1.0  # stick-slip pulses
    creak = BandPass(creak, 1100, 3, lambda t: 900 + 500 * math.sin(math.pi * t / 0.9))
    Shape(creak, lambda t: math.sin(math.pi * min(1.0, t / 0.9)) ** 0.6)
    out = Silence(n)
    MixInto(out, creak, int(0.05 * RATE), 1.0)
    MixInto(out, Knock(rng, 110, 0.4, 4), int(0.95 * RATE), 0.9)
    return Room(out, 0.28, 1.3, 0.5)


def SePickup(rng):
    # an item taken into the bag: a short rustle of cloth, two quick rising notes
    out = Silence(0.5)
    MixInto(out, Rustle(rng, 0.16, 2000, 6000, 90), 0, 0.5)
    MixInto(out, Bell(84, 0.3), int(0.06 * RATE), 0.45)
    MixInto(out, Bell(91, 0.35), int(0.13 * RATE), 0.4)
    return Room(out, 0.16, 0.8, 0.25)


def SePutIn(rng):
    # a menu button: a soft round pop with a falling tail
    out = Tone(0, 0.3, decay=14, attack=0.004, sweep=lambda t: 520 - 500 * t)
    MixInto(out, Tone(1040, 0.08, decay=50), 0, 0.25)
    return Room(out, 0.14, 0.7, 0.2)


def Step(rng, heel_freq):
    """One step on stone: a dull heel, the sole's gritty scuff."""
    out = Silence(0.3)
    MixInto(out, Knock(rng, heel_freq, 0.25, 3), 0, 1.0)
    MixInto(out, Knock(rng, heel_freq * 2.7, 0.1, 4), int(0.004 * RATE), 0.35)
    scuff = BandPass(Shape(Noise(rng, 0.1), lambda t: math.exp(-t * 40)), 2400, 1.2)
    MixInto(out, scuff, int(0.03 * RATE), 0.25)
    return out


def SeStepCastle(rng):
    # footsteps in a stone hall: four unhurried steps, each a little
    # different, and the hall answering
    out = Silence(2.0)
    for k in range(4):
        at = 0.02 + 0.48 * k + rng.uniform(-0.02, 0.02)
        MixInto(out, Step(rng, 90 + rng.uniform(-10, 12)), int(at * RATE),
                (0.8 if k % 2 else 1.0) * rng.uniform(0.85, 1.0))
    return Room(Echo(out, 0.11, 0.25, 0.35), 0.35, 1.6, 0.6)


def PageTurn(rng):
    """A page turned: a crisp flick, then the sheet settling."""
    out = Silence(0.4)
    flick = Rustle(rng, 0.22, 3000, 8000, 160)
    Shape(flick, lambda t: math.sin(math.pi * min(1.0, t / 0.22)))
    MixInto(out, flick, 0, 0.8)
    settle = BandPass(Shape(Noise(rng, 0.12), lambda t: math.exp(-t * 25)), 1800, 1.0)
    MixInto(out, settle, int(0.2 * RATE), 0.3)
    return out


def SeTrans(rng):
    # a memory opening: a page turning over a breath of wind and a soft chord
    n = 1.5
    whoosh = BandPass(Noise(rng, n), 400, 1.4, lambda t: 300 + 1800 * math.sin(math.pi * t / n))
    Shape(whoosh, lambda t: math.sin(math.pi * t / n) ** 1.5)
    out = Silence(n)
    MixInto(out, whoosh, 0, 0.7)
    MixInto(out, PageTurn(rng), int(0.35 * RATE), 0.9)
    for note in (64, 71, 76):
        MixInto(out, Pad(note, n, 0.5, 0.8), 0, 0.06)
    return Room(out, 0.2, 1.2, 0.4)


def SeTurningKey(rng):
    # a key turning in an old lock: it slides in with a metal scrape, the
    # wards tick past one by one, and the bolt gives with a clack
    out = Silence(0.75)
    scrape = BandPass(Noise(rng, 0.14), 4200, 3, lambda t: 3600 + 2500 * t)
    MixInto(out, Shape(scrape, lambda t: 0.4 * math.sin(math.pi * t / 0.14)), 0)
    for k in range(4):
        at = 0.2 + k * 0.07 + rng.uniform(-0.008, 0.008)
        click = BandPass(Shape(Noise(rng, 0.03), lambda t: math.exp(-t * 600)), 3000 + 250 * k, 5)
        MixInto(out, Scale(click, 4.0), int(at * RATE), 0.45)
    clack = Partials(1850, 0.25, [(1.0, 1.0, 25), (2.3, 0.5, 35), (3.9, 0.3, 50)], 0.0005)
    MixInto(out, clack, int(0.5 * RATE), 0.6)
    MixInto(out, Knock(rng, 600, 0.15, 5), int(0.5 * RATE), 0.8)
    return Room(out, 0.16, 0.7, 0.3)


def SeUnlock(rng):
    # a lock opening: the spring gives, two metal clicks, the second heavier,
    # and the shackle slides free
    out = Silence(0.6)
    for at, freq, gain in ((0.02, 2600, 0.6), (0.15, 1500, 1.0)):
        ring = Partials(freq, 0.3, [(1.0, 1.0, 22), (2.7, 0.5, 30), (4.1, 0.25, 45)], 0.0005)
        MixInto(out, ring, int(at * RATE), gain * 0.6)
        MixInto(out, Knock(rng, freq / 3, 0.1, 4), int(at * RATE), gain)
    slide = BandPass(Noise(rng, 0.15), 2800, 2, lambda t: 2400 + 2000 * t)
    MixInto(out, Shape(slide, lambda t: 0.25 * math.sin(math.pi * t / 0.15)), int(0.22 * RATE))
    return Room(out, 0.16, 0.7, 0.3)


def SeUseItem(rng):
    # an item used: the thing set in place with a soft knock, a gentle falling chime
    out = Silence(0.55)
    MixInto(out, Knock(rng, 420, 0.12, 4), 0, 0.5)
    MixInto(out, Bell(84, 0.35), int(0.03 * RATE), 0.45)
    MixInto(out, Bell(79, 0.4), int(0.13 * RATE), 0.45)
    return Room(out, 0.16, 0.8, 0.25)


def SeKeyPress(rng):
    # a code-lock button: a firm plastic press and a short soft beep
    out = Tone(1200, 0.09, decay=25, attack=0.005, shape="square")
    out = LowPass(out, 3500)
    MixInto(out, Knock(rng, 2200, 0.03, 3), 0, 0.6)
    MixInto(out, Knock(rng, 700, 0.05, 5), 0, 0.4)
    return Room(out, 0.1, 0.6, 0.1)


def SeWrongCode(rng):
    # a code refused: two low buzzes, the second one lower, and a dull thud
    out = Silence(0.45)
    for at, freq in ((0.0, 220), (0.2, 165)):
        MixInto(out, Tone(freq, 0.16, decay=8, attack=0.006, shape="square"), int(at * RATE), 0.5)
    out = LowPass(out, 2200)
    MixInto(out, Knock(rng, 160, 0.2, 3), int(0.2 * RATE), 0.6)
    return Room(out, 0.1, 0.6, 0.15)


def SePuzzlePress(rng):
    # a tile sliding into its new place: wood rubbing on wood, then the tap
    # as it sits
    out = Silence(0.4)
    rub = BandPass(Noise(rng, 0.18), 1400, 1.6, lambda t: 1100 + 1600 * t)
    MixInto(out, Shape(rub, lambda t: 0.5 * math.sin(math.pi * t / 0.18) ** 0.7), 0)
    MixInto(out, Knock(rng, 760, 0.18, 9), int(0.17 * RATE), 1.0)
    MixInto(out, Knock(rng, 1500, 0.08, 7), int(0.17 * RATE), 0.35)
    return Room(out, 0.12, 0.6, 0.15)


def SeGunfire(rng):
    # a distant shot: a sharp crack, a low boom, the echo off the walls
    n = 1.1
    crack = Shape(Noise(rng, 0.08), lambda t: math.exp(-t * 70))
    boom = LowPass(Shape(Noise(rng, 0.5), lambda t: math.exp(-t * 9)), 220)
    thump = Tone(0, 0.35, decay=10, attack=0.002, sweep=lambda t: 90 - 60 * t)
    out = Silence(n)
    MixInto(out, crack, 0, 0.9)
    MixInto(out, Scale(boom, 3.5), 0, 1.0)
    MixInto(out, thump, 0, 0.8)
    out = Echo(out, 0.21, 0.3, 0.5)
    return Room(LowPass(out, 6000), 0.25, 1.8, 0.6)


def SeDia(rng):
    # a line of dialogue has finished: a tiny soft blip
    out = Tone(990, 0.12, decay=35, attack=0.004)
    MixInto(out, Tone(1980, 0.05, decay=60), 0, 0.15)
    return Room(out, 0.12, 0.6, 0.1)


EFFECTS = {
    "sound_Click": SeClick,
    "sound_combine": SeCombine,
    "sound_draw": SeDraw,
    "sound_drinkwater": SeDrinkWater,
    "sound_electric": SeElectric,
    "sound_firelose": SeFireLose,
    "sound_glass": SeGlass,
    "sound_opendoor": SeOpenDoor,
    "sound_pickup": SePickup,
    "sound_putin": SePutIn,
    "sound_stepcastle": SeStepCastle,
    "sound_Trans": SeTrans,
    "sound_TurningKey": SeTurningKey,
    "sound_unlock": SeUnlock,
    "sound_use_item": SeUseItem,
    "sound_keypress": SeKeyPress,
    "sound_wrongcode": SeWrongCode,
    "sound_puzzlepress": SePuzzlePress,
    "sound_gunfire": SeGunfire,
    "sound_dia": SeDia,
}


# ---------------------------------------------------------------- output

def WriteWav(path, buf):
    pcm = array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
    if array("h", [1]).tobytes() != b"\x01\x00":
        pcm.byteswap()  # WAV data is little-endian
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def Measure(meter, path):
    out = subprocess.run([str(meter), str(path)], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


def Master(buf):
    """Soft ends (no effect may start or stop with a click) and a small lead
    of silence, so the encoder's ripple stays in front of the fade."""
    buf = HighPass(buf, 30)  # no DC, no rumble under a boom or a knock
    lead = int(0.004 * RATE)
    a, b = int(0.008 * RATE), int(0.04 * RATE)
    out = Silence(lead / RATE) + buf
    n = len(out)
    for i in range(a):
        out[lead + i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(b):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return Normalize(NoOffset(out), 0.5)


def NoOffset(buf):
    """What offset is left (a slow swell leans one way) goes out under a Hann
    window, which keeps both ends at zero."""
    n = len(buf)
    window = [0.5 - 0.5 * math.cos(TAU * i / (n - 1)) for i in range(n)]
    offset = sum(buf) / sum(window)
    return array("f", (v - offset * w for v, w in zip(buf, window)))


def Table(meter, levels, assets):
    """The loudness table of docs/SOUND.md, from the files as they are."""
    rows = ["| file | class | length (s) | peak (dBFS) | loudness (LUFS) |",
            "|---|---|---|---|---|"]
    classes = [("music", "BGM", levels["music"]["files"])]
    classes += [(name, "SE", c["files"]) for name, c in levels["effects"].items()]
    for name, folder, files in classes:
        for f in files:
            m = Measure(meter, assets / "Music" / folder / (f + ".ogg"))
            rows.append("| %s.ogg | %s | %.2f | %.1f | %.1f |" % (
                f, name, m["seconds"], m["peak_db"], m["lufs"]))
    return "\n".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(ROOT / "assets"))
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--only", nargs="*", help="effect names to make (default: all)")
    parser.add_argument("--table", action="store_true",
                        help="only rewrite the loudness table in docs/SOUND.md")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    meter = pathlib.Path(args.build) / "sound_meter"
    levels = json.loads((ROOT / "tools" / "sound_levels.json").read_text())
    target = {f: c["target"] for c in levels["effects"].values() for f in c["files"]}
    wanted = set(args.only) if args.only else None

    for name, make in EFFECTS.items():
        if args.table or (wanted is not None and name not in wanted):
            continue
        buf = Master(make(Rng(name)))
        path = out / "Music" / "SE" / f"{name}.ogg"
        path.parent.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            wav = pathlib.Path(tmp) / "in.wav"
            WriteWav(wav, buf)
            m = Measure(meter, wav)
            # A sound too spiky to reach its loudness under a -3 dBFS peak has
            # its peaks rounded off (a soft saturation) until it can.
            for _ in range(6):
                over = (target[name] - m["lufs"]) - (-3.0 - m["peak_db"])
                if over <= 0:
                    break
                knee = 0.5 * 10 ** (-(over + 1.0) / 20)
                buf = array("f", (knee * math.tanh(v / knee) for v in buf))
                buf = Normalize(NoOffset(buf), 0.5)
                WriteWav(wav, buf)
                m = Measure(meter, wav)
            # To the class's loudness, but never over a -3 dBFS peak.
            gain = min(target[name] - m["lufs"], -3.0 - m["peak_db"])
            subprocess.run(["sox", str(wav), "-C", "4", str(path), "gain", "%.2f" % gain],
                           check=True)
        f = Measure(meter, path)
        print(f"{path.name}: {f['seconds']:.2f} s, peak {f['peak_db']:.1f} dBFS, "
              f"{f['lufs']:.1f} LUFS, {path.stat().st_size} bytes")

    doc = ROOT / "docs" / "SOUND.md"
    text = doc.read_text()
    start, end = "<!-- loudness table -->", "<!-- end of table -->"
    head, rest = text.split(start)
    _, tail = rest.split(end)
    doc.write_text(head + start + "\n" + Table(meter, levels, out) + "\n" + end + tail)


if __name__ == "__main__":
    main()
