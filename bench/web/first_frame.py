#!/usr/bin/env python3
"""How fast the browser build opens, beside the desktop's start.

    bench/web/first_frame.py [BUILD_WEB] [DESKTOP_BINARY] [--runs N]

Serves BUILD_WEB (default build-web) on 127.0.0.1 as a server of precompressed
files does, and loads the page in headless Chromium as a phone held sideways:
cold (a new profile: nothing cached, no service worker) and then reloaded (the
service worker serves it). For each it reports the time from navigation to the
game's first frame on the canvas; for the cold load also the bytes sent until
then, and in all once the second download (the music and videos) is in and the
service worker has its copy. Before that it starts the desktop game (DESKTOP_BINARY, default
build/threerooms) and reports its own "first frame shown" time. Medians of N
runs (default 5). A measurement, not a test: it never fails on a number.
"""

import argparse
import asyncio
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
from play_in_browser import Server, phone_page, serve, start_chromium  # noqa: E402


def desktop_first_frame(binary):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software",
               SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([binary, "--assets", str(ROOT / "assets"), "--data-dir", data,
                              "--window", "915x412", "--exit-after", "2"],
                             env=env, capture_output=True, text=True, timeout=60)
    found = re.search(r"first frame shown (\d+) ms", run.stderr)
    return int(found.group(1)) if found else None


async def first_frame(browser, url):
    await browser.call("Page.navigate", url=url)
    deadline = time.monotonic() + 60
    while True:
        shown = await browser.evaluate(
            "typeof Module !== 'undefined' && Module.firstFrameAt || 0")
        if shown:
            return shown
        if time.monotonic() > deadline:
            raise RuntimeError("no first frame:\n" + "\n".join(browser.console[-20:]))
        await asyncio.sleep(0.01)


async def one_profile(port, url):
    async with phone_page(port) as browser:
        Server.sent = 0
        cold = await first_frame(browser, url)
        # What came over the wire until the first frame, as the page's own timing
        # tells it (the second download begins at the first frame).
        sent = await browser.evaluate("""(function () {
            var entries = performance.getEntriesByType('navigation')
              .concat(performance.getEntriesByType('resource'));
            return entries.filter(function (e) { return e.responseEnd <= Module.firstFrameAt; })
              .reduce(function (sum, e) { return sum + e.transferSize; }, 0);
          })()""")
        await browser.evaluate("navigator.serviceWorker.ready.then(function () { return 1; })")
        await asyncio.sleep(1)  # the worker's copy is complete before the reload
        total = Server.sent
        warm = await first_frame(browser, url)
        return cold, warm, sent, total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", nargs="?", default=str(ROOT / "build-web"))
    parser.add_argument("desktop", nargs="?", default=str(ROOT / "build" / "threerooms"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    desktop = [desktop_first_frame(args.desktop) for _ in range(args.runs)]
    print(f"desktop: first frame {statistics.median(d for d in desktop if d is not None)} ms "
          f"after start ({desktop})")

    server = serve(args.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/threerooms.html"
    results = []
    try:
        for _ in range(args.runs):
            profile = tempfile.mkdtemp(prefix="threerooms-bench-")
            process, port = start_chromium(profile)
            try:
                results.append(asyncio.run(one_profile(port, url)))
            finally:
                process.terminate()
                process.wait(10)
                shutil.rmtree(profile, ignore_errors=True)
    finally:
        server.shutdown()
    cold, warm, sent, total = zip(*results)
    print(f"browser, cold: first frame {statistics.median(cold):.0f} ms after navigation "
          f"({', '.join(f'{c:.0f}' for c in cold)}); {statistics.median(sent) / 1e6:.2f} MB sent "
          f"before it, {statistics.median(total) / 1e6:.2f} MB in all")
    print(f"browser, reload: first frame {statistics.median(warm):.0f} ms "
          f"({', '.join(f'{w:.0f}' for w in warm)})")


if __name__ == "__main__":
    main()
