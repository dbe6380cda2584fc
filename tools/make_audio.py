#!/usr/bin/env python3
"""Synthesise the game's 24 sounds: five music loops and nineteen effects.

Writes assets/Music/BGM/*.ogg (mono 22050 Hz Vorbis loops that wrap without
a seam) and assets/Music/SE/*.wav (16-bit mono 22050 Hz). Everything is made
from tones and seeded noise, so a re-run gives the same bytes.

Usage: tools/make_audio.py [--out ASSETS_DIR] [--only NAME ...]
Needs python3 and ffmpeg (with libvorbis).
"""

import argparse
import math
import pathlib
import random
import subprocess
import tempfile
import wave
import zlib
from array import array

ROOT = pathlib.Path(__file__).resolve().parent.parent
RATE = 22050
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


# ----------------------------------------------------------------- music

class Song:
    """A loop of whole beats; notes that ring past the end wrap to the start."""

    def __init__(self, bpm, beats):
        self.beat = 60.0 / bpm
        self.length = int(round(beats * self.beat * RATE))
        self.buf = array("f", bytes(4 * self.length))

    def At(self, beat):
        return int(round(beat * self.beat * RATE))

    def Add(self, voice, beat, gain=1.0):
        MixInto(self.buf, voice, self.At(beat), gain, wrap=True)

    def Finish(self, reverb):
        out = Reverb(self.buf, reverb, loop=True)
        return Normalize(out, 0.7)


def ChordNotes(root, kind):
    shapes = {
        "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "7": (0, 4, 7, 10),
        "maj": (0, 4, 7), "min": (0, 3, 7), "sus": (0, 5, 7), "add9": (0, 4, 7, 14),
        "m9": (0, 3, 7, 10, 14), "7sus": (0, 5, 7, 10),
    }
    return [root + s for s in shapes[kind]]


def BgmChillPiano():
    # menu theme: slow piano, F major seventh chords, left-hand roots,
    # right-hand broken chords and a sparse tune over them
    song = Song(bpm=70, beats=32)
    chords = [(53, "maj7"), (52, "m7"), (50, "m7"), (48, "maj7"),
              (53, "maj7"), (55, "sus"), (57, "m7"), (55, "7sus")]
    tune = [(0, 76, 2), (2, 77, 1), (3, 76, 1), (4, 74, 3), (7, 72, 1),
            (8, 74, 2), (10, 72, 1), (11, 71, 1), (12, 67, 4),
            (16, 76, 2), (18, 77, 1), (19, 79, 1), (20, 81, 3), (23, 79, 1),
            (24, 76, 2), (26, 74, 2), (28, 72, 3), (31, 74, 1)]
    for bar, (root, kind) in enumerate(chords):
        b = bar * 4
        song.Add(Piano(root - 12, 4.5), b, 0.55)
        song.Add(Piano(root - 5, 3.5), b + 2, 0.3)
        notes = ChordNotes(root, kind)
        arp = [notes[0], notes[2 % len(notes)], notes[1], notes[-1] + 0, notes[2 % len(notes)] + 12,
               notes[-1], notes[1] + 12, notes[2 % len(notes)]]
        for k, n in enumerate(arp):
            song.Add(Piano(n, 1.8), b + k * 0.5, 0.22 if k % 2 else 0.28)
    for beat, note, dur in tune:
        song.Add(Piano(note, dur * song.beat + 1.2), beat, 0.42)
    return song.Finish(0.35)


def BgmBedroom():
    # the bedroom: a music-box lullaby in A minor, three beats a bar
    song = Song(bpm=84, beats=36)
    chords = [(45, "min"), (41, "maj"), (48, "maj"), (43, "maj"),
              (45, "min"), (50, "min"), (52, "maj"), (45, "min"),
              (41, "maj"), (48, "maj"), (50, "min"), (52, "7")]
    tune = [76, 72, 69, 77, 72, 69, 79, 76, 72, 79, 74, 71,
            76, 72, 69, 74, 77, 81, 80, 76, 71, 81, 76, 72,
            77, 81, 77, 76, 79, 84, 77, 74, 81, 80, 76, 71]
    for bar, (root, kind) in enumerate(chords):
        b = bar * 3
        for n in ChordNotes(root, kind):
            song.Add(Pad(n, 3 * song.beat + 1.6, 0.6, 1.4), b, 0.07)
        song.Add(SoftBass(root - 12 if root > 47 else root, 2.0), b, 0.35)
    for k, note in enumerate(tune):
        song.Add(MusicBox(note, 1.6), k, 0.38 if k % 3 == 0 else 0.26)
        if k % 3 == 2:
            song.Add(MusicBox(note + 12, 0.9), k + 0.5, 0.1)
    return song.Finish(0.4)


def BgmCore():
    # the flower room: warm pads in D dorian under a slow harp
    song = Song(bpm=66, beats=32)
    chords = [(50, "m9"), (43, "add9"), (52, "m7"), (48, "maj7"),
              (50, "m9"), (45, "m7"), (46, "maj7"), (45, "7sus")]
    for bar, (root, kind) in enumerate(chords):
        b = bar * 4
        notes = ChordNotes(root, kind)
        for n in notes[:4]:
            song.Add(Pad(n, 4 * song.beat + 1.5, 1.0, 1.4), b - 0.25, 0.06)
        song.Add(SoftBass(root - 12, 3.0), b, 0.4)
        harp = [notes[0] + 12, notes[1] + 12, notes[2] + 12, notes[3] + 12,
                notes[2] + 24, notes[3] + 12, notes[1] + 12, notes[2] + 12]
        for k, n in enumerate(harp):
            song.Add(Pluck(n, 2.2, 2), b + k * 0.5, 0.26 if k % 4 == 0 else 0.17)
    for beat, note in ((6, 86), (14, 84), (22, 86), (29, 88)):
        song.Add(Bell(note, 3.0), beat, 0.09)
    return song.Finish(0.45)


def BgmExperiment():
    # the laboratory: a quiet pulse in E minor, glassy bells, a pad that
    # leans on the leading tone
    song = Song(bpm=80, beats=32)
    chords = [(40, "min"), (36, "maj7"), (45, "m7"), (47, "7sus"),
              (40, "min"), (36, "maj7"), (38, "maj"), (47, "7")]
    bells = [(0, 83), (1.5, 79), (3, 76), (6, 78), (8, 83), (9.5, 79), (11, 76), (14, 75),
             (16, 83), (17.5, 84), (19, 81), (22, 79), (24, 78), (25.5, 76), (27, 75), (30, 71)]
    for bar, (root, kind) in enumerate(chords):
        b = bar * 4
        for n in ChordNotes(root + 12, kind):
            song.Add(Pad(n, 4 * song.beat + 1.2, 0.8, 1.2), b, 0.05)
        for k in range(8):
            song.Add(SoftBass(root, 0.45), b + k * 0.5, 0.32 if k % 2 == 0 else 0.2)
    for beat, note in bells:
        song.Add(Bell(note, 2.5), beat, 0.16)
    return song.Finish(0.4)


def BgmSearch():
    # the last memory: a plucked ostinato in C minor, pad and a piano line
    song = Song(bpm=72, beats=32)
    chords = [(48, "min"), (44, "maj7"), (51, "maj"), (46, "maj"),
              (48, "min"), (44, "maj7"), (41, "m7"), (43, "7sus")]
    line = [(0, 75, 3), (3, 74, 1), (4, 72, 4), (8, 70, 2), (10, 72, 2),
            (12, 67, 4), (16, 75, 2), (18, 77, 2), (20, 79, 3), (23, 77, 1),
            (24, 75, 4), (28, 74, 4)]
    for bar, (root, kind) in enumerate(chords):
        b = bar * 4
        notes = ChordNotes(root, kind)
        for n in notes:
            song.Add(Pad(n, 4 * song.beat + 1.2, 1.0, 1.2), b, 0.05)
        song.Add(SoftBass(root - 12, 2.5), b, 0.35)
        song.Add(SoftBass(root - 12, 1.5), b + 2.5, 0.2)
        osc = [notes[0] + 12, notes[2] + 12, notes[1] + 12, notes[2] + 12]
        for k in range(8):
            song.Add(Pluck(osc[k % 4], 1.0, 5, 0.3), b + k * 0.5, 0.18 if k % 2 == 0 else 0.12)
    for beat, note, dur in line:
        song.Add(Piano(note, dur * song.beat + 1.0), beat, 0.38)
    return song.Finish(0.4)


MUSIC = {
    "bgm_ChillPianoPiece": BgmChillPiano,
    "bgm_scene01bedroom": BgmBedroom,
    "bgm_scene02core": BgmCore,
    "bgm_scene03expi": BgmExperiment,
    "bgm_scene04search": BgmSearch,
}


# --------------------------------------------------------------- effects

def SeClick(rng):
    # a light tick: a short high tone over a burst of bright noise
    out = Tone(2200, 0.06, decay=90)
    hiss = HighPass(Noise(rng, 0.06), 3000)
    MixInto(out, Shape(hiss, lambda t: math.exp(-t * 160)), 0, 0.6)
    return out


def SeCombine(rng):
    # a puzzle solved: rising bell arpeggio with a shimmer on top
    out = Silence(1.2)
    for k, note in enumerate((72, 76, 79, 84)):
        MixInto(out, Bell(note, 1.2 - k * 0.08), int(k * 0.08 * RATE), 0.5)
    MixInto(out, Bell(91, 0.8), int(0.32 * RATE), 0.2)
    return Reverb(out, 0.3)


def SeDraw(rng):
    # a drawer sliding out on wood, stopping with a soft knock
    n = 0.55
    slide = BandPass(Noise(rng, n), 500, 1.2, lambda t: 420 + 300 * t)
    Shape(slide, lambda t: math.sin(math.pi * min(1.0, t / 0.45)) ** 0.7 if t < 0.45 else 0.0)
    grain = Noise(rng, n)
    for i in range(len(grain)):  # wood grain: the slide stutters a little
        grain[i] = 1.0 if rng.random() < 0.02 else 0.0
    grain = BandPass(grain, 900, 4)
    Shape(grain, lambda t: 1.0 if t < 0.45 else 0.0)
    out = Silence(0.7)
    MixInto(out, slide, 0, 1.0)
    MixInto(out, grain, 0, 0.5)
    MixInto(out, Knock(rng, 180, 0.25), int(0.45 * RATE), 1.2)
    return out


def Knock(rng, freq, seconds, q=6):
    """A struck wooden body: a short click ringing a resonant filter."""
    hit = Shape(Noise(rng, seconds), lambda t: math.exp(-t * 400))
    return Scale(BandPass(hit, freq, q), 3.0)


def SeDrinkWater(rng):
    # three gulps: short low bloops that rise in pitch, over a wet trickle
    out = Silence(1.2)
    for k, at in enumerate((0.05, 0.42, 0.8)):
        base = 170 + 15 * k
        gulp = Tone(0, 0.22, decay=10, attack=0.01, sweep=lambda t, b=base: b + 900 * t * t * 4)
        Shape(gulp, lambda t: math.sin(math.pi * min(1.0, t / 0.22)))
        MixInto(out, gulp, int(at * RATE), 0.8)
        bubble = Tone(0, 0.06, decay=40, sweep=lambda t, b=base: 2 * b + 4000 * t)
        MixInto(out, bubble, int((at + 0.16) * RATE), 0.25)
    trickle = BandPass(Noise(rng, 1.2), 1400, 2.0)
    MixInto(out, Shape(trickle, lambda t: 0.12 * (0.5 + 0.5 * math.sin(t * 37))), 0, 1.0)
    return out


def SeElectric(rng):
    # a mains buzz that crackles
    n = 0.8
    out = Silence(n)
    phase = 0.0
    for i in range(len(out)):
        t = i / RATE
        phase += TAU * 100 / RATE
        saw = (phase / math.pi) % 2.0 - 1.0
        out[i] = 0.5 * saw * (0.6 + 0.4 * math.sin(TAU * 7 * t))
    out = LowPass(out, 2500)
    for _ in range(14):
        at = rng.uniform(0, n - 0.05)
        spark = HighPass(Shape(Noise(rng, 0.03), lambda t: math.exp(-t * 200)), 2000)
        MixInto(out, spark, int(at * RATE), rng.uniform(0.5, 1.0))
    return Shape(out, lambda t: min(1.0, t / 0.03) * min(1.0, (n - t) / 0.15))


def SeFireLose(rng):
    # a small fire going out: crackles thin out while the hiss sinks
    n = 1.3
    hiss = LowPass(Noise(rng, n), lambda t: 3000 * math.exp(-t * 2.2) + 150)
    Shape(hiss, lambda t: 0.5 * math.exp(-t * 2.0))
    out = Silence(n)
    MixInto(out, hiss, 0)
    for _ in range(30):
        at = n * rng.random() ** 2  # crackles crowd the start
        pop = HighPass(Shape(Noise(rng, 0.012), lambda t: math.exp(-t * 500)), 1500)
        MixInto(out, pop, int(at * RATE), rng.uniform(0.3, 0.9) * math.exp(-at * 1.5))
    puff = Tone(0, 0.5, decay=5, attack=0.02, sweep=lambda t: 160 - 120 * t)
    MixInto(out, puff, int(0.05 * RATE), 0.3)
    return out


def SeGlass(rng):
    # a glass clink: bright inharmonic partials that ring out
    out = Silence(0.9)
    for at, gain, base in ((0.0, 1.0, 2350), (0.07, 0.45, 2510)):
        ring = Partials(base, 0.8, [(1.0, 1.0, 6), (1.73, 0.6, 9), (2.61, 0.35, 13), (3.7, 0.2, 18)], 0.0005)
        MixInto(out, ring, int(at * RATE), gain)
        tick = HighPass(Shape(Noise(rng, 0.01), lambda t: math.exp(-t * 800)), 4000)
        MixInto(out, tick, int(at * RATE), 0.5 * gain)
    return out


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
    MixInto(out, Knock(rng, 110, 0.4, 4), int(0.95 * RATE), 0.8)
    return Reverb(out, 0.25)


def SePickup(rng):
    # an item goes into the bag: two quick rising notes
    out = Silence(0.4)
    MixInto(out, Bell(88, 0.25), 0, 0.6)
    MixInto(out, Bell(95, 0.3), int(0.08 * RATE), 0.5)
    return out


def SePutIn(rng):
    # a menu button: a soft round pop with a falling tail
    out = Tone(0, 0.3, decay=14, attack=0.003, sweep=lambda t: 520 - 500 * t)
    MixInto(out, Tone(1040, 0.08, decay=50), 0, 0.25)
    return out


def SeStepCastle(rng):
    # one step on stone: a dull heel, a gritty scuff and the hall answering
    out = Silence(0.6)
    MixInto(out, Knock(rng, 95, 0.25, 3), 0, 1.0)
    scuff = BandPass(Shape(Noise(rng, 0.08), lambda t: math.exp(-t * 50)), 2200, 1.5)
    MixInto(out, scuff, int(0.01 * RATE), 0.3)
    return Echo(out, 0.09, 0.35, 0.6)


def SeTrans(rng):
    # a scene change: wind swelling through a sweeping filter, a soft chord
    n = 1.5
    whoosh = BandPass(Noise(rng, n), 400, 1.4, lambda t: 300 + 2200 * math.sin(math.pi * t / n))
    Shape(whoosh, lambda t: math.sin(math.pi * t / n) ** 1.5)
    out = Silence(n)
    MixInto(out, whoosh, 0, 1.0)
    for note in (64, 71, 76):
        MixInto(out, Pad(note, n, 0.5, 0.8), 0, 0.07)
    return out


def SeTurningKey(rng):
    # a key turning: a dry ratchet of small clicks and a final clack
    out = Silence(0.65)
    for k in range(5):
        at = 0.04 + k * 0.075 + rng.uniform(-0.008, 0.008)
        click = BandPass(Shape(Noise(rng, 0.03), lambda t: math.exp(-t * 600)), 3200 + 300 * k, 5)
        MixInto(out, Scale(click, 4.0), int(at * RATE), 0.5)
    clack = Partials(1850, 0.25, [(1.0, 1.0, 25), (2.3, 0.5, 35), (3.9, 0.3, 50)], 0.0005)
    MixInto(out, clack, int(0.45 * RATE), 0.6)
    MixInto(out, Knock(rng, 600, 0.15, 5), int(0.45 * RATE), 0.8)
    return out


def SeUnlock(rng):
    # a lock opens: two metal clicks, the second one heavier
    out = Silence(0.5)
    for at, freq, gain in ((0.02, 2600, 0.6), (0.16, 1500, 1.0)):
        ring = Partials(freq, 0.3, [(1.0, 1.0, 22), (2.7, 0.5, 30), (4.1, 0.25, 45)], 0.0005)
        MixInto(out, ring, int(at * RATE), gain * 0.6)
        MixInto(out, Knock(rng, freq / 3, 0.1, 4), int(at * RATE), gain)
    return out


def SeUseItem(rng):
    # an item used: a gentle falling two-note chime
    out = Silence(0.5)
    MixInto(out, Bell(84, 0.35), 0, 0.5)
    MixInto(out, Bell(79, 0.4), int(0.1 * RATE), 0.5)
    return out


def SeKeyPress(rng):
    # a code-lock button: a short soft beep with a click
    out = Tone(1200, 0.09, decay=25, attack=0.002, shape="square")
    MixInto(out, Knock(rng, 2500, 0.03, 3), 0, 0.6)
    return out


def SeWrongCode(rng):
    # a code refused: two low buzzes, the second one lower
    out = Silence(0.42)
    for at, freq in ((0.0, 220), (0.2, 165)):
        MixInto(out, Tone(freq, 0.16, decay=8, attack=0.004, shape="square"), int(at * RATE), 0.5)
    return LowPass(out, 2500)


def SePuzzlePress(rng):
    # a puzzle tile set down: a hollow wooden tap
    out = Silence(0.2)
    MixInto(out, Knock(rng, 720, 0.2, 9), 0, 1.0)
    MixInto(out, Knock(rng, 1450, 0.1, 7), 0, 0.4)
    return out


def SeGunfire(rng):
    # a distant shot: a sharp crack, a low boom, the echo off the walls
    n = 1.1
    crack = Shape(Noise(rng, 0.08), lambda t: math.exp(-t * 70))
    boom = LowPass(Shape(Noise(rng, 0.5), lambda t: math.exp(-t * 9)), 220)
    thump = Tone(0, 0.35, decay=10, attack=0.001, sweep=lambda t: 90 - 60 * t)
    out = Silence(n)
    MixInto(out, crack, 0, 0.9)
    MixInto(out, Scale(boom, 3.5), 0, 1.0)
    MixInto(out, thump, 0, 0.8)
    out = Echo(out, 0.21, 0.3, 0.5)
    return LowPass(out, 6000)


def SeDia(rng):
    # a line of dialogue has finished: a tiny soft blip
    out = Tone(990, 0.12, decay=35, attack=0.003)
    MixInto(out, Tone(1980, 0.05, decay=60), 0, 0.15)
    return out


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
    if pcm.itemsize != 2:
        raise SystemExit("array('h') is not 16-bit here")
    if array("h", [1]).tobytes() != b"\x01\x00":
        pcm.byteswap()  # WAV data is little-endian
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def WriteOgg(path, buf, quality=0):
    """Vorbis through ffmpeg; bitexact keeps the stream serial fixed."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "in.wav"
        WriteWav(wav, buf)
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", str(wav),
                        "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact",
                        "-c:a", "libvorbis", "-q:a", str(quality), str(path)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(ROOT / "assets"))
    parser.add_argument("--only", nargs="*", help="sound names to make (default: all)")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    wanted = set(args.only) if args.only else None

    for name, make in EFFECTS.items():
        if wanted is None or name in wanted:
            buf = Normalize(FadeEdges(make(Rng(name))), 0.8)
            path = out / "Music" / "SE" / f"{name}.wav"
            WriteWav(path, buf)
            print(f"{path}: {len(buf) / RATE:.2f} s")
    for name, make in MUSIC.items():
        if wanted is None or name in wanted:
            buf = make()
            path = out / "Music" / "BGM" / f"{name}.ogg"
            WriteOgg(path, buf)
            print(f"{path}: {len(buf) / RATE:.2f} s, {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
