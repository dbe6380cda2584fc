#!/usr/bin/python3
"""Cut the game's own fonts out of the system Noto fonts.

Writes assets/fonts/NotoSansCJKsc-Subset.otf (the Simplified Chinese face of
the Noto Sans CJK collection, reduced to the characters the game shows: its
text files and the strings of its code), assets/fonts/NotoSans-Subset.ttf (Noto
Sans, the Latin face drawn to match it, reduced to what the translations in
assets/lang and assets/dialogue/<language> show) and assets/fonts/OFL.txt. Run
it again after adding text with new characters (the font coverage test names
them).

Usage: tools/make_font.py [--source TTC] [--latin-source TTF] [--out DIR]
Needs Debian's python3-fonttools, fonts-noto-cjk and fonts-noto-core
(scripts/setup.sh fonts).
"""

import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
DEBIAN_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"
FACE_NAME = "NotoSansCJKsc-Regular"  # PostScript name of the SC face
OUT_NAME = "NotoSansCJKsc-Subset.otf"
LATIN_SOURCE = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
LATIN_OUT_NAME = "NotoSans-Subset.ttf"

# Text files whose characters are shown on screen, and the code, whose strings
# are too (settings, hints); comments come along, a few characters more.
TEXT_DIRS = ["assets/dialogue", "assets/data", "assets/scenes", "assets/lang", "game", "app",
             "platform"]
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


def TranslationChars():
    """The characters of the other languages' texts: their tables' values and
    their dialogue files (assets/dialogue/<language>/)."""
    import json
    chars = set()
    for table in sorted((ROOT / "assets" / "lang").glob("*.json")):
        for shown in json.loads(table.read_text(encoding="utf-8")).values():
            chars.update(c for c in shown if ord(c) >= 0x20)
    for path in sorted((ROOT / "assets" / "dialogue").glob("*/*.txt")):
        chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) >= 0x20)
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


def IsCjk(cp):
    """The characters drawn with the Chinese font in every language (as the
    game's HasCjk decides)."""
    return (0x2E80 <= cp <= 0x9FFF or 0xF900 <= cp <= 0xFAFF or 0xFE30 <= cp <= 0xFE4F
            or 0xFF00 <= cp <= 0xFFEF or 0x20000 <= cp < 0x40000)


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


def WriteLicense(font, latin, out):
    """OFL text from Debian's copyright file, headed by the fonts' own notices."""
    notice = font["name"].getDebugName(0) or ""
    latin_notice = latin["name"].getDebugName(0) or ""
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
        "original, under the SIL Open Font License, Version 1.1 (below).",
        "",
        latin_notice,
        "",
        f"{LATIN_OUT_NAME} is a Modified Version of Noto Sans Regular: a character",
        "subset made by tools/make_font.py. It is licensed, like the original,",
        "under the SIL Open Font License, Version 1.1:",
        "",
    ]
    out.write_text("\n".join(header + body) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--latin-source", default=LATIN_SOURCE)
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

    # The Latin face: what the translations show, and the ranges as above.
    latin = TTFont(args.latin_source)
    latin_have = set(latin.getBestCmap())
    latin_required = {ord(c) for c in set(ASCII) | TranslationChars() if not IsCjk(ord(c))}
    latin_missing = sorted(latin_required - latin_have)
    if latin_missing:
        print("not in the Latin font:", " ".join(f"U+{cp:04X}" for cp in latin_missing),
              file=sys.stderr)
    latin_options = SubsetOptions()
    latin_options.layout_features = ["kern"]  # spacing pairs, where the renderer reads them
    latin_options.drop_tables = [t for t in latin_options.drop_tables if t not in ("GDEF", "GPOS")]
    latin_subsetter = subset.Subsetter(options=latin_options)
    latin_subsetter.populate(unicodes=sorted((latin_required | RangeCodepoints()) & latin_have))
    latin_subsetter.subset(latin)

    WriteLicense(font, latin, out_dir / "OFL.txt")
    for face, name in ((font, OUT_NAME), (latin, LATIN_OUT_NAME)):
        face.recalcTimestamp = False  # same input, same bytes
        font_path = out_dir / name
        face.save(str(font_path))
        print(f"{font_path}: {len(face.getBestCmap())} characters, "
              f"{font_path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
