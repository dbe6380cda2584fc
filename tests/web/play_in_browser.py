#!/usr/bin/env python3
"""Plays recorded desktop sessions in the browser build by touch and compares its
screen with the desktop's frames at the same steps.

    play_in_browser.py PAGE_DIR SHOTS_DIR
        --events FILE --save STATE [--offline] [--shot FRAME:NAME]...
        [--events FILE --save STATE [--offline] [--shot FRAME:NAME]...]...

PAGE_DIR holds threerooms.html and its files; it is served on 127.0.0.1. Headless
Chromium is driven over the DevTools protocol. Each --events file is what the
desktop's --record wrote for one run (`FRAME down|up|move X Y [touch]`); each run
is one load of the page, the next one after a reload, as the desktop runs the
game again on the same data folder. The page runs a fixed step a frame and is
held frame by frame (Module.framesAllowed), so each event reaches the game in the
frame the desktop fed it, a finger's as a touch at the same place in the window.
At each --shot the screen goes to SHOTS_DIR/NAME.web.png and is compared with
SHOTS_DIR/NAME.png, the desktop's frame. After its last step a run's page is
reloaded at once, and the save the game wrote as the page went must be in
IndexedDB, with its backup, holding STATE (see SAVES). An --offline run is
loaded with the server gone, from what the page's service worker kept.
Checks along the way: a query parameter the game does not know is ignored, the
audio starts with the first touch, a start-up error shows on the page, the music
and videos (the second download) are waited for while they are held back, a
long press gets no menu or selection from the browser, and in a 4:3 window the
picture fills it, margins and all. Exit 0 when all holds.
"""

import argparse
import asyncio
import contextlib
import base64
import email.utils
import functools
import http.server
import io
import json
import os
import re
import shutil
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websockets

WIDTH, HEIGHT = 915, 412  # a phone held sideways, as the desktop's window
LATER = "threerooms-later.data"  # the music and videos, fetched after the first frame
SAVE = "/libsdl/ThreeRooms/ThreeRooms/SAVE/data.sav"
# The largest difference of the mean colour of a 16x16-pixel block (0..255): the
# browser draws through WebGL, so equal screens differ a little, while a changed
# item, drawer or panel changes some block by far more.
SAME_SCREEN = 12.0
# What the save holds after a run: (scene, the drawer open, the draw key still in its place).
SAVES = {
    "finished": ("Lab_CG3", True, False),
    "key_taken": ("Bedroom", False, False),
    "drawer_open": ("Bedroom", True, False),
}


def read_png(data):
    """8-bit RGB or RGBA, not interlaced: what Chromium and SDL_image write."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"unsupported PNG {header}"
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def blocks(png, size=16):
    """The picture as the mean colour of each size x size block."""
    width, height, channels, rows = png
    means = []
    for by in range(0, height - size + 1, size):
        for bx in range(0, width - size + 1, size):
            total = [0, 0, 0]
            for y in range(by, by + size):
                row = rows[y]
                for x in range(bx, bx + size):
                    for c in range(3):
                        total[c] += row[x * channels + c]
            means.append([t / (size * size) for t in total])
    return means


def difference(a, b):
    """The largest difference of one block's mean colour (0..255)."""
    if (a[0], a[1]) != (b[0], b[1]):
        return float("inf")
    return max(max(abs(x - y) for x, y in zip(pa, pb)) for pa, pb in zip(blocks(a), blocks(b)))


def read_events(path):
    """(frame, kind, x, y, touch) of each line the desktop recorded, in order, with
    x and y in the window's pixels (the header tells how the 1920x1080 screen maps)."""
    events, window = [], None
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        found = re.match(r"# recorded in a (\d+)x(\d+) window, at X \* ([\d.e+-]+) \+ ([\d.e+-]+), "
                         r"Y \* [\d.e+-]+ \+ ([\d.e+-]+)", line)
        if found:
            width, height, scale, ox, oy = (float(g) for g in found.groups())
            if (width, height) != (WIDTH, HEIGHT):
                raise RuntimeError(f"{path}: recorded in a {width:.0f}x{height:.0f} window, "
                                   f"not {WIDTH}x{HEIGHT}")
            window = (scale, ox, oy)
        words = line.split("#")[0].split()
        if not words:
            continue
        if len(words) not in (4, 5) or words[1] not in ("down", "up", "move") or \
                (len(words) == 5 and words[4] != "touch"):
            raise RuntimeError(f"{path}:{number}: not a recorded event: {line.strip()}")
        if not window:
            raise RuntimeError(f"{path}: no window size before the events")
        scale, ox, oy = window
        events.append((int(words[0]), words[1], float(words[2]) * scale + ox,
                       float(words[3]) * scale + oy, len(words) == 5))
    if not events:
        raise RuntimeError(f"{path}: no events recorded")
    return events


class Server(http.server.SimpleHTTPRequestHandler):
    """Serves the page as a server of precompressed files does: NAME.br or NAME.gz
    in place of NAME when the browser takes that encoding, a file not changed
    since the browser's copy as 304. Counts the bytes sent. A test may hold the
    second download back (`held_back`, an Event it sets to let it go) and refuse
    its next requests (`refusals`, answered 503)."""

    sent = 0
    held_back = None
    refusals = 0
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        if path.endswith(LATER):
            if Server.refusals > 0:
                Server.refusals -= 1
                self.send_error(503)
                return None
            if Server.held_back:
                Server.held_back.wait(120)
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                changed = os.stat(path).st_mtime
                since = self.headers.get("If-Modified-Since")
                try:
                    unchanged = since and email.utils.parsedate_to_datetime(since).timestamp() >= int(changed)
                except (TypeError, ValueError):
                    unchanged = False
                self.send_response(304 if unchanged else 200)
                self.send_header("Last-Modified", self.date_time_string(changed))
                self.send_header("Vary", "Accept-Encoding")
                if unchanged:
                    self.end_headers()
                    return None
                data = open(path + suffix, "rb").read()
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                return io.BytesIO(data)
        return super().send_head()

    def copyfile(self, source, destination):
        data = source.read()
        Server.sent += len(data)
        destination.write(data)

    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.console = []
        self.held = False
        self.later_in = False

    async def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        await self.socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        while True:
            message = json.loads(await asyncio.wait_for(self.socket.recv(), 60))
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in message["params"]["args"]))
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    async def evaluate(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                                 returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    async def frames(self):
        return await self.evaluate("Module.framesRun || 0")

    async def wait_for(self, expression, what, limit=60):
        """Until `expression` is true in the page; else fails saying `what`."""
        deadline = time.monotonic() + limit
        while not await self.evaluate(expression):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{what} in {limit} s:\n" + "\n".join(self.console[-20:]))
            await asyncio.sleep(0.02)

    async def run_to(self, frame, limit=120):
        """Lets the game run until exactly `frame` frames have run, then holds it.
        Past the first frame the second download is in, as the desktop has every
        file from the start: frame by frame, the two play the same."""
        if frame > 1 and not self.later_in:
            if await self.frames() < 1:
                await self.run_to(1, limit)
            await self.wait_for("Module.laterDone === true", "the music and videos did not arrive")
            self.later_in = True
        await self.evaluate(f"Module.framesAllowed = {frame}")
        deadline = time.monotonic() + limit
        while (done := await self.frames()) < frame:
            if time.monotonic() > deadline:
                raise RuntimeError(f"the page did not reach frame {frame} in {limit} s")
            await asyncio.sleep(0.004)
        if done != frame:
            raise RuntimeError(f"the page ran {done} frames, past frame {frame}")

    async def hold(self):
        """Holds a game that runs freely where it is, in one step in the page (read
        and then set, frames would run in between), and returns its frame."""
        return await self.evaluate("Module.framesAllowed = (Module.framesRun || 0)")

    async def run_freely(self):
        await self.evaluate("Module.framesAllowed = undefined")

    async def open(self, url, held=True):
        """Loads the page; held, the game waits before its first frame and the test
        lets it run frame by frame. Returns once the game runs or has failed."""
        if held and not self.held:
            # The frames it allows run as fast as they go, not at 60 a second.
            await self.call("Page.addScriptToEvaluateOnNewDocument",
                            source="window.framesAllowed = 0; window.framesUnpaced = true")
            self.held = True
        await self.call("Page.navigate", url=url)
        self.later_in = False
        deadline = time.monotonic() + 120
        while not await self.evaluate(
                "typeof Module !== 'undefined' && (!!Module.calledRun || !!Module.failed)"):
            if time.monotonic() > deadline:
                raise RuntimeError("the game did not start:\n" + "\n".join(self.console[-30:]))
            await asyncio.sleep(0.05)

    async def send(self, kind, x, y, touch):
        """One recorded event, at the window's pixels."""
        if touch:
            points = [] if kind == "up" else [{"x": x, "y": y, "id": 0}]
            kind = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}[kind]
            await self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        else:
            kind = {"down": "mousePressed", "move": "mouseMoved", "up": "mouseReleased"}[kind]
            button = "none" if kind == "mouseMoved" else "left"
            await self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                            clickCount=0 if kind == "mouseMoved" else 1)

    async def screenshot(self, path):
        shot = await self.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as out:
            out.write(base64.b64decode(shot["data"]))

    async def stored_file(self, path):
        """The file's text as IndexedDB holds it for the next run, or None."""
        return await self.evaluate("""new Promise(function (done, failed) {
            var open = indexedDB.open('/libsdl');
            open.onerror = function () { failed('cannot open the saves database'); };
            open.onsuccess = function () {
              var get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(%s);
              get.onsuccess = function () {
                var entry = get.result;
                done(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
              };
              get.onerror = function () { failed('cannot read the saves database'); };
            };
          })""" % json.dumps(path))

    async def check_stored_save(self, state, when):
        """IndexedDB holds the save of `state` (see SAVES), and a backup."""
        text = await self.stored_file(SAVE)
        if text is None:
            raise RuntimeError(f"{when}: no save in IndexedDB")
        save = json.loads(text)
        objects = save["ObjectManager"]
        found = (save["TransitionManager"]["currentScene"],
                 objects["interactiveStateDict"].get("BedsideDrawer", False),
                 objects["itemAvailableDict"].get("DrawKey", True))
        if found != SAVES[state]:
            raise RuntimeError(f"{when}: the save holds (scene, drawer open, key in place) "
                               f"{found}, not {SAVES[state]} ({state})")
        if await self.stored_file(SAVE + ".bak") is None:
            raise RuntimeError(f"{when}: no backup save in IndexedDB")


def serve(directory):
    """Serves `directory` on 127.0.0.1 (see Server) from a thread of its own."""
    handler = functools.partial(Server, directory=directory)
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile, chromium="chromium", extra=()):
    """Headless Chromium on a profile folder of its own: (process, DevTools port)."""
    command = [chromium, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--remote-debugging-address=127.0.0.1",
               "--remote-debugging-port=0", "--autoplay-policy=document-user-activation-required",
               f"--window-size={WIDTH},{HEIGHT}", "--lang=zh-CN", "--accept-lang=zh-CN", *extra, "about:blank"]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
    process = subprocess.Popen(command, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 60
    for line in process.stderr:
        found = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
        if found:
            threading.Thread(target=lambda: [None for _ in process.stderr], daemon=True).start()
            return process, int(found.group(1))
        if time.monotonic() > deadline:
            break
    process.terminate()
    raise RuntimeError("Chromium gave no DevTools address")


@contextlib.asynccontextmanager
async def phone_page(port):
    """The Chromium tab as a phone held sideways, touch on."""
    listing = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
    page = next(t for t in listing if t["type"] == "page")
    async with websockets.connect(page["webSocketDebuggerUrl"], max_size=64 << 20) as socket:
        browser = Browser(socket)
        for domain in ("Page", "Runtime"):
            await browser.call(domain + ".enable")
        await browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                           deviceScaleFactor=1, mobile=True)
        await browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        yield browser


async def play(args, url):
    async with phone_page(args.devtools_port) as browser:
        try:
            await check_start_failure(browser, url)
            await check_late_download(browser, url, args)
            await play_runs(browser, args, url)
        except Exception:
            # What the screen showed when it went wrong, beside the other pictures.
            await browser.screenshot(os.path.join(args.shots, "failure.web.png"))
            print("\n".join(browser.console[-20:]))
            raise


async def check_start_failure(browser, url):
    """A scene that is not there: the page says why, instead of staying black."""
    await browser.open(url.replace("?", "?scene=NoSuchRoom&"), held=False)
    shown = await browser.evaluate(
        "getComputedStyle(document.getElementById('failure')).display !== 'none' && "
        "document.getElementById('failure').innerText")
    if not shown or "NoSuchRoom" not in shown:
        raise RuntimeError(f"a start-up error is not shown on the page: {shown!r}")


async def check_late_download(browser, url, args):
    """The music and videos come after the first frame. Held back (and refused
    once: the page tries again), the game plays on without them: the menu, whose
    music waits, and after 新游戏 the opening, which waits for its video, the
    page's bar showing all the while. Let go, each file comes in whole and what
    waited plays. The saves it leaves are cleared for the runs after it."""
    Server.refusals = 1
    Server.held_back = threading.Event()
    waited = "Object.keys(laterAwaited).indexOf(%s) >= 0 && " \
             "getComputedStyle(document.getElementById('waiting')).display !== 'none'"
    try:
        await browser.open(url, held=False)
        await browser.wait_for(waited % "'Music/BGM/bgm_ChillPianoPiece.ogg'",
                               "the menu did not wait for its music")
        await browser.wait_for("document.getElementById('loading').style.display === 'none'",
                               "the loading screen stayed")
        # 新游戏: the first touch the desktop made, once the menu is as far as it was then.
        events = read_events(args.runs[0]["events"])
        down = next(e for e in events if e[1] == "down" and e[4])
        await browser.wait_for(f"Module.framesRun >= {down[0]}", "the menu did not run")
        for kind in ("down", "up"):
            await browser.send(kind, down[2], down[3], True)
            await asyncio.sleep(0.05)
        await browser.wait_for(waited % "'video/opening.ogv'", "the opening did not wait for its video")
        before = await browser.frames()
        await asyncio.sleep(0.5)
        if await browser.frames() < before + 10:
            raise RuntimeError("the game stopped while it waited for the video")
        if not any("trying again" in line for line in browser.console):
            raise RuntimeError("the refused download was not tried again")
        if await browser.evaluate("!!Module.laterDone"):
            raise RuntimeError("the second download was done while the server held it back")
    finally:
        Server.held_back.set()
    await browser.wait_for("!!Module.laterDone && "
                           "getComputedStyle(document.getElementById('waiting')).display === 'none'",
                           "the second download did not come in")
    for line in (r"video video/opening\.ogv came in and plays", r"music Music/BGM/\S+ came in and plays"):
        deadline = time.monotonic() + 10
        while not any(re.search(line, said) for said in browser.console):
            if time.monotonic() > deadline:
                raise RuntimeError(f"no '{line}' once the files were in:\n" + "\n".join(browser.console[-20:]))
            await browser.frames()  # the page's console lines come in with the answers
            await asyncio.sleep(0.05)
    # Whole: each file as long as the package says.
    data = open(os.path.join(args.page, LATER), "rb").read()
    index = json.loads(data[8:8 + int(data[:8])])
    sizes = await browser.evaluate("LATER_FILES.map(function (path) { return [path, FS.stat('/assets/' + path).size]; })")
    if sorted(map(tuple, sizes)) != sorted(map(tuple, index)):
        raise RuntimeError(f"the files that came in are not the package's: {sizes} {index}")
    Server.held_back = None
    await browser.call("Page.navigate", url="about:blank")
    origin = url.split("/threerooms.html")[0]
    await browser.call("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb")
    print("second download: held back, the game waited for it and played on; once in, it played")


async def check_long_press(browser):
    """A long press on the canvas: the page cancels the browser's own answers to
    it (its menu, a text selection), so only the game's label shows."""
    await browser.evaluate("""(function () {
        window.pressSeen = [];
        ['contextmenu', 'selectstart'].forEach(function (name) {
          window.addEventListener(name, function (event) {
            pressSeen.push(name + (event.defaultPrevented ? ' cancelled' : ' allowed'));
          });
        });
        return 1;
      })()""")
    x, y = WIDTH // 2, HEIGHT // 2
    await browser.call("Input.synthesizeTapGesture", x=x, y=y, duration=1000, tapCount=1,
                       gestureSourceType="touch")
    # What the browser may also send on its own, as the page's listeners see it.
    cancelled = await browser.evaluate("""(function () {
        var canvas = document.getElementById('canvas');
        return ['contextmenu', 'selectstart'].map(function (name) {
          var event = name === 'contextmenu'
            ? new MouseEvent(name, { bubbles: true, cancelable: true, clientX: %d, clientY: %d })
            : new Event(name, { bubbles: true, cancelable: true });
          return !canvas.dispatchEvent(event);
        });
      })()""" % (x, y))
    seen = await browser.evaluate("pressSeen")
    style = await browser.evaluate("""(function () {
        var s = getComputedStyle(document.getElementById('canvas'));
        return [s.userSelect || s.webkitUserSelect, s.touchAction, s.webkitTouchCallout || 'none'];
      })()""")
    print(f"long press: the browser sent {seen[:-2] or 'nothing of its own'}; "
          f"contextmenu and selectstart cancelled {cancelled}; canvas {style}")
    if not all(cancelled) or any(event.endswith("allowed") for event in seen):
        raise RuntimeError(f"a long press's menu or selection is not cancelled: {seen} {cancelled}")
    if style != ["none", "none", "none"]:
        raise RuntimeError(f"the canvas can be selected, scrolled or called out: {style}")


async def check_offline_copy(browser):
    """The service worker controls the page and keeps the page's files; Chromium
    finds the page installable."""
    # Ready is an active worker; it takes the page (clients.claim) a moment later.
    kept = await browser.evaluate("""navigator.serviceWorker.ready.then(function () {
        if (navigator.serviceWorker.controller) return;
        return new Promise(function (taken) {
          navigator.serviceWorker.addEventListener('controllerchange', taken, { once: true });
          setTimeout(taken, 10000);
        });
      }).then(function () {
        return caches.keys().then(function (names) {
          return Promise.all(names.map(function (name) {
            return caches.open(name).then(function (cache) { return cache.keys(); })
              .then(function (requests) {
                return name + ': ' + requests.map(function (r) { return r.url.split('/').pop(); }).join(' ');
              });
          }));
        }).then(function (lines) {
          return (navigator.serviceWorker.controller ? 'controlled\\n' : 'not controlled\\n') + lines.join('\\n');
        });
      })""")
    print("offline copy: " + kept.replace("\n", "; "))
    if not kept.startswith("controlled") or "threerooms.data" not in kept:
        raise RuntimeError(f"the page has no offline copy: {kept}")
    manifest = await browser.call("Page.getAppManifest")
    errors = (await browser.call("Page.getInstallabilityErrors")).get("installabilityErrors", [])
    print(f"manifest {manifest.get('url', '?')}: {len(manifest.get('errors', []))} errors; "
          f"installability errors: {[e.get('errorId') for e in errors] or 'none'}")
    if manifest.get("errors") or errors:
        raise RuntimeError(f"not installable: {manifest.get('errors')} {errors}")


async def play_runs(browser, args, url):
    previous = None
    for number, run in enumerate(args.runs):
        if run["offline"] and not args.server_stopped:
            args.server_stopped = True
            await check_offline_copy(browser)
            args.server.shutdown()
            args.server.server_close()
        # The page the last run left goes at once; the new one starts from the
        # save the game wrote as it went.
        await browser.open(url)
        if previous:
            await browser.check_stored_save(previous["save"], f"after run {number}")
        previous = run
        if number == 0 and not any("ignoring the page option \"utm_source\"" in line
                                   for line in browser.console):
            raise RuntimeError("the page did not say it ignores utm_source")
        # A shot of frame N is taken once N frames have run; an event of frame N
        # is sent after N-1, so the game reads it at the start of frame N.
        steps = [(f, 1, (kind, x, y, touch)) for f, kind, x, y, touch in read_events(run["events"])]
        steps += [(f, 0, name) for f, name in run["shots"]]
        steps.sort(key=lambda s: (s[0] - s[1], s[1]))
        # The audio waits for the end of the first touch, and is running by the next step.
        audio = "started" if number > 0 else "silent"
        for frame, is_event, detail in steps:
            await browser.run_to(frame - is_event)
            state = await browser.evaluate("Module.SDL2.audioContext.state")
            if audio == "silent" and state == "running":
                raise RuntimeError("the audio ran before any touch")
            if audio == "touched":
                if state != "running":
                    raise RuntimeError(f"the audio did not start with the first touch: {state}")
                audio = "started"
            if not is_event:
                await browser.screenshot(os.path.join(args.shots, detail + ".web.png"))
                continue
            await browser.send(*detail)
            if audio == "silent" and detail[0] == "up":
                audio = "touched"
        if audio != "started":
            raise RuntimeError("the run ended before the audio could start")
    await browser.open(url)
    await browser.check_stored_save(previous["save"], "after the last run")
    await browser.run_freely()
    await check_long_press(browser)
    await check_filled(browser, args)
    # A crash, or a sound the browser's mixer could not load (the effects are Ogg there).
    errors = [line for line in browser.console
              if any(word in line for word in ("Aborted", "exception", "broken sound", "missing sound"))]
    if errors:
        raise RuntimeError("the page failed:\n" + "\n".join(errors))


async def check_filled(browser, args):
    """A 4:3 window: the canvas follows it, and the picture fills it, the bands above
    and below the 16:9 frame drawn from the scene's bleed, never black."""
    await browser.call("Emulation.setDeviceMetricsOverride", width=800, height=600,
                       deviceScaleFactor=1, mobile=True)
    path = os.path.join(args.shots, "filled.web.png")
    brightest = lambda row: max(row[i] for i in range(len(row)) if i % channels < 3)
    # The backdrop is drawn anew for the new size by a worker, which may take some
    # frames on a loaded machine: it must come, the number of frames is not the point.
    for attempt in range(10):
        await browser.run_to(await browser.hold() + 30)
        await browser.screenshot(path)
        width, height, channels, rows = read_png(open(path, "rb").read())
        band = (height - width * 9 // 16) // 2  # 75 pixels above and below
        if (width, height) != (800, 600):
            raise RuntimeError(f"the screenshot of the 4:3 window is {width}x{height}")
        black = any(brightest(rows[y]) <= 8
                    for y in list(range(band - 2)) + list(range(height - band + 2, height)))
        if not black:
            break
    if black:
        raise RuntimeError("a band above or below the frame is black")
    if brightest(rows[height // 2]) < 40 or brightest(rows[band + 4]) < 20:
        raise RuntimeError("the picture does not fill the window's width")


class Runs(argparse.Action):
    """--events FILE starts a run (a page load); the options after it are its own."""

    def __call__(self, parser, namespace, value, option):
        runs = getattr(namespace, "runs", None) or []
        if option == "--events":
            runs.append({"events": value, "shots": [], "save": None, "offline": False})
        elif not runs:
            parser.error(f"{option} before any --events")
        elif option == "--save":
            if value not in SAVES:
                parser.error(f"--save: one of {', '.join(SAVES)}")
            runs[-1]["save"] = value
        elif option == "--offline":
            runs[-1]["offline"] = True
        else:
            frame, name = value.split(":", 1)
            runs[-1]["shots"].append((int(frame), name))
        namespace.runs = runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("shots")
    parser.add_argument("--events", action=Runs, required=True)
    parser.add_argument("--shot", action=Runs)
    parser.add_argument("--save", action=Runs)
    parser.add_argument("--offline", action=Runs, nargs=0)
    parser.add_argument("--distinct", action="append", default=[],
                        help="A:B, two desktop frames that must not pass as the same screen")
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()

    server = serve(args.page)
    args.server = server
    args.server_stopped = False
    # A shared link's tracking tag, which the game does not know.
    query = "?fixed-step=0.0166667&utm_source=shared"
    url = f"http://127.0.0.1:{server.server_address[1]}/threerooms.html{query}"

    profile = tempfile.mkdtemp(prefix="threerooms-chromium-")
    chromium = None
    status = 1
    try:
        chromium, args.devtools_port = start_chromium(profile, args.chromium)
        asyncio.run(play(args, url))

        status = 0
        # The comparison can tell the steps apart: a picked key and an open drawer are enough.
        for pair in args.distinct:
            a, b = (read_png(open(os.path.join(args.shots, n + ".png"), "rb").read())
                    for n in pair.split(":"))
            diff = difference(a, b)
            print(f"{pair}: the desktop's two screens differ by {diff:.2f}")
            if diff <= SAME_SCREEN:
                print(f"{pair}: would pass as the same screen (limit {SAME_SCREEN})")
                status = 1
        for _, name in [shot for run in args.runs for shot in run["shots"]]:
            web = read_png(open(os.path.join(args.shots, name + ".web.png"), "rb").read())
            desktop = read_png(open(os.path.join(args.shots, name + ".png"), "rb").read())
            diff = difference(web, desktop)
            print(f"{name}: the browser's screen differs from the desktop's by {diff:.2f}")
            if diff > SAME_SCREEN:
                print(f"{name}: not the same screen (limit {SAME_SCREEN})")
                status = 1
    except Exception as error:  # one line of why, for the CI log
        print(f"browser test: {error}")
        status = 1
    finally:
        if chromium:
            chromium.terminate()
            try:
                chromium.wait(10)
            except subprocess.TimeoutExpired:
                chromium.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
