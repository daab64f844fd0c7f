#!/usr/bin/env python3
"""The last step of the web page: lists its files and compresses them.

  finish.py --out BUILD-WEB --page tools/web/page --brotli BROTLI --gzip GZIP

Writes tessavel.html from the page's template with its style and script inlined (one file
to fetch before anything shows) and the list of the files the page loads, each with its size
and a hash of its bytes: the page counts its progress bar in those sizes and keeps each file
in the browser's cache under its hash, so a new build's files never mix with an old one's.
Writes tessavel-sw.js, the service worker, with the build's version (a hash over every file)
so that browsers install it again when anything changed.

Every file that compresses by at least 3 % gets a brotli (.br) and a gzip (.gz) copy beside
it, for a host to send with Content-Encoding (tools/web/serve.py, docs). A copy is made again
only when its file is newer.
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
import zlib

# What the first screen needs before the game runs, in the order the page starts them.
FIRST = ["core.js", "core.data", "tessavel.js", "tessavel.wasm"]
INSTALL = ["tessavel.webmanifest", "icon-192.png", "icon-512.png"]
COMPRESSIBLE = (".html", ".js", ".css", ".json", ".wasm", ".data", ".webmanifest")


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()[:16]


def inline(template, replacements):
    for key, value in replacements.items():
        if key not in template:
            sys.exit(f"finish.py: the page's template has no {key}")
        template = template.replace(key, value)
    return template


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def compress(path, brotli, gzip):
    """Writes PATH.br and PATH.gz when PATH compresses, else removes stale copies."""
    newer = lambda copy: os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(path)
    with open(path, "rb") as f:
        data = f.read()
    # A quick look first: packages of PNG pictures do not compress, and brotli's best
    # setting takes seconds on each.
    worth = len(data) > 512 and len(zlib.compress(data, 1)) < 0.97 * len(data)
    for ext, command in ((".br", [brotli, "-f", "-q", "11", "-o", path + ".br", path]),
                         (".gz", [gzip, "-9", "-n", "-k", "-f", path])):
        copy = path + ext
        if not worth:
            if os.path.exists(copy):
                os.remove(copy)
        elif not newer(copy):
            subprocess.run(command, check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--brotli", required=True)
    parser.add_argument("--gzip", required=True)
    args = parser.parse_args()
    out = args.out
    with open(os.path.join(out, "packs.json")) as f:
        packs = json.load(f)

    late = [name + ext for name in packs if name != "core" for ext in (".js", ".data")]
    files = {}
    for name in FIRST + late + INSTALL:
        path = os.path.join(out, name)
        if not os.path.isfile(path):
            sys.exit(f"finish.py: {path}: missing")
        files[name] = {"size": os.path.getsize(path), "hash": digest(path)}

    read = lambda name: open(os.path.join(args.page, name), encoding="utf-8").read()
    page_files = {name: files[name] for name in FIRST + late}
    html = inline(read("tessavel.html"), {
        "<link rel=\"stylesheet\" href=\"tessavel-page.css\">": "<style>\n" + read("tessavel-page.css") + "</style>",
        "<script src=\"tessavel-page.js\"></script>":
            "<script>\nconst TESSAVEL_FILES = " + json.dumps(page_files, sort_keys=True) + ";\n" +
            "const TESSAVEL_FIRST = " + json.dumps(FIRST) + ";\n" + read("tessavel-page.js") + "</script>",
    })
    write_if_changed(os.path.join(out, "tessavel.html"), html)

    version = hashlib.sha256(
        (html + json.dumps(files, sort_keys=True)).encode()).hexdigest()[:16]
    worker = inline(read("tessavel-sw.js"), {
        "\"__TESSAVEL_VERSION__\"": json.dumps(version),
        "\"__TESSAVEL_INSTALL__\"": json.dumps({name: files[name]["hash"] for name in INSTALL}, sort_keys=True),
    })
    write_if_changed(os.path.join(out, "tessavel-sw.js"), worker)

    for name in ["tessavel.html", "tessavel-sw.js"] + FIRST + late + INSTALL:
        compress(os.path.join(out, name), args.brotli, args.gzip)
    total = sum(files[name]["size"] for name in FIRST)
    print(f"web page {version}: first screen {total} bytes before compression, {len(late) // 2} late packages")


if __name__ == "__main__":
    main()
