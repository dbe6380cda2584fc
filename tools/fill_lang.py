#!/usr/bin/python3
"""Write a language's table, assets/lang/<code>.json, from a translator's map.

The game's Chinese texts are the table's keys (see game/comfort/Language.h).
This finds every text the player sees, as the completeness test does (the
scene files but the test scenes, the data files, the code's ShownText("...")
and the items' names), and takes each one's translation from MAP, a JSON object
{"中文": "translation", "context|中文": ...}. A text the map lacks is named and
left out, so the table never holds a stand-in.

Usage: tools/fill_lang.py MAP [--code en]
"""

import argparse
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CJK = re.compile("[\u2e80-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef\U00020000-\U0003ffff]")
SHOWN = re.compile(r'ShownText\("((?:[^"\\]|\\.)*)"\)')
# Characters the Latin font lacks, written as the nearest one it has.
NEAREST = {"\u2212": "\u2013"}  # minus sign: en dash
ITEM_NAMES = re.compile(r"ItemDisplayName\(ItemName itemName\) \{.*?= \{(.*?)\};", re.S)


def StripComments(text):
    """JSON with // and /* */ comments, as the game reads it, made plain JSON."""
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 2
                continue
            in_string = c != '"'
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            i = text.find("\n", i) if "\n" in text[i:] else len(text)
            continue
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def ReadJson(path):
    return json.loads(StripComments(path.read_text(encoding="utf-8")))


def Strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from Strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from Strings(item)


def SceneTexts(node, out):
    for component in node.get("components", []):
        context = component.get("context", "") if component.get("type") == "Text" else ""
        for s in Strings({k: v for k, v in component.items() if k != "context"}):
            if CJK.search(s):
                out.append(f"{context}|{s}" if context else s)
    for child in node.get("children", []):
        SceneTexts(child, out)


def ShownTexts():
    """Every Chinese text the player can see, as its table key, in a stable order."""
    keys = []
    tests = set(ReadJson(ROOT / "assets/data/StoryScenes.json").get("testScenes", []))
    for path in sorted((ROOT / "assets/scenes").glob("*.scene.json")):
        if path.name.removesuffix(".scene.json") in tests:
            continue
        for node in ReadJson(path)["objects"]:
            SceneTexts(node, keys)
    for path in sorted((ROOT / "assets/data").glob("*.json")):
        keys += [s for s in Strings(ReadJson(path)) if CJK.search(s)]
    for folder in ("game", "platform", "app"):
        for path in sorted((ROOT / folder).rglob("*.cpp")):
            text = path.read_text(encoding="utf-8")
            keys += [json.loads(f'"{s}"') for s in SHOWN.findall(text)]
            names = ITEM_NAMES.search(text)
            if names:
                keys += [s for s in re.findall(r'"([^"]*)"', names.group(1)) if s]
    return list(dict.fromkeys(keys))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("map")
    parser.add_argument("--code", default="en")
    args = parser.parse_args()
    translations = json.loads(pathlib.Path(args.map).read_text(encoding="utf-8"))
    table, missing = {}, []
    for key in ShownTexts():
        if key in translations:
            table[key] = "".join(NEAREST.get(c, c) for c in translations[key])
        else:
            missing.append(key)
    out = ROOT / "assets/lang" / f"{args.code}.json"
    out.parent.mkdir(exist_ok=True)
    out.write_text(json.dumps(table, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"{out}: {len(table)} texts")
    for key in missing:
        print(f"not in the map: {key}", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
