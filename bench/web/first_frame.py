#!/usr/bin/env python3
"""How fast the browser build opens, beside the desktop's start.

    bench/web/first_frame.py [BUILD_WEB] [DESKTOP_BINARY] [--runs N]

Serves BUILD_WEB (default build-web) on 127.0.0.1 as a server of precompressed
files does, and loads the page in headless Chromium as a phone held sideways:
cold (a new profile: nothing cached, no service worker) and then reloaded (the
service worker serves it). For each it reports the time from navigation to the
game's first frame on the canvas, and for the cold load the bytes sent until
then. Before that it starts the desktop game (DESKTOP_BINARY, default
build/threerooms) and reports its own "first frame shown" time. Medians of N
runs (default 5). A measurement, not a test: it never fails on a number.
"""

import argparse
import asyncio
import functools
import json
import os
import pathlib
import re
import shutil
import socketserver
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websockets

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
from play_in_browser import Browser, Server  # noqa: E402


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
    listing = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
    page = next(t for t in listing if t["type"] == "page")
    async with websockets.connect(page["webSocketDebuggerUrl"], max_size=64 << 20) as socket:
        browser = Browser(socket)
        for domain in ("Page", "Runtime"):
            await browser.call(domain + ".enable")
        await browser.call("Emulation.setDeviceMetricsOverride", width=915, height=412,
                           deviceScaleFactor=1, mobile=True)
        Server.sent = 0
        cold = await first_frame(browser, url)
        sent = Server.sent
        await browser.evaluate("navigator.serviceWorker.ready.then(function () { return 1; })")
        await asyncio.sleep(1)  # the worker's copy is complete before the reload
        warm = await first_frame(browser, url)
        return cold, warm, sent


def chromium(profile):
    command = ["chromium", "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--remote-debugging-address=127.0.0.1",
               "--remote-debugging-port=0", "--window-size=915,412", "about:blank"]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    process = subprocess.Popen(command, stderr=subprocess.PIPE, text=True)
    for line in process.stderr:
        found = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
        if found:
            threading.Thread(target=lambda: [None for _ in process.stderr], daemon=True).start()
            return process, int(found.group(1))
    raise RuntimeError("Chromium gave no DevTools address")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", nargs="?", default=str(ROOT / "build-web"))
    parser.add_argument("desktop", nargs="?", default=str(ROOT / "build" / "threerooms"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    desktop = [desktop_first_frame(args.desktop) for _ in range(args.runs)]
    print(f"desktop: first frame {statistics.median(d for d in desktop if d is not None)} ms "
          f"after start ({desktop})")

    handler = functools.partial(Server, directory=args.page)
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/threerooms.html"
    results = []
    try:
        for _ in range(args.runs):
            profile = tempfile.mkdtemp(prefix="threerooms-bench-")
            process, port = chromium(profile)
            try:
                results.append(asyncio.run(one_profile(port, url)))
            finally:
                process.terminate()
                process.wait(10)
                shutil.rmtree(profile, ignore_errors=True)
    finally:
        server.shutdown()
    cold, warm, sent = zip(*results)
    print(f"browser, cold: first frame {statistics.median(cold):.0f} ms after navigation "
          f"({', '.join(f'{c:.0f}' for c in cold)}); {statistics.median(sent) / 1e6:.2f} MB sent")
    print(f"browser, reload: first frame {statistics.median(warm):.0f} ms "
          f"({', '.join(f'{w:.0f}' for w in warm)})")


if __name__ == "__main__":
    main()
