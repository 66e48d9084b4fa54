#!/usr/bin/env python3
"""Serves the web build's site on 127.0.0.1: `serve.py SITE PORT`. The
program's .wasm goes out as application/wasm (browsers compile it while it
downloads only then) and every answer asks the browser to check back, so a
new build is seen at once; the service worker keeps the offline copy.
Measurements have it gzip what the browser accepts so (serve(compress=True));
tests may hold files back until they let them go (serve(held_back=...))."""
import functools
import gzip
import http.server
import io
import sys
from pathlib import Path


class Handler(http.server.SimpleHTTPRequestHandler):
    compress = False  # gzip what the browser accepts gzipped, as a web host would
    held_back = None  # (file names, threading.Event): those files wait for the event (a test's slow network)
    gzipped = {}  # (path, mtime, size): the gzipped file, made once as a host keeps it
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = Path(self.translate_path(self.path))
        if self.held_back and path.name in self.held_back[0]:
            self.held_back[1].wait()
        if not self.compress or not path.is_file() or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        stat = path.stat()
        key = (str(path), stat.st_mtime_ns, stat.st_size)
        body = self.gzipped.get(key)
        if body is None:
            body = self.gzipped[key] = gzip.compress(path.read_bytes(), compresslevel=6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def serve(site: str, port: int, compress: bool = False, held_back=None) -> http.server.ThreadingHTTPServer:
    handler = type("SiteHandler", (Handler,), {"compress": compress, "held_back": held_back})
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=site))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: serve.py SITE PORT", file=sys.stderr)
        sys.exit(2)
    try:
        serve(sys.argv[1], int(sys.argv[2])).serve_forever()
    except KeyboardInterrupt:
        pass
