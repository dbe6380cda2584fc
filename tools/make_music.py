#!/usr/bin/env python3
"""The game's five pieces of music, written as notes and rendered to Ogg.

Each piece is composed below (melody, chords, accompaniment, form) and
written as a Standard MIDI File to tools/music/NAME.mid: the notes of one
pass of the loop. To make the music, each piece is played three times in a
row through FluidSynth with a General MIDI SoundFont (Debian's
fluid-soundfont-gm) at 44.1 kHz; the middle pass is cut out, so its start
already holds the end's reverb, as when the loop comes round, and its first
0.1 s is crossfaded from what followed the end, so the wrap has no seam.
The cut is brought to the music's loudness (tools/sound_levels.json, measured
by sound_meter) and encoded as stereo Ogg Vorbis into assets/Music/BGM.

Usage: tools/make_music.py [--build BUILD_DIR] [--only NAME ...] [--midi-only]
Needs python3, fluidsynth, fluid-soundfont-gm, sox and a built sound_meter.
"""

import argparse
import json
import pathlib
import random
import struct
import subprocess
import tempfile
import wave
from array import array

ROOT = pathlib.Path(__file__).resolve().parent
REPO = ROOT.parent
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TICKS = 480  # per beat

# ------------------------------------------------------------------ notes

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def Note(name):
    """'C4' is 60; 'Bb3', 'F#5'."""
    pitch = NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "b#":
        pitch += -1 if rest[0] == "b" else 1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "m9": (0, 3, 7, 10, 14), "maj9": (0, 4, 7, 11, 14),
    "add9": (0, 4, 7, 14), "madd9": (0, 3, 7, 14), "sus4": (0, 5, 7), "7sus4": (0, 5, 7, 10),
    "6": (0, 4, 7, 9), "13": (0, 4, 10, 14, 21), "maj7#11": (0, 4, 7, 11, 18), "9": (0, 4, 7, 10, 14),
}


def Chord(symbol):
    """'Dbmaj9' -> (root pitch class, intervals, bass pitch class); 'C/E' has bass E."""
    bass = None
    if "/" in symbol:
        symbol, slash = symbol.split("/")
        bass = Note(slash + "0") % 12
    root = NAMES[symbol[0]]
    i = 1
    while i < len(symbol) and symbol[i] in "b#":
        root += -1 if symbol[i] == "b" else 1
        i += 1
    root %= 12
    return root, QUALITIES[symbol[i:]], root if bass is None else bass


def Melody(text):
    """'F5/1.5 Eb5/.5 r/1 [C4 E4]/2' -> [(beat, length, [pitches])]; '@80' sets velocity."""
    out, beat, velocity = [], 0.0, None
    for token in text.split():
        if token.startswith("@"):
            velocity = int(token[1:])
            continue
        what, length = token.split("/")
        length = float(length)
        if what != "r":
            pitches = [Note(n) for n in what.strip("[]").split(",")]
            out.append((beat, length, pitches, velocity))
        beat += length
    return out, beat


class Track:
    def __init__(self, name, program, channel, volume=100, pan=64, reverb=50):
        self.name, self.program, self.channel = name, program, channel
        self.volume, self.pan, self.reverb = volume, pan, reverb
        self.notes = []  # (beat, length, pitch, velocity)
        self.controls = []  # (beat, controller, value)

    def Add(self, beat, length, pitch, velocity):
        self.notes.append((beat, length, pitch, max(1, min(127, int(velocity)))))

    def Pedal(self, beat, down):
        self.controls.append((beat, 64, 127 if down else 0))


class Piece:
    def __init__(self, name, bpm, beats_per_bar, bars, seed):
        self.name, self.bpm, self.meter, self.bars = name, bpm, beats_per_bar, bars
        self.tracks = []
        self.rng = random.Random(seed)

    def Track(self, *args, **kw):
        track = Track(*args, **kw)
        self.tracks.append(track)
        return track

    @property
    def beats(self):
        return self.meter * self.bars

    def Bar(self, bar):  # 1-based
        return (bar - 1) * self.meter

    def Sing(self, track, bar, text, velocity=70, shift=0, spread=8):
        """A melody from `bar` on; each note's velocity wanders a little, the
        way a player's touch does."""
        notes, _ = Melody(text)
        for beat, length, pitches, v in notes:
            for p in pitches:
                base = v if v is not None else velocity
                # a phrase leans on its longer notes
                accent = 6 if length >= 1.5 else 0
                track.Add(self.Bar(bar) + beat, length * 0.97, p + shift,
                          base + accent + self.rng.randint(-spread, spread) // 2)

    def Length(self, text):
        return Melody(text)[1]


def Voicing(root, intervals, low, high, previous=None):
    """The chord's tones within one octave from somewhere in `low`..`high`,
    the placement nearest the last voicing (or the middle of the range)."""
    classes = sorted({(root + i) % 12 for i in intervals})
    best, best_cost = None, None
    for start in range(low, max(low + 1, high - 11)):
        tones = sorted(start + (c - start) % 12 for c in classes)
        if previous:
            cost = sum(min(abs(t - q) for q in previous) for t in tones)
        else:
            cost = abs(sum(tones) / len(tones) - (low + high) / 2)
        if best is None or cost < best_cost:
            best, best_cost = tones, cost
    return best


def Progression(piece, bar, chords):
    """'Dbmaj9 | Bbm9 | Ab7sus4 Ab7' from `bar` -> [(beat, length, chord)]; a bar
    with two chords splits evenly unless one is marked 'X:beats'."""
    out = []
    for i, cell in enumerate(chords.split("|")):
        start = piece.Bar(bar + i)
        names = cell.split()
        lengths = []
        for n in names:
            lengths.append(float(n.split(":")[1]) if ":" in n else None)
        free = piece.meter - sum(l for l in lengths if l)
        unset = sum(1 for l in lengths if l is None)
        at = start
        for n, l in zip(names, lengths):
            l = l if l is not None else free / unset
            out.append((at, l, Chord(n.split(":")[0])))
            at += l
    return out


def Arpeggio(piece, track, chords, pattern, step, low, velocity, bass_octave=2, pedal=True):
    """Broken chords: the bass note on each chord, then `pattern` (indexes into
    the chord's tones from the bass up, over two octaves) every `step` beats."""
    for beat, length, (root, intervals, bass) in chords:
        tones = sorted({low + ((root - low) % 12) + i for i in intervals})
        tones = tones + [t + 12 for t in tones]
        bass_note = 12 * (bass_octave + 1) + bass
        if pedal:
            track.Pedal(beat, False)
            track.Pedal(beat + 0.02, True)
        n = int(round(length / step))
        for k in range(n):
            idx = pattern[k % len(pattern)]
            pitch = bass_note if idx < 0 else tones[min(idx, len(tones) - 1)]
            v = velocity + (6 if k == 0 else 0) + piece.rng.randint(-4, 4)
            hold = length - k * step if pedal else step * 1.5
            track.Add(beat + k * step, max(step, min(hold, length - k * step)), pitch, v)


def Pad(piece, track, chords, low, high, velocity):
    previous = None
    for beat, length, (root, intervals, bass) in chords:
        tones = Voicing(root, intervals, low, high, previous)
        previous = tones
        for t in tones:
            track.Add(beat, length, t, velocity + piece.rng.randint(-3, 3))


def BassLine(piece, track, chords, octave, velocity, fifth_at=None):
    for beat, length, (root, intervals, bass) in chords:
        pitch = 12 * (octave + 1) + bass
        if fifth_at is not None and length > fifth_at:
            track.Add(beat, fifth_at, pitch, velocity)
            track.Add(beat + fifth_at, length - fifth_at, pitch + 7, velocity - 8)
        else:
            track.Add(beat, length, pitch, velocity)


# ----------------------------------------------------------------- pieces

def Menu():
    """Night piano (D-flat major, 60 bpm): a nocturne in A B A' form over a
    faint string bed; the turnaround leads back to the first phrase."""
    p = Piece("bgm_ChillPianoPiece", 60, 4, 24, 1)
    right = p.Track("piano right", 0, 0, volume=100, pan=70, reverb=70)
    left = p.Track("piano left", 0, 1, volume=88, pan=56, reverb=70)
    bed = p.Track("strings", 49, 2, volume=52, pan=64, reverb=90)
    chords = Progression(p, 1,
        "Dbmaj9 | Bbm9 | Gbmaj7 | Ab7sus4 Ab7 | Dbmaj9 | Fm7 | Gbmaj7 Ebm7 | Ab7sus4"
        "| Gbmaj7 | Fm7 | Ebm9 | Ab7 | Dbmaj7/F | Gbmaj7 | Ebm7 | Absus4 Ab7"
        "| Dbmaj9 | Bbm9 | Gbmaj7 | Fm7 Bbm7 | Ebm9 | Ab7sus4 Ab7 | Gbmaj7 | Ab7sus4")
    a = ("F5/1.5 Eb5/.5 Db5/1 Ab4/1 Bb4/1.5 C5/.5 Db5/1 F5/1 Eb5/3 Db5/.5 Bb4/.5 "
         "Db5/2 C5/1 Eb5/1 ")
    p.Sing(right, 1, a + "F5/1.5 Gb5/.5 Ab5/1 F5/1 Eb5/1.5 F5/.5 Ab5/1 C5/1 "
           "Bb4/1 Db5/1 Gb5/1 F5/.5 Eb5/.5 Eb5/3 r/1", 62)
    p.Sing(right, 9, "Bb5/1.5 Ab5/.5 F5/1 Db5/1 Ab5/1.5 Gb5/.5 F5/1 C5/1 "
           "Gb5/1 F5/.5 Eb5/.5 Db5/1 Bb4/1 C5/2 Eb5/2 Ab5/1.5 F5/.5 Db6/1 C6/1 "
           "Bb5/2 Ab5/1 F5/1 Gb5/1.5 F5/.5 Eb5/1 Db5/1 Eb5/2 r/2", 68)
    p.Sing(right, 17, a.replace("Eb5/3 Db5/.5 Bb4/.5", "Eb5/1 Gb5/1 Bb5/2").replace(
        "Db5/2 C5/1 Eb5/1", "Ab5/1 F5/1 Db5/1 F5/1")
        + "Eb5/1.5 F5/.5 Gb5/1 Bb4/1 Db5/2 C5/1 r/1 Db5/2 Eb5/1 F5/1 Eb5/2 Ab4/2", 60)
    Arpeggio(p, left, chords, [-1, 1, 2, 3, 4, 3, 2, 1], 0.5, Note("Ab3"), 44)
    right.controls = list(left.controls)  # one sustain pedal for both hands
    Pad(p, bed, chords, Note("F3"), Note("F4"), 34)
    return p


def Bedroom():
    """A lullaby for the bedroom (A minor, 3/4, 84 bpm): piano alone, then
    with a celesta over it, a brighter middle in the relative major with a
    string bed, and the first tune again, softer, with a music box."""
    p = Piece("bgm_scene01bedroom", 84, 3, 48, 2)
    right = p.Track("piano right", 0, 0, volume=100, pan=70, reverb=70)
    left = p.Track("piano left", 0, 1, volume=86, pan=56, reverb=70)
    celesta = p.Track("celesta", 8, 2, volume=70, pan=84, reverb=90)
    strings = p.Track("strings", 49, 3, volume=50, pan=50, reverb=90)
    box = p.Track("music box", 10, 4, volume=58, pan=40, reverb=95)
    a = "Am | F | C | G | Am | Dm | E7sus4:2 E7 | Am"
    a2 = "Am | F | C | G | F | Dm | Esus4:2 E7 | Am"
    b = "F | G | Em | Am | Dm | G | Cmaj7 | E7"
    b2 = "F | G | Em | Am | Dm | E7 | Am | E7sus4"
    chords = Progression(p, 1, " | ".join([a, a2, b, b2, a, a2]))
    tune_a = "E5/1.5 D5/.5 C5/1 C5/2 A4/1 G4/1 C5/1 E5/1 D5/3 E5/1.5 F5/.5 E5/1 D5/1 F5/1 A5/1 "
    end_a = "B4/1 E5/1 G#5/1 A5/3 "
    end_a2 = "A5/1.5 G5/.5 F5/1 F5/1 E5/1 D5/1 E5/2 D5/1 C5/3 "
    tune_a2 = "E5/1.5 D5/.5 C5/1 C5/2 A4/1 G4/1 C5/1 E5/1 D5/3 " + end_a2
    tune_b = ("A5/1 G5/1 F5/1 G5/1.5 F5/.5 D5/1 E5/1 G5/1 B5/1 A5/3 "
              "F5/1.5 E5/.5 D5/1 D5/1 G5/1 F5/1 E5/2 C5/1 B4/2 G#4/1 ")
    tune_b2 = ("A5/1 G5/1 F5/1 G5/1.5 F5/.5 D5/1 E5/1 G5/1 B5/1 A5/3 "
               "F5/1 A5/1 D6/1 C6/1.5 B5/.5 G#5/1 A5/3 E5/2 r/1 ")
    p.Sing(right, 1, tune_a + end_a, 60)
    p.Sing(right, 9, tune_a2, 60)
    p.Sing(celesta, 9, tune_a2, 44, shift=12)
    p.Sing(right, 17, tune_b, 66)
    p.Sing(right, 25, tune_b2, 66)
    p.Sing(right, 33, tune_a + end_a, 54)
    p.Sing(right, 41, tune_a2, 52)
    p.Sing(box, 41, tune_a2, 40, shift=12)
    Arpeggio(p, left, chords, [-1, 1, 2, 3, 2, 1], 0.5, Note("A3"), 42)
    right.controls = list(left.controls)
    Pad(p, strings, [c for c in chords if p.Bar(17) <= c[0] < p.Bar(33)],
        Note("E3"), Note("E4"), 36)
    return p


def Flower():
    """The flower room (F major, 70 bpm): warm strings and a harp under a
    flute tune; an oboe answers in the middle with a clarinet beneath it;
    the flute comes back with the clarinet a third below and a cello line."""
    p = Piece("bgm_scene02core", 70, 4, 28, 3)
    flute = p.Track("flute", 73, 0, volume=92, pan=72, reverb=75)
    oboe = p.Track("oboe", 68, 1, volume=86, pan=80, reverb=75)
    clarinet = p.Track("clarinet", 71, 2, volume=80, pan=48, reverb=75)
    strings = p.Track("strings", 48, 3, volume=70, pan=64, reverb=85)
    harp = p.Track("harp", 46, 4, volume=84, pan=36, reverb=80)
    cello = p.Track("cello", 42, 5, volume=78, pan=56, reverb=80)
    chords = Progression(p, 1,
        "Fmaj7 | Bbmaj7/F"
        "| F | Am7 | Bbmaj7 | C7sus4 C7 | Dm7 | Gm7 | Bbmaj7 C | F"
        "| Bb | C | Am7 | Dm7 | Gm7 | C7 | Fmaj7/A | Bbmaj7 C7sus4"
        "| F | Am7 | Bbmaj7 | C7 | Dm7 | Gm7 | Bbmaj7 C7 | F"
        "| Bbmaj7 | Csus4 C7")
    tune = ("C5/1 F5/1 A5/1.5 G5/.5 E5/2 C5/1 E5/1 D5/1.5 F5/.5 A5/1 G5/1 F5/2 E5/2 "
            "A5/1 C6/1 A5/1 F5/1 Bb5/1.5 A5/.5 G5/1 D5/1 F5/1 D5/1 E5/1 G5/1 F5/4")
    # the same tune a third lower, in the key, for the clarinet
    third = ("A4/1 D5/1 F5/1.5 E5/.5 C5/2 A4/1 C5/1 Bb4/1.5 D5/.5 F5/1 E5/1 D5/2 C5/2 "
             "F5/1 A5/1 F5/1 D5/1 G5/1.5 F5/.5 E5/1 Bb4/1 D5/1 Bb4/1 C5/1 E5/1 A4/4")
    p.Sing(flute, 3, tune, 74)
    p.Sing(oboe, 11, "D5/.5 F5/.5 Bb5/2 A5/1 G5/.5 E5/.5 C5/2 E5/1 G5/1.5 E5/.5 C5/1 A4/1 "
           "F5/3 r/1 Bb4/.5 D5/.5 G5/2 F5/1 E5/1 G5/1 Bb5/2 A5/1.5 G5/.5 F5/1 E5/1 D5/2 C5/2", 72)
    p.Sing(clarinet, 11, "F4/2 A4/2 E4/2 G4/2 E4/2 G4/2 F4/2 C5/2 "
           "Bb4/2 D5/2 Bb4/2 E4/2 C5/2 A4/2 A4/2 Bb4/2", 56)
    p.Sing(flute, 19, tune, 78)
    p.Sing(clarinet, 19, third, 58)
    Pad(p, strings, chords, Note("C4"), Note("C5"), 50)
    Arpeggio(p, harp, chords, [-1, 0, 1, 2, 3, 2, 1, 0], 0.5, Note("F3"), 52, pedal=False)
    BassLine(p, cello, [c for c in chords if c[0] >= p.Bar(19)], 2, 62, fifth_at=2)
    return p


def Lab():
    """The laboratory (E dorian, 80 bpm): a cool electric piano with space
    between its chords over a slow pad; a vibraphone figure, then a fretless
    bass join; the last section thins out back to the pad."""
    p = Piece("bgm_scene03expi", 80, 4, 32, 4)
    ep = p.Track("electric piano", 4, 0, volume=90, pan=52, reverb=80)
    pad = p.Track("pad", 89, 1, volume=66, pan=64, reverb=95)
    vibes = p.Track("vibraphone", 11, 2, volume=74, pan=84, reverb=95)
    bass = p.Track("fretless bass", 35, 3, volume=82, pan=60, reverb=40)
    line = ("Em9 | Em9 | Cmaj7 | Cmaj7 | Am9 | Am9 | Bm7 | Bm7"
            "| Em9 | Em9 | A13 | A13 | Cmaj7 | Cmaj7 | Bm7 | Bm7"
            "| Gmaj7 | Gmaj7 | F#m7 | F#m7 | Em9 | Em9 | A13 | A13"
            "| Cmaj7 | Cmaj7 | Bm7 | Bm7 | Am9 | Am9 | Bm7 | B7sus4")
    chords = Progression(p, 1, line)
    # The piano touches each chord on the one and leans in after the two.
    previous = None
    for i, (beat, length, (root, intervals, b)) in enumerate(chords):
        tones = Voicing(root, intervals[1:], Note("D4"), Note("D5"), previous)
        previous = tones
        second = (i % 2 == 1)
        for t in tones:
            if not second:
                ep.Add(beat, 2.4, t, 50 + p.rng.randint(-4, 4))
            else:
                ep.Add(beat + 1.5, 1.4, t, 42 + p.rng.randint(-4, 4))
                ep.Add(beat + 3, 0.9, t, 36 + p.rng.randint(-4, 4))
    Pad(p, pad, chords, Note("B3"), Note("B4"), 46)
    figure = "B5/1 E5/.5 F#5/.5 G5/2 r/2 D5/1 E5/1 "
    p.Sing(vibes, 9, figure + "C#6/1 E5/.5 F#5/.5 A5/2 r/2 G5/1 F#5/1 "
           "E5/1 G5/.5 B5/.5 E6/2 r/2 D6/1 B5/1 A5/4 r/4", 56)
    p.Sing(vibes, 17, "D6/1 B5/.5 A5/.5 F#5/2 r/2 A5/1 C#6/1 B5/3 A5/1 F#5/4 "
           "B5/1 E5/.5 F#5/.5 G5/2 r/2 D5/1 E5/1 C#6/1 E5/.5 F#5/.5 A5/2 r/2 G5/1 F#5/1", 58)
    p.Sing(vibes, 25, "E5/1 G5/.5 B5/.5 E6/2 r/6 F#5/1 D5/.5 E5/.5 F#5/2 r/6", 48)
    BassLine(p, bass, [c for c in chords if p.Bar(9) <= c[0] < p.Bar(29)], 1, 70,
             fifth_at=3)
    return p


def LastMemory():
    """The last memory (A minor to C major, 63 bpm): a piano searching in the
    minor, strings taking the tune as it warms, and the resolution: piano,
    strings and soft voices arriving home on C through a plagal close."""
    p = Piece("bgm_scene04search", 63, 4, 26, 5)
    piano = p.Track("piano", 0, 0, volume=100, pan=66, reverb=75)
    left = p.Track("piano left", 0, 1, volume=84, pan=56, reverb=75)
    strings = p.Track("strings", 49, 2, volume=76, pan=64, reverb=90)
    cello = p.Track("cello", 42, 3, volume=70, pan=50, reverb=85)
    voices = p.Track("voices", 52, 4, volume=54, pan=70, reverb=95)
    chords = Progression(p, 1,
        "Am | F | C | G | Am | Em | F | Gsus4 G"
        "| F | G | Em7 | Am7 | Dm7 | G | Cmaj7 | C7"
        "| F | G/F | Em7 | Am | Dm7 | G7sus4 G7 | C | C"
        "| Fmaj7/C | C")
    p.Sing(piano, 1, "A4/1 C5/1 E5/2 F5/1.5 E5/.5 C5/2 G4/1 C5/1 E5/1 D5/1 D5/4 "
           "E5/1 A5/1 G5/1 E5/1 G5/1.5 E5/.5 B4/2 C5/1 A4/1 F5/2 D5/2 B4/2", 58)
    p.Sing(strings, 9, "A5/2 C6/2 B5/2 G5/2 G5/1 B5/1 D6/2 C6/3 B5/1 "
           "A5/2 F5/2 D5/1 G5/1 B5/2 E5/1 G5/1 B5/2 Bb5/2 G5/2", 70)
    p.Sing(piano, 17, "A5/1.5 G5/.5 F5/2 G5/1.5 F5/.5 D5/2 E5/1 G5/1 B5/1 G5/1 A5/2 E5/2 "
           "F5/1 A5/1 D6/1 C6/1 C6/2 B5/2 C6/4 E5/1 G5/1 C6/2 A5/2 G5/2 E5/4", 64)
    Arpeggio(p, left, chords, [-1, 1, 2, 3, 2, 1, 2, 1], 0.5, Note("G3"), 40)
    piano.controls = list(left.controls)
    Pad(p, strings, [c for c in chords if c[0] < p.Bar(9)], Note("E3"), Note("E4"), 30)
    Pad(p, strings, [c for c in chords if c[0] >= p.Bar(17)], Note("E3"), Note("E4"), 40)
    BassLine(p, cello, [c for c in chords if c[0] >= p.Bar(9)], 2, 58)
    Pad(p, voices, [c for c in chords if c[0] >= p.Bar(17)], Note("G3"), Note("G4"), 44)
    return p


PIECES = {"bgm_ChillPianoPiece": Menu, "bgm_scene01bedroom": Bedroom,
          "bgm_scene02core": Flower, "bgm_scene03expi": Lab, "bgm_scene04search": LastMemory}

# ------------------------------------------------------------------- MIDI

def VarLen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def TrackChunk(events):
    events.sort(key=lambda e: (e[0], e[1]))
    data, now = bytearray(), 0
    for tick, _, message in events:
        data += VarLen(tick - now) + message
        now = tick
    data += VarLen(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def WriteMidi(piece, path, passes=1):
    """Type 1 file: a tempo track and one track per instrument; `passes` plays
    the loop that many times in a row (the render plays three)."""
    tempo = int(round(60_000_000 / piece.bpm))
    conductor = [(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
                 (0, 0, b"\xff\x58\x04" + bytes([piece.meter, 2, 24, 8]))]
    chunks = [TrackChunk(conductor)]
    loop = piece.beats * TICKS
    for t in piece.tracks:
        ch = t.channel
        name = t.name.encode()
        ev = [(0, 0, b"\xff\x03" + VarLen(len(name)) + name),
              (0, 1, bytes([0xC0 | ch, t.program])),
              (0, 1, bytes([0xB0 | ch, 7, t.volume])),
              (0, 1, bytes([0xB0 | ch, 10, t.pan])),
              (0, 1, bytes([0xB0 | ch, 91, t.reverb])),
              (0, 1, bytes([0xB0 | ch, 93, 0]))]
        for k in range(passes):
            off = k * loop
            for beat, length, pitch, velocity in t.notes:
                on = off + int(round(beat * TICKS))
                end = off + int(round((beat + length) * TICKS))
                ev.append((on, 3, bytes([0x90 | ch, pitch, velocity])))
                ev.append((max(on + 1, end), 2, bytes([0x80 | ch, pitch, 0])))
            for beat, ctrl, value in t.controls:
                ev.append((off + int(round(beat * TICKS)), 1, bytes([0xB0 | ch, ctrl, value])))
        if passes > 1:  # let everything ring out after the last pass
            ev.append((passes * loop + 8 * TICKS, 1, bytes([0xB0 | ch, 123, 0])))
        chunks.append(TrackChunk(ev))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
    path.write_bytes(header + b"".join(chunks))


# ----------------------------------------------------------------- render

def Measure(meter, path):
    out = subprocess.run([str(meter), str(path)], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


def Render(piece, meter, target, quality, work):
    loop_frames = int(round(piece.beats * 60.0 / piece.bpm * RATE))
    midi = work / (piece.name + ".x3.mid")
    WriteMidi(piece, midi, passes=3)
    raw = work / (piece.name + ".raw.wav")
    subprocess.run(["fluidsynth", "-ni", "-q", "-C", "0", "-R", "1", "-g", "1.2",
                    "-r", str(RATE), "-o", "synth.reverb.room-size=0.55",
                    "-o", "synth.reverb.damp=0.4", "-o", "synth.reverb.width=0.9",
                    "-o", "synth.reverb.level=0.7", "-F", str(raw), SOUNDFONT, str(midi)],
                   check=True)
    # No DC or rumble under the music; filtered before the cut, so the loop's
    # ends see the filter in the same state.
    clean = work / (piece.name + ".clean.wav")
    subprocess.run(["sox", str(raw), str(clean), "highpass", "25"], check=True)
    raw = clean
    with wave.open(str(raw)) as w:
        assert w.getframerate() == RATE and w.getnchannels() == 2 and w.getsampwidth() == 2
        frames = array("h", w.readframes(w.getnframes()))
    # The middle pass; its head crossfaded from what followed the end of it.
    fade = int(0.1 * RATE)
    seg = frames[2 * loop_frames:4 * loop_frames]
    after = frames[4 * loop_frames:4 * loop_frames + 2 * fade]
    for i in range(2 * fade):
        w_new = (i // 2) / fade
        seg[i] = int(round(after[i] * (1 - w_new) + seg[i] * w_new))
    cut = work / (piece.name + ".loop.wav")
    with wave.open(str(cut), "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(seg.tobytes())
    measured = Measure(meter, cut)
    gain = target - measured["lufs"]
    out = REPO / "assets" / "Music" / "BGM" / (piece.name + ".ogg")
    # The codec's error at the file's two ends can leave a small step where
    # the loop wraps; the lowest quality that wraps cleanly is kept.
    for q in range(quality, quality + 3):
        subprocess.run(["sox", str(cut), "-C", str(q), str(out), "gain", "%.2f" % gain],
                       check=True)
        final = Measure(meter, out)
        if final["seam_jump"] <= 1.0:
            break
    print("%-22s %6.1f s  raw %6.2f LUFS peak %6.2f -> %6.2f LUFS peak %6.2f  %d KB" % (
        piece.name, final["seconds"], measured["lufs"], measured["peak_db"], final["lufs"],
        final["peak_db"], out.stat().st_size // 1024))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=str(REPO / "build"))
    parser.add_argument("--only", nargs="*")
    parser.add_argument("--midi-only", action="store_true")
    args = parser.parse_args()
    levels = json.loads((ROOT / "sound_levels.json").read_text())
    music = levels["music"]
    meter = pathlib.Path(args.build) / "sound_meter"
    (ROOT / "music").mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in PIECES.items():
            if args.only and name not in args.only:
                continue
            piece = make()
            WriteMidi(piece, ROOT / "music" / (name + ".mid"))
            if not args.midi_only:
                Render(piece, meter, music["target"], music["quality"], pathlib.Path(tmp))


if __name__ == "__main__":
    main()
