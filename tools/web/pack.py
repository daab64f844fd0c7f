#!/usr/bin/env python3
"""Splits the built assets folder into the page's file packages.

  pack.py --assets BUILD/assets --out BUILD-WEB --packager FILE_PACKAGER
          [--subset-fonts PYFTSUBSET] [--sounds OGG-DIR]

"core" holds what the home screen needs: scenes, level data, settings, fonts, sheets'
rectangles, and the pictures (without their smaller copies) and sounds the home scene
names. Everything else comes late, fetched by the page: "screens" (the other screens'
sprites, sheets and sound effects) and "music"
(the music loops) right after the first frame, and the level pictures when the game first
asks for one of them: "covers" holds each quest's first picture (the quest screen shows
them), "quest-N" the rest of quest N's. A picture's smaller copies travel with it.
web-packs.json (in core) tells the game which files come late, in which package, and each
picture's pixel size or each sound's length, so a picture can be shown at its size and a
sound counted as playing before the file arrives.

With --sounds the effects are taken from OGG-DIR as Ogg Vorbis (click.ogg for click.wav),
a tenth of their WAV size. With --optimise-png the pictures of "core" and "screens" are
deflated again by Debian's optipng, losslessly and without changing their colour type (a
tenth smaller; the level pictures are left as they are: there are 900 of them). What the build system leaves in the assets folder (its own
files, the desktop's icon theme) stays out.

With --subset-fonts the fonts are cut down to the Latin letters and punctuation the game's
texts use (the whole of DejaVu, with its Greek, Cyrillic and symbols, is a fifth of the first
download); the desktop keeps the whole fonts.

A package is written again only when its files changed (a stamp beside it records them);
packs.json lists the packages, and those of an earlier build that are no longer made are
removed.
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
PICTURE = re.compile(r"^Resources/(.+?)(@\d+)?\.png$")
SOUND = re.compile(r"^Resources/(.+)\.(?:ogg|wav)$")
MUSIC = re.compile(r"^Resources/Sounds/music_[^/]*\.ogg$")
# The build system's own files in the assets folder, and the desktop's icons.
NOT_SHIPPED = re.compile(r"^(CMakeFiles/|icons/|Makefile$|[^/]*\.cmake$)")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        sys.exit(f"pack.py: {path}: not a PNG file")
    return list(struct.unpack(">II", head[16:24]))


def ogg_seconds(path):
    """A Vorbis file's length: its last page's granule position over its sample rate."""
    with open(path, "rb") as f:
        data = f.read()
    head = data.find(b"\x01vorbis")
    last = data.rfind(b"OggS")
    if data[:4] != b"OggS" or head < 0 or last < 0 or len(data) < max(head + 16, last + 14):
        sys.exit(f"pack.py: {path}: not an Ogg Vorbis file")
    rate = struct.unpack("<I", data[head + 12:head + 16])[0]
    granule = struct.unpack("<q", data[last + 6:last + 14])[0]
    if rate <= 0 or granule <= 0:
        sys.exit(f"pack.py: {path}: no length in its last page")
    return round(granule / rate, 4)


def home_resources(assets):
    """The resources home.json names (sprites, sheets, sounds), which the home screen uses."""
    with open(os.path.join(assets, "scenes", "home.json")) as f:
        text = f.read()
    return set(re.findall(r'"([A-Za-z0-9_./-]+)(?:#\d+)?"', text))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--packager", required=True)
    parser.add_argument("--subset-fonts", metavar="PYFTSUBSET")
    parser.add_argument("--sounds", metavar="OGG-DIR")
    parser.add_argument("--optimise-png", metavar="OPTIPNG")
    args = parser.parse_args()
    assets = os.path.abspath(args.assets)
    if not os.path.isfile(os.path.join(assets, "scenes", "scenes.json")):
        sys.exit(f"pack.py: {assets} is not a built assets folder (build the desktop game first)")

    home = home_resources(assets)
    # Where each packed file comes from: the assets folder, or the Ogg effects.
    source = {}
    for dirpath, _, names in os.walk(assets):
        for name in sorted(names):
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, assets).replace(os.sep, "/")
            if NOT_SHIPPED.match(rel):
                continue
            if args.sounds and rel.startswith("Resources/Sounds/") and rel.endswith(".wav"):
                ogg = os.path.join(args.sounds, name[:-4] + ".ogg")
                if not os.path.isfile(ogg):
                    sys.exit(f"pack.py: {ogg}: missing (the effect {rel} as Ogg)")
                full, rel = ogg, rel[:-4] + ".ogg"
            source[rel] = full

    packs = {"core": []}
    manifest = {}
    for rel, full in sorted(source.items()):
        late, picture, sound = LATE.match(rel), PICTURE.match(rel), SOUND.match(rel)
        if late:
            pack = "covers" if int(late.group(2)) == 0 else "quest-" + late.group(1)
        elif MUSIC.match(rel):
            pack = "music"
        elif (picture and (picture.group(1) not in home or picture.group(2))) or \
                (sound and sound.group(1) not in home and rel.endswith(".ogg")):
            # The home screen's pictures come whole: their smaller copies (stand-ins while a
            # window decodes them) would only add to the first download.
            pack = "screens"
        else:
            packs["core"].append(rel)
            continue
        packs.setdefault(pack, []).append(rel)
        # Smaller copies (LL@168.png) travel with their picture, which is the one asked for.
        if rel.endswith(".ogg"):
            manifest[rel] = {"pack": pack, "seconds": ogg_seconds(full)}
        elif not picture.group(2):
            manifest[rel] = {"pack": pack, "size": png_size(full)}

    staging = os.path.join(args.out, "packs")
    os.makedirs(staging, exist_ok=True)
    manifest_text = json.dumps({"files": manifest}, separators=(",", ":"), sort_keys=True) + "\n"
    for pack, files in sorted(packs.items()):
        digest = hashlib.sha256()
        for rel in sorted(files):
            st = os.stat(source[rel])
            digest.update(f"{rel} {st.st_size} {st.st_mtime_ns}\n".encode())
        digest.update(f"fonts {args.subset_fonts} {FONT_CHARACTERS} png {args.optimise_png}\n".encode())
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
                subprocess.run([args.subset_fonts, source[rel], "--unicodes=" + FONT_CHARACTERS,
                                "--layout-features=*", "--output-file=" + dest], check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            else:
                shutil.copy2(source[rel], dest)
                if args.optimise_png and rel.endswith(".png") and pack in ("core", "screens"):
                    subprocess.run([args.optimise_png, "-quiet", "-o2", "-nx", "-strip", "all", dest], check=True)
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

    for name in os.listdir(args.out):
        if name.endswith(".stamp") and name[:-len(".stamp")] not in packs:
            for ext in (".stamp", ".data", ".js"):
                old = os.path.join(args.out, name[:-len(".stamp")] + ext)
                if os.path.exists(old):
                    os.remove(old)
    with open(os.path.join(args.out, "packs.json"), "w") as f:
        json.dump(sorted(packs), f)
        f.write("\n")


if __name__ == "__main__":
    main()
