#!/usr/bin/python3
"""Takes the README's picture of the game in a phone's browser: the web
build's site in headless chromium on a 9:19.5 phone screen, the colour
panel just after a press on red.

usage: phone_screenshot.py SITE OUT.png"""
import sys

from devtools import Browser, Server


def main(argv):
    if len(argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    server, browser = Server(argv[1]), Browser()
    try:
        browser.screen(393, 852, 1)
        browser.open(f"http://127.0.0.1:{server.port}/?lang=en&seed=1&log=1")
        browser.wait_for("performance.now() - toyphone.firstFrameMs > 1600", "the menu settled")
        browser.tap("PlayButton")
        browser.wait_for_clip("music/Level_instrument", "the game screen")
        for name in ("ArrowRight", "ColorPanel/Button4"):
            browser.pause(1200)
            browser.tap(name)
        browser.pause(1000)
        browser.screenshot().save(argv[2], optimize=True)
    finally:
        browser.close()
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
