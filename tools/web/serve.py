#!/usr/bin/env python3
"""Serves the web build's site on 127.0.0.1: `serve.py SITE PORT`. The
program's .wasm goes out as application/wasm (browsers compile it while it
downloads only then) and every answer asks the browser to check back, so a
new build is seen at once; the service worker keeps the offline copy."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def serve(site: str, port: int) -> http.server.ThreadingHTTPServer:
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: serve.py SITE PORT", file=sys.stderr)
        sys.exit(2)
    try:
        serve(sys.argv[1], int(sys.argv[2])).serve_forever()
    except KeyboardInterrupt:
        pass
