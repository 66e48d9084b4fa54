#!/usr/bin/python3
"""Takes the README's picture of the game in a phone's browser: the web
build's site in headless chromium on a 9:19.5 phone screen, or on the
screen given in CSS pixels and device pixels per CSS pixel (docs/web.md
shows a phone held sideways: 915x412@2.625), the colour panel just after a
press on red.

usage: phone_screenshot.py SITE OUT.png [WIDTHxHEIGHT@RATIO]"""
import re
import sys

from devtools import Browser, Server


def main(argv):
    shape = re.fullmatch(r"(\d+)x(\d+)@(\d+(?:\.\d+)?)", argv[3]) if len(argv) == 4 else None
    if len(argv) not in (3, 4) or (len(argv) == 4 and not shape):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    width, height, ratio = (int(shape[1]), int(shape[2]), float(shape[3])) if shape else (393, 852, 1)
    server, browser = Server(argv[1]), Browser()
    try:
        browser.screen(width, height, ratio)
        browser.open(f"http://127.0.0.1:{server.port}/?lang=en&seed=1&log=1")
        browser.wait_for_game_time(1.6)  # the menu's buttons have come in
        browser.tap("PlayButton")
        browser.wait_for_clip("music/Level_instrument", "the game screen")
        browser.wait_for_game_time(4)  # its cover has faded
        for name in ("ArrowRight", "ColorPanel/Button4"):
            browser.tap(name, gap=1.2)
        browser.wait_for_game_time(browser.last_tap + 1)
        browser.screenshot().save(argv[2], optimize=True)
    finally:
        browser.close()
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
