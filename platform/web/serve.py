#!/usr/bin/python3
"""Serves the built web app (build/web/site) as a static host should: the right types, wasm
included; text compressed for browsers that take it (the .br and .gz forms the build writes beside
each file, or gzip made here for a file without one); an ETag and Last-Modified on every file, and
304 to a browser whose copy is still current; files whose names carry a hash of their content
cached for a year, everything else revalidated on each visit.

usage: serve.py [--port N] [--host H] [--quiet] [--no-compress] [SITE_DIR]
"""
import argparse
import email.utils
import functools
import gzip
import http.server
import io
import os
import re
import socket
import sys
import threading
import urllib.parse

TYPES = {
    ".wasm": "application/wasm", ".mjs": "text/javascript", ".js": "text/javascript",
    ".json": "application/json", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
    ".ttf": "font/ttf", ".mp3": "audio/mpeg", ".ogg": "audio/ogg", ".png": "image/png",
    ".css": "text/css", ".html": "text/html", ".txt": "text/plain", ".bin": "application/octet-stream",
}


# Already compressed formats gain nothing from gzip.
COMPRESSIBLE = {".wasm", ".bin", ".mjs", ".js", ".json", ".webmanifest", ".svg", ".ttf", ".css", ".html", ".txt"}
# The forms the build writes beside a file, best first.
FORMS = (("br", ".br"), ("gzip", ".gz"))
# A name like core.3f2a9c1d0b4e5a67.wasm: its content can never change under it.
HASHED = re.compile(r"\.[0-9a-f]{16}\.[A-Za-z0-9]+$")


def cache_control(path):
    if HASHED.search(path):
        return "public, max-age=31536000, immutable"
    # The service worker decides what is fresh; the browser's own cache must not hide a new build.
    return "no-cache"


def accepted(header):
    """The content codings an Accept-Encoding header takes (those with a weight above zero)."""
    out = set()
    for item in header.split(","):
        name, *params = [p.strip() for p in item.split(";")]
        weight = 1.0
        for p in params:
            key, _, value = p.partition("=")
            if key.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        if name and weight > 0:
            out.add(name.lower())
    if "*" in out:
        out |= {coding for coding, _ in FORMS}
    return out


def etag_matches(header, etag):
    """If-None-Match's weak comparison: any listed tag, W/ or not, names this version."""
    if header.strip() == "*":
        return True
    bare = etag.removeprefix("W/")
    return any(tag.strip().removeprefix("W/") == bare for tag in header.split(","))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False
    blank = False
    bench = None  # a folder served under /__bench/ (the benchmarks' reference pages)
    compress = True
    _gzipped = {}  # (path, mtime, size) -> gzip bytes, made once per file version
    _lock = threading.Lock()

    # Keep-alive, as any real host gives: a page fetches some forty files.
    protocol_version = "HTTP/1.1"
    # Headers and body go out as two writes; with Nagle's algorithm the body of a small file then
    # waited for the browser's delayed ACK of the headers, 40 ms on a kept-alive connection.
    disable_nagle_algorithm = True

    def end_headers(self):
        self.send_header("Cache-Control", cache_control(self.path.split("?", 1)[0]))
        super().end_headers()

    def translate_path(self, path):
        if self.bench and path.startswith("/__bench/"):
            rel = path[len("/__bench/"):].split("?", 1)[0].split("#", 1)[0]
            return os.path.join(self.bench, os.path.normpath("/" + rel).lstrip("/"))
        return super().translate_path(path)

    def handle_error(self, request, client_address):
        pass  # a browser that closes a connection early is no error of the server

    @classmethod
    def gzipped(cls, path):
        """The gzip form of a file without one beside it, made once per version of it."""
        st = os.stat(path)
        key = (path, st.st_mtime_ns, st.st_size)
        with cls._lock:
            body = cls._gzipped.get(key)
            if body is None:
                with open(path, "rb") as f:
                    body = gzip.compress(f.read(), 9, mtime=0)
                cls._gzipped[key] = body
        return body

    def send_head(self):
        """The headers of a GET or HEAD of a file, in the form the request takes, or 304 when the
        request's copy is current; returns the body to send, or None."""
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not urllib.parse.urlsplit(self.path).path.endswith("/") or not os.path.isfile(index):
                return super().send_head()  # the redirect to the folder's own address, or a listing
            path = index
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        ext = os.path.splitext(path)[1]
        compressible = self.compress and ext in COMPRESSIBLE
        coding, sent, body = None, path, None
        if compressible:
            takes = accepted(self.headers.get("Accept-Encoding", ""))
            for name, suffix in FORMS:
                if name in takes and os.path.isfile(path + suffix):
                    coding, sent = name, path + suffix
                    break
            else:
                if "gzip" in takes:
                    coding, body = "gzip", self.gzipped(path)
        st = os.stat(sent)
        # A tag for each version of each form: a cached gzip copy is never taken for the Brotli one.
        etag = f'"{st.st_mtime_ns:x}-{st.st_size:x}' + ("-gzip" if body is not None else "") + '"'
        last_modified = email.utils.formatdate(st.st_mtime, usegmt=True)
        if self.is_current(etag, int(st.st_mtime)):
            self.send_response(304)
            self.send_validators(etag, last_modified, compressible)
            self.end_headers()
            return None
        if body is None:
            with open(sent, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.extensions_map.get(ext, "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(len(body)))
        self.send_validators(etag, last_modified, compressible)
        self.end_headers()
        return io.BytesIO(body)

    def is_current(self, etag, mtime):
        inm = self.headers.get("If-None-Match")
        if inm is not None:  # it decides alone when present
            return etag_matches(inm, etag)
        ims = self.headers.get("If-Modified-Since")
        if ims is None:
            return False
        try:
            since = email.utils.parsedate_to_datetime(ims).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return mtime <= since

    def send_validators(self, etag, last_modified, compressible):
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", last_modified)
        if compressible:
            self.send_header("Vary", "Accept-Encoding")

    def do_GET(self):
        # An empty page from the same server: the benchmark's baseline for navigation.
        if self.blank and self.path == "/__blank.html":
            body = (b'<!doctype html><html lang="id"><meta charset="utf-8">'
                    b'<meta name="viewport" content="width=device-width, initial-scale=1">'
                    b"<title>blank</title><p>blank</p></html>")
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
    ap.add_argument("--no-compress", action="store_true", help="serve every file as it is")
    ap.add_argument("--bench", help="a folder to serve under /__bench/ (the benchmarks' reference pages)")
    ap.add_argument("site", nargs="?", default=os.path.join(os.path.dirname(__file__), "../../build/web/site"))
    a = ap.parse_args()
    site = os.path.abspath(a.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve: no web build in {site} (run: make web)")
    Handler.quiet = a.quiet
    Handler.blank = a.blank
    Handler.compress = not a.no_compress
    Handler.bench = os.path.abspath(a.bench) if a.bench else None
    # A file without a compressed form beside it is compressed before the first request, as a
    # static host keeps its files.
    if Handler.compress:
        for root, _, names in os.walk(site):
            for n in names:
                if os.path.splitext(n)[1] in COMPRESSIBLE and n + ".gz" not in names:
                    Handler.gzipped(os.path.join(root, n))
    server = http.server.ThreadingHTTPServer
    if ":" in a.host:
        server = type("ThreadingHTTPServer6", (server,), {"address_family": socket.AF_INET6})
    try:
        httpd = server((a.host, a.port), functools.partial(Handler, directory=site))
    except OSError as e:
        sys.exit(f"serve: cannot listen on {a.host} port {a.port}: {e.strerror}")
    httpd.handle_error = lambda request, client_address: None
    port = httpd.server_address[1]
    every = a.host in ("0.0.0.0", "::", "")
    shown = "localhost" if every or a.host in ("127.0.0.1", "::1", "localhost") else (
        f"[{a.host}]" if ":" in a.host else a.host)
    print(f"Tanyora on http://{shown}:{port}/", flush=True)
    lan = lan_address()
    if lan and every:
        print(f"From a phone on the same network: http://{lan}:{port}/")
    print("Installing to the home screen and offline play need HTTPS: host these same static files "
          "on any HTTPS server (browsers allow service workers over plain HTTP only on localhost).", flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
