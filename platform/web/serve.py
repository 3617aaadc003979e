#!/usr/bin/python3
"""Serves the built web app (build/web/site) with the right types, wasm included.

usage: serve.py [--port N] [--host H] [--quiet] [SITE_DIR]
"""
import argparse
import functools
import http.server
import os
import socket
import sys

TYPES = {
    ".wasm": "application/wasm", ".mjs": "text/javascript", ".js": "text/javascript",
    ".json": "application/json", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
    ".ttf": "font/ttf", ".mp3": "audio/mpeg", ".ogg": "audio/ogg", ".png": "image/png",
    ".css": "text/css", ".html": "text/html",
}


RAF_PAGE = b"""<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<title>raf</title><style>html,body{margin:0;height:100%;overflow:hidden}canvas{position:fixed;inset:0;width:100%;height:100%}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById("c"), g = c.getContext("2d");
c.width = Math.round(innerWidth * devicePixelRatio); c.height = Math.round(innerHeight * devicePixelRatio);
window.draws = 0;
(function tick(t) {
  g.fillStyle = "#120726"; g.fillRect(0, 0, c.width, c.height);
  g.fillStyle = "#fff"; g.fillRect((t / 10) % c.width, 10, 20, 20);
  ++window.draws; requestAnimationFrame(tick);
})(0);
window.ready = true;
</script>"""


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False
    blank = False

    def end_headers(self):
        # The service worker decides what is fresh; the browser's own cache must not hide a new build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        # An empty page from the same server: the benchmark's baseline for navigation; and an empty
        # animated one, a full-viewport canvas redrawn every animation frame: the baseline for redraws.
        if self.blank and self.path in ("/__blank.html", "/__raf.html"):
            body = b"<!doctype html><title>blank</title>" if self.path == "/__blank.html" else RAF_PAGE
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)


def lan_address():
    # The address this machine uses to reach the network (no packet is sent).
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("192.0.2.1", 9))
            return s.getsockname()[0]
        except OSError:
            return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=8000)
    ap.add_argument("--host", default="0.0.0.0")
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("--blank", action="store_true", help="also serve an empty page at /__blank.html")
    ap.add_argument("site", nargs="?", default=os.path.join(os.path.dirname(__file__), "../../build/web/site"))
    a = ap.parse_args()
    site = os.path.abspath(a.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve: no web build in {site} (run: make web)")
    Handler.quiet = a.quiet
    Handler.blank = a.blank
    httpd = http.server.ThreadingHTTPServer((a.host, a.port), functools.partial(Handler, directory=site))
    port = httpd.server_address[1]
    print(f"Tanyora on http://localhost:{port}/", flush=True)
    lan = lan_address()
    if lan and a.host in ("0.0.0.0", ""):
        print(f"From a phone on the same network: http://{lan}:{port}/")
    print("Installing to the home screen and offline play need HTTPS: host these same static files "
          "on any HTTPS server (browsers allow service workers over plain HTTP only on localhost).", flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
