#!/usr/bin/env python3
"""Splits the built assets folder into the page's file packages.

  pack.py --assets BUILD/assets --out BUILD-WEB --packager FILE_PACKAGER [--subset-fonts PYFTSUBSET]

"core" holds everything the first screen needs: scenes, level data, settings, fonts,
sounds, sprites and sheets. The level pictures come late, fetched by the page when the game
first asks for one of them: "covers" holds each quest's first picture (the quest screen
shows them), "quest-N" the rest of quest N's; a picture's smaller copies travel with it. web-packs.json (in core) tells the game which files come late,
in which package, and each picture's pixel size, so a picture can be shown at its size
before its pixels arrive.

With --subset-fonts the fonts are cut down to the Latin letters and punctuation the game's
texts use (the whole of DejaVu, with its Greek, Cyrillic and symbols, is a fifth of the first
download); the desktop keeps the whole fonts.

A package is written again only when its files changed (a stamp beside it records them).
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys

# What the game's texts are written in: ASCII, Latin-1 and Latin Extended-A, typographic
# dashes, quotes and ellipsis, the euro and the replacement character.
FONT_CHARACTERS = "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+FFFD"
LATE = re.compile(r"^Resources/Diagrams/(\d+)/(\d+)(@\d+)?\.png$")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit(f"pack.py: {path}: not a PNG file")
    return list(struct.unpack(">II", head[16:24]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--packager", required=True)
    parser.add_argument("--subset-fonts", metavar="PYFTSUBSET")
    args = parser.parse_args()
    assets = os.path.abspath(args.assets)
    if not os.path.isfile(os.path.join(assets, "scenes", "scenes.json")):
        sys.exit(f"pack.py: {assets} is not a built assets folder (build the desktop game first)")

    packs = {"core": []}
    manifest = {}
    for dirpath, _, names in os.walk(assets):
        for name in sorted(names):
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, assets).replace(os.sep, "/")
            late = LATE.match(rel)
            if late:
                pack = "covers" if int(late.group(2)) == 0 else "quest-" + late.group(1)
                packs.setdefault(pack, []).append(rel)
                # Smaller copies (LL@168.png) travel with their picture, which is the one asked for.
                if not late.group(3):
                    manifest[rel] = {"pack": pack, "size": png_size(full)}
            else:
                packs["core"].append(rel)

    staging = os.path.join(args.out, "packs")
    os.makedirs(staging, exist_ok=True)
    manifest_text = json.dumps({"files": manifest}, indent=1, sort_keys=True) + "\n"
    for pack, files in sorted(packs.items()):
        digest = hashlib.sha256()
        for rel in sorted(files):
            st = os.stat(os.path.join(assets, rel))
            digest.update(f"{rel} {st.st_size} {st.st_mtime_ns}\n".encode())
        digest.update(f"fonts {args.subset_fonts} {FONT_CHARACTERS}\n".encode())
        if pack == "core":
            digest.update(manifest_text.encode())
        stamp = os.path.join(args.out, pack + ".stamp")
        data, loader = os.path.join(args.out, pack + ".data"), os.path.join(args.out, pack + ".js")
        if os.path.exists(stamp) and os.path.exists(data) and os.path.exists(loader):
            with open(stamp) as f:
                if f.read() == digest.hexdigest():
                    continue
        root = os.path.join(staging, pack)
        shutil.rmtree(root, ignore_errors=True)
        for rel in files:
            dest = os.path.join(root, rel)
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            if args.subset_fonts and rel.startswith("fonts/") and rel.endswith(".ttf"):
                subprocess.run([args.subset_fonts, os.path.join(assets, rel), "--unicodes=" + FONT_CHARACTERS,
                                "--layout-features=*", "--output-file=" + dest], check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            else:
                shutil.copy2(os.path.join(assets, rel), dest)
        if pack == "core":
            with open(os.path.join(root, "web-packs.json"), "w") as f:
                f.write(manifest_text)
        # Run from the output folder: the loader fetches the .data file by its plain name.
        subprocess.run([sys.executable, args.packager, pack + ".data", "--preload", os.path.abspath(root) + "@/assets",
                        "--js-output=" + pack + ".js", "--no-node"], cwd=args.out, check=True,
                       stdout=subprocess.DEVNULL)
        with open(stamp, "w") as f:
            f.write(digest.hexdigest())
        shutil.rmtree(root, ignore_errors=True)
        print(f"packed {pack}: {os.path.getsize(data)} bytes in {len(files)} files")


if __name__ == "__main__":
    main()
