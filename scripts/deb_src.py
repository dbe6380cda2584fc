#!/usr/bin/env python3
"""Source lines for the archives a machine already uses, for `apt-get source`.

    deb_src.py OUT FILE...

Reads apt source files of either format: the classic one-line format
(/etc/apt/sources.list, sources.list.d/*.list: "deb [options] URI suite
components") and the newer one (sources.list.d/*.sources: blocks of
"Types: deb" fields). Writes OUT.list with a "deb-src" line for each "deb"
line and OUT.sources with a "Types: deb-src" block for each block that has
"deb" among its types; a file is written only when it has something in it.
An archive named in both formats gets its lines only in OUT.sources.
"""
import sys


def classic(text):
    out = []
    for line in text.splitlines():
        words = line.split()
        if words and words[0] == "deb":
            out.append(" ".join(["deb-src"] + words[1:]))
    return out


def blocks(text):
    out = []
    for block in text.strip().split("\n\n"):
        lines = [l for l in block.splitlines() if l.strip() and not l.lstrip().startswith("#")]
        types = next((l.split(":", 1)[1].split() for l in lines if l.startswith("Types:")), [])
        if "deb" not in types or any(l.split(":", 1)[0] == "Enabled" and
                                     l.split(":", 1)[1].strip() == "no" for l in lines):
            continue
        out.append("\n".join("Types: deb-src" if l.startswith("Types:") else l for l in lines))
    return out


def archive(line):
    """(URI, suite) of a classic line, its [options] skipped."""
    words = line.split()[1:]
    if words and words[0].startswith("["):
        while words and not words[0].endswith("]"):
            words = words[1:]
        words = words[1:]
    return tuple(words[:2])


def covered(blocks_out):
    """Every (URI, suite) the blocks name."""
    pairs = set()
    for block in blocks_out:
        fields = dict(l.split(":", 1) for l in block.splitlines() if ":" in l)
        for uri in fields.get("URIs", "").split():
            for suite in fields.get("Suites", "").split():
                pairs.add((uri, suite))
    return pairs


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    target, files = sys.argv[1], sys.argv[2:]
    lines, sources = [], []
    for name in files:
        try:
            text = open(name, encoding="utf-8").read()
        except OSError:
            continue
        if name.endswith(".sources"):
            sources += blocks(text)
        else:
            lines += classic(text)
    # An archive named in both formats gets its source lines once, in the newer
    # one: apt refuses the same archive twice with different signing options.
    lines = [l for l in lines if archive(l) not in covered(sources)]
    if lines:
        with open(target + ".list", "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    if sources:
        with open(target + ".sources", "w", encoding="utf-8") as f:
            f.write("\n\n".join(sources) + "\n")
    if not lines and not sources:
        sys.exit("no deb lines in " + " ".join(files))


if __name__ == "__main__":
    main()
