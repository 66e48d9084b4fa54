#!/usr/bin/python3
"""Takes the pictures of the game in a phone's browser that the README and
docs/web.md show: the web build's site in headless chromium on a 9:19.5
phone screen, or on the screen given in CSS pixels and device pixels per
CSS pixel (docs/web.md shows a phone held sideways, 915x412@2.625, and a
long phone, 360x840@2), at one of these moments:

  colours   the colour panel just after a press on red (the default)
  menu      the menu, its buttons come in
  settings  the settings open over the game screen, behind their dimmer

usage: phone_screenshot.py SITE OUT.png [WIDTHxHEIGHT@RATIO] [colours|menu|settings]"""
import re
import sys

from devtools import Browser, Server


def play(browser):
    browser.tap("PlayButton")
    browser.wait_for_clip("music/Level_instrument", "the game screen")
    browser.wait_for_game_time(4)  # its cover has faded


def colours(browser):
    play(browser)
    for name in ("ArrowRight", "ColorPanel/Button4"):
        browser.tap(name, gap=1.2)
    browser.wait_for_game_time(browser.last_tap + 1)


def settings(browser):
    play(browser)
    browser.tap("SettingsButton", gap=1.2)
    browser.wait_for_game_time(browser.last_tap + 1.5)  # the panel has slid down


MOMENTS = {"colours": colours, "menu": lambda browser: None, "settings": settings}


def main(argv):
    args = argv[3:]
    moment = args.pop() if args and args[-1] in MOMENTS else "colours"
    shape = re.fullmatch(r"(\d+)x(\d+)@(\d+(?:\.\d+)?)", args[0]) if len(args) == 1 else None
    if len(argv) < 3 or len(args) > 1 or (args and not shape):
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    width, height, ratio = (int(shape[1]), int(shape[2]), float(shape[3])) if shape else (393, 852, 1)
    server, browser = Server(argv[1]), Browser()
    try:
        browser.screen(width, height, ratio)
        browser.open(f"http://127.0.0.1:{server.port}/?lang=en&seed=1&log=1")
        browser.wait_for_game_time(1.6)  # the menu's buttons have come in
        MOMENTS[moment](browser)
        browser.screenshot().save(argv[2], optimize=True)
    finally:
        browser.close()
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
