#!/usr/bin/env python3
"""Serves the built web page as a static host should (`make web-serve`).

  serve.py DIR [--port PORT] [--bind ADDRESS]

A file is sent as its precompressed copy when the browser accepts that encoding: FILE.br
with "Content-Encoding: br", else FILE.gz with "Content-Encoding: gzip", else as it is, with
"Vary: Accept-Encoding". Every file is sent with "Cache-Control: no-cache" and an ETag, so
browsers ask again and get "304 Not Modified" for what they have (the page keeps its own
copies of the game's files, by hash, for offline play). .wasm is sent as application/wasm,
which browsers need to compile it while it downloads.
"""

import argparse
import email.utils
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
    ".json": "application/json", ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".png": "image/png",
}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "tessavel.html"
        path = os.path.realpath(os.path.join(self.root, name))
        if not path.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        accepted = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        sent, encoding = path, None
        for token, ext in (("br", ".br"), ("gzip", ".gz")):
            if token in accepted and os.path.isfile(path + ext):
                sent, encoding = path + ext, token
                break
        stat = os.stat(sent)
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                while block := f.read(1 << 16):
                    self.wfile.write(block)

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    Handler.root = args.root
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
