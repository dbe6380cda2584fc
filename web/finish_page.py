#!/usr/bin/env python3
"""Finishes the browser build's page in its build folder, after the link:
the second download (the music and videos web/later.txt names, which the link
left out of threerooms.data) and its list in the page, the icons (drawn from
web/icon.svg), the manifest, the service worker named after this build's
files, and gzip and brotli copies of the large files for servers that send
precompressed files.

    finish_page.py BUILD_DIR ASSETS_DIR
"""

import fnmatch
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

WEB = pathlib.Path(__file__).resolve().parent
# What the page loads, all of it kept for offline play.
PAGE = ["threerooms.html", "threerooms.js", "threerooms.wasm", "threerooms.data",
        "threerooms-later.data", "manifest.webmanifest", "icon-192.png", "icon-512.png"]
# The music and videos are compressed already: the second download has no copies.
COMPRESSED = ["threerooms.html", "threerooms.js", "threerooms.wasm", "threerooms.data",
              "manifest.webmanifest", "sw.js"]


def write_if_changed(path, data):
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def later_files(assets):
    """The files of the second download, under assets/, in web/later.txt's order."""
    patterns = [line.strip() for line in (WEB / "later.txt").read_text(encoding="utf-8").splitlines()
                if line.strip() and not line.startswith("#")]
    files = sorted(path.relative_to(assets).as_posix() for path in assets.rglob("*") if path.is_file())
    ordered = []
    for pattern in patterns:
        ordered += [name for name in files if fnmatch.fnmatch(name, pattern) and name not in ordered]
    return ordered


def write_later(build, assets):
    """threerooms-later.data: its index's length in 8 decimal digits, the index
    (JSON: [[path, size], ...]), then each file's bytes in the index's order; and
    the list of its files in the page, which answers the game's questions about
    them before the download begins."""
    names = later_files(assets)
    files = [(name, (assets / name).read_bytes()) for name in names]
    index = json.dumps([[name, len(data)] for name, data in files], ensure_ascii=False).encode()
    write_if_changed(build / "threerooms-later.data",
                     b"%08d" % len(index) + index + b"".join(data for _, data in files))
    page = build / "threerooms.html"
    html = page.read_text(encoding="utf-8")
    marker = "/*@LATER_FILES@*/[]"
    if marker not in html:
        sys.exit(f"finish_page.py: no {marker} in {page}")
    write_if_changed(page, html.replace(marker, json.dumps(names, ensure_ascii=False)).encode())


def main():
    build = pathlib.Path(sys.argv[1])
    write_later(build, pathlib.Path(sys.argv[2]))
    for size in (192, 512):
        icon = build / f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(WEB / "icon.svg"),
                        "-o", str(icon)], check=True)
    shutil.copyfile(WEB / "manifest.webmanifest", build / "manifest.webmanifest")

    digest = hashlib.sha256()
    for name in PAGE:
        digest.update(name.encode() + b"\0" + (build / name).read_bytes())
    worker = (WEB / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(PAGE))
    write_if_changed(build / "sw.js", worker.encode())

    try:
        import brotli
    except ImportError:
        brotli = None
        print("finish_page.py: no python3-brotli, only gzip copies", file=sys.stderr)
    for name in COMPRESSED:
        source = build / name
        data = source.read_bytes()
        for suffix, compress in ((".gz", lambda: gzip.compress(data, 9, mtime=0)),
                                 (".br", brotli and (lambda: brotli.compress(data, quality=11)))):
            copy = build / (name + suffix)
            # Brotli's best takes seconds on the data file: done again only after a change.
            if compress and (not copy.exists() or copy.stat().st_mtime < source.stat().st_mtime):
                copy.write_bytes(compress())


if __name__ == "__main__":
    main()
