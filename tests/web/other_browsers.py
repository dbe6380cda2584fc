#!/usr/bin/env python3
"""The short check of the browser build in WebKit (every iPhone browser's engine,
here WebKitGTK through WebKitWebDriver) and in Firefox (through Marionette): the
page starts and draws the menu, a tap on 新游戏 starts the game, which saves, and
the save is still there after a reload.

    other_browsers.py PAGE_DIR EVENTS_FILE [--browser webkit|firefox]...

EVENTS_FILE is the desktop's recording of the bedroom slice (see
play_in_browser.py): its first tap is the one on 新游戏, at the 1920x1080
screen's coordinates, placed here in the page's window the way the game
places its frame. Needs a display (run it under xvfb-run). Exit 0 when
both hold.
"""

import argparse
import base64
import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from play_in_browser import SAVE, read_png, serve  # noqa: E402

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
STARTED = "typeof Module !== 'undefined' && (Module.framesRun || 0) > 30"
STORED = """var done = arguments[arguments.length - 1];
    var open = indexedDB.open('/libsdl');
    open.onerror = function () { done(null); };
    open.onsuccess = function () {
      try {
        var get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(%s);
        get.onsuccess = function () {
          var entry = get.result;
          done(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
        };
        get.onerror = function () { done(null); };
      } catch (error) { done(null); }
    };""" % json.dumps(SAVE)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriver:
    """The W3C WebDriver protocol over HTTP (WebKitWebDriver)."""

    def __init__(self, port, capabilities):
        self.base = f"http://127.0.0.1:{port}"
        self.session = self.request("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})["sessionId"]

    def request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            reply = json.load(urllib.request.urlopen(req, timeout=120))
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{path}: {error.read().decode(errors='replace')[:300]}")
        return reply["value"]

    def command(self, name, body=None):
        method, path = {"navigate": ("POST", "/url"), "execute": ("POST", "/execute/sync"),
                        "execute_async": ("POST", "/execute/async"),
                        "screenshot": ("GET", "/screenshot"), "actions": ("POST", "/actions"),
                        "quit": ("DELETE", "")}[name]
        return self.request(method, f"/session/{self.session}{path}", body if method == "POST" else None)


class Marionette:
    """Firefox's own remote protocol: length-prefixed JSON over a socket."""

    def __init__(self, port):
        deadline = time.monotonic() + 60
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=120)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise RuntimeError("Firefox's Marionette did not answer")
                time.sleep(0.2)
        self.buffer = b""
        self.next_id = 0
        self.receive()  # the greeting
        self.call("WebDriver:NewSession", {"capabilities": {}})

    def receive(self):
        while b":" not in self.buffer:
            self.buffer += self.socket.recv(65536)
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            rest += self.socket.recv(65536)
        message, self.buffer = rest[:int(length)], rest[int(length):]
        return json.loads(message)

    def call(self, name, params):
        self.next_id += 1
        text = json.dumps([0, self.next_id, name, params]).encode()
        self.socket.sendall(str(len(text)).encode() + b":" + text)
        while True:
            reply = self.receive()
            if reply[0] == 1 and reply[1] == self.next_id:
                if reply[2]:
                    raise RuntimeError(f"{name}: {reply[2]}")
                result = reply[3]
                return result.get("value", result) if isinstance(result, dict) else result

    def command(self, name, body=None):
        return self.call({"navigate": "WebDriver:Navigate", "execute": "WebDriver:ExecuteScript",
                          "execute_async": "WebDriver:ExecuteAsyncScript",
                          "screenshot": "WebDriver:TakeScreenshot", "actions": "WebDriver:PerformActions",
                          "quit": "Marionette:Quit"}[name], body or {})


def wait_for(driver, script, what, limit=90):
    deadline = time.monotonic() + limit
    while not driver.command("execute", {"script": "return " + script, "args": []}):
        if time.monotonic() > deadline:
            shown = driver.command("execute", {"script": "return document.body.innerText", "args": []})
            raise RuntimeError(f"{what} within {limit} s (the page shows {shown!r})")
        time.sleep(0.2)


def brightest_share(png_base64):
    """The share of rows with a pixel brighter than black: a drawn menu has most."""
    width, height, channels, rows = read_png(base64.b64decode(png_base64))
    lit = sum(1 for row in rows if max(row[i] for i in range(0, len(row), channels * 8)) > 40)
    return lit / height


def first_tap(events):
    """The first press and release the desktop recorded, on the 1920x1080 screen."""
    for line in open(events, encoding="utf-8"):
        words = line.split("#")[0].split()
        if len(words) >= 4 and words[1] == "down":
            return float(words[2]), float(words[3])
    raise RuntimeError(f"{events}: no press recorded")


def check(driver, url, tap):
    driver.command("navigate", {"url": url})
    wait_for(driver, STARTED, "the game did not start")
    if brightest_share(driver.command("screenshot")) < 0.3:
        raise RuntimeError("the menu is not drawn")
    width, height = driver.command("execute", {"script": "return [innerWidth, innerHeight]", "args": []})
    scale = min(width / 1920, height / 1080)
    x = round(tap[0] * scale + (width - 1920 * scale) / 2)
    y = round(tap[1] * scale + (height - 1080 * scale) / 2)
    driver.command("actions", {"actions": [{"type": "pointer", "id": "finger", "parameters": {"pointerType": "mouse"},
                                            "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                                                        {"type": "pointerDown", "button": 0},
                                                        {"type": "pause", "duration": 100},
                                                        {"type": "pointerUp", "button": 0}]}]})
    # 新游戏 goes into the opening, and the game saves on the way.
    deadline = time.monotonic() + 60
    while not driver.command("execute_async", {"script": STORED, "args": []}):
        if time.monotonic() > deadline:
            raise RuntimeError(f"no save in IndexedDB after the tap at {x},{y} of {width}x{height}")
        time.sleep(0.3)
    driver.command("navigate", {"url": url})
    wait_for(driver, STARTED, "the game did not start again")
    if not driver.command("execute_async", {"script": STORED, "args": []}):
        raise RuntimeError("the save is gone after the reload")


class LostPage(RuntimeError):
    """WebKit dropped the session because its page process crashed or stopped
    answering: a fault of the browser's process as often as of the page."""


def webkit_once(url, tap):
    port = free_port()
    # WebKit's own messages are kept, to be shown if its page is lost.
    log = tempfile.TemporaryFile(mode="w+")
    process = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], stdout=log, stderr=subprocess.STDOUT)
    try:
        deadline = time.monotonic() + 30
        while True:
            try:
                urllib.request.urlopen(f"http://127.0.0.1:{port}/status", timeout=5)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise RuntimeError("WebKitWebDriver did not answer")
                time.sleep(0.2)
        driver = WebDriver(port, {"webkitgtk:browserOptions": {"binary": MINIBROWSER,
                                                               "args": ["--automation"]}})
        try:
            check(driver, url, tap)
        except RuntimeError as error:
            if "page crash or hang" not in str(error):
                raise
            log.seek(0)
            said = [line.rstrip() for line in log if line.strip()][-12:]
            raise LostPage("\n    ".join([str(error), "WebKit said:"] + said)) from error
        finally:
            try:
                driver.command("quit")
            except RuntimeError:
                pass  # the session may be gone with its page
    finally:
        process.terminate()
        process.wait(10)
        log.close()


def webkit(url, tap):
    """One more try when WebKit loses the page: the loss is printed, and a page
    that breaks WebKit every time still fails."""
    try:
        webkit_once(url, tap)
    except LostPage as error:
        print(f"webkit: the first try lost its page, trying once more: {error}")
        webkit_once(url, tap)


def firefox(url, tap):
    port = free_port()
    profile = tempfile.mkdtemp(prefix="threerooms-firefox-")
    with open(os.path.join(profile, "user.js"), "w") as prefs:
        prefs.write(f'user_pref("marionette.port", {port});\n'
                    'user_pref("browser.shell.checkDefaultBrowser", false);\n'
                    'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n')
    process = subprocess.Popen(["firefox-esr", "--marionette", "--headless", "--no-remote",
                                "--profile", profile, "--width", "915", "--height", "412"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        driver = Marionette(port)
        check(driver, url, tap)
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("events")
    parser.add_argument("--browser", action="append", choices=["webkit", "firefox"])
    args = parser.parse_args()
    tap = first_tap(args.events)
    server = serve(args.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/threerooms.html"
    status = 0
    try:
        for name in args.browser or ["webkit", "firefox"]:
            started = time.monotonic()
            try:
                {"webkit": webkit, "firefox": firefox}[name](url, tap)
                print(f"{name}: starts, draws the menu, takes a tap and keeps the save "
                      f"({time.monotonic() - started:.0f} s)")
            except Exception as error:
                print(f"{name}: {error}")
                status = 1
    finally:
        server.shutdown()
    return status


if __name__ == "__main__":
    sys.exit(main())
