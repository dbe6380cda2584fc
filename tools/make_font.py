#!/usr/bin/python3
"""Cut the game's own Chinese font out of the system Noto Sans CJK collection.

Writes assets/fonts/NotoSansCJKsc-Subset.otf (the Simplified Chinese face,
reduced to the characters the game shows: its text files and the strings of
its code) and assets/fonts/OFL.txt. Run it again after adding text with new
characters (the font coverage test names them).

Usage: tools/make_font.py [--source TTC] [--out DIR]
Needs Debian's python3-fonttools and fonts-noto-cjk.
"""

import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
DEBIAN_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"
FACE_NAME = "NotoSansCJKsc-Regular"  # PostScript name of the SC face
OUT_NAME = "NotoSansCJKsc-Subset.otf"

# Text files whose characters are shown on screen, and the code, whose strings
# are too (settings, hints); comments come along, a few characters more.
TEXT_DIRS = ["assets/dialogue", "assets/data", "assets/scenes", "game", "app", "platform"]
TEXT_SUFFIXES = {".txt", ".json", ".cpp", ".h"}

# Ranges are taken as far as the source font covers them.
RANGES = [
    (0x00A0, 0x00FF),  # Latin-1 signs: ©, °, ×, ·
    (0x2000, 0x206F),  # general punctuation: “”‘’…—
    (0x3000, 0x303F),  # CJK symbols and punctuation: 、。「」《》
    (0xFF00, 0xFFEF),  # full-width forms: ！，：？
]
ASCII = "".join(chr(cp) for cp in range(0x20, 0x7F))
EXTRA = "\u2212"  # minus sign


def AssetTextChars():
    chars = set()
    for d in TEXT_DIRS:
        base = ROOT / d
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(c for c in text if ord(c) >= 0x20)
    return chars


def RequiredCodepoints():
    """Characters that must all be in the font: only what the game shows, as the
    font is a large part of what the browser downloads."""
    chars = set(ASCII) | set(EXTRA) | AssetTextChars()
    return {ord(c) for c in chars}


def RangeCodepoints():
    cps = set()
    for lo, hi in RANGES:
        cps.update(range(lo, hi + 1))
    return cps


def PickScFace(collection):
    """The SC face is found by its PostScript name, not its slot number."""
    for font in collection.fonts:
        if font["name"].getDebugName(6) == FACE_NAME:
            return font
    sys.exit(f"no face named {FACE_NAME} in the collection")


def SubsetOptions():
    opts = subset.Options()
    opts.hinting = False  # FreeType's autohinter does fine at game sizes
    opts.desubroutinize = False  # keeping CFF subroutines keeps the file small
    # Text is laid out one glyph per character; no shaping tables needed.
    opts.layout_features = []
    opts.drop_tables += ["BASE", "VORG", "vhea", "vmtx", "GDEF", "GSUB", "GPOS", "DSIG"]
    opts.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    opts.name_languages = [0x409]
    opts.notdef_outline = True
    opts.glyph_names = False
    opts.prune_unicode_ranges = True
    opts.recalc_bounds = True
    return opts


def WriteLicense(font, out):
    """OFL text from Debian's copyright file, headed by the font's own notice."""
    notice = font["name"].getDebugName(0) or ""
    lines = pathlib.Path(DEBIAN_COPYRIGHT).read_text(encoding="utf-8").splitlines()
    start = lines.index("License: SIL-1.1", lines.index("License: SIL-1.1") + 1)
    body = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        line = line[1:]
        body.append("" if line == "." else line)
    header = [
        notice,
        "",
        f"{OUT_NAME} is a Modified Version of Noto Sans CJK SC Regular: a",
        "character subset made by tools/make_font.py. It is licensed, like the",
        "original, under the SIL Open Font License, Version 1.1:",
        "",
    ]
    out.write_text("\n".join(header + body) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--out", default=str(ROOT / "assets" / "fonts"))
    args = parser.parse_args()

    out_dir = pathlib.Path(args.out)
    out_dir.mkdir(parents=True, exist_ok=True)

    collection = TTCollection(args.source)
    font = PickScFace(collection)
    required = RequiredCodepoints()
    have = set(font.getBestCmap())
    missing = sorted(required - have)
    if missing:
        print("not in the source font:", " ".join(f"U+{cp:04X}" for cp in missing), file=sys.stderr)
    wanted = (required | RangeCodepoints()) & have

    subsetter = subset.Subsetter(options=SubsetOptions())
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    WriteLicense(font, out_dir / "OFL.txt")
    font.recalcTimestamp = False  # same input, same bytes
    font_path = out_dir / OUT_NAME
    font.save(str(font_path))
    print(f"{font_path}: {len(font.getBestCmap())} characters, {font_path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
