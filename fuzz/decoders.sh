#!/usr/bin/env bash
# Builds the picture decoders the fuzz targets link (libspng with zlib, libjpeg-turbo,
# libwebp's decoder, libexif) with the fuzzer's instrumentation and its sanitizers, from
# Debian's own source packages at exactly the versions the game links, so that libFuzzer
# sees inside the decoders and AddressSanitizer checks their memory. The way tools/web/libs.sh
# builds the web page's libraries.
#
#   fuzz/decoders.sh PREFIX-FILE
#
# Writes the path of the installed prefix (include/, lib/, lib/pkgconfig/) into PREFIX-FILE.
# The prefix is cached under $XDG_CACHE_HOME/tessavel/fuzz-decoders (default ~/.cache),
# keyed by the library versions, the compiler's version and this script, so only the first
# `make fuzz` builds it (about two minutes on two cores).
#
# The source packages are fetched with `apt-get source` through a temporary sources list
# (deb-src twins of the machine's own deb entries) and temporary package lists, passed as
# apt options: the machine's package configuration is never changed.
set -euo pipefail

out=${1:?usage: fuzz/decoders.sh PREFIX-FILE}
jobs=${JOBS:-2}
cc=${FUZZ_CC:-clang-16}

# Source package and version of each library, as the desktop build has it installed.
declare -A from=(
  [libspng]=libspng-dev [zlib]=zlib1g-dev [libjpeg-turbo]=libjpeg62-turbo-dev [libwebp]=libwebp-dev
  [libexif]=libexif-dev
)
declare -A version=()
for src in "${!from[@]}"; do
  v=$(dpkg-query -W -f='${source:Version}' "${from[$src]}" 2>/dev/null || true)
  [ -n "$v" ] || { echo "decoders.sh: ${from[$src]} is not installed (run tools/deps.sh)" >&2; exit 1; }
  version[$src]=$v
done
ccver=$("$cc" --version | sed -n 1p)
key=$( { for src in $(printf '%s\n' "${!version[@]}" | sort); do echo "$src=${version[$src]}"; done
         echo "cc=$ccver"; cat "$0"; } | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}
case $cache in /*) ;; *) cache=$HOME/.cache ;; esac
root=$cache/tessavel/fuzz-decoders/$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix" > "$out"
  exit 0
fi

echo "fuzz decoders: building into $root (first time only)" >&2
start=$(date +%s)
rm -rf "$root"
mkdir -p "$root/src" "$root/build" "$prefix/include" "$prefix/lib/pkgconfig"

apt=$root/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
: > "$apt/sources.list"
[ -f /etc/apt/sources.list ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list > "$apt/sources.list"
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >> "$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt/parts/$(basename "$f")"
done
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
         -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root" -qq)
apt-get "${aptopts[@]}" update
wanted=()
for src in "${!version[@]}"; do wanted+=("$src=${version[$src]}"); done
(cd "$root/src" && apt-get "${aptopts[@]}" source --download-only "${wanted[@]}" 2>&1 | grep -v -i 'notice\|git clone\|salsa\|to retrieve\|please use' >&2 || true)
for dsc in "$root"/src/*.dsc; do
  (cd "$root/src" && dpkg-source -x --no-check "$(basename "$dsc")" >/dev/null)
done
srcdir() { local d; d=$(find "$root/src" -maxdepth 1 -type d -name "$1-[0-9]*" | sed -n 1p); [ -n "$d" ] || { echo "decoders.sh: no source of $1" >&2; exit 1; }; echo "$d"; }

# The fuzz preset's flags (CMakePresets.json, CMakeLists.txt): optimised with debugging
# information, AddressSanitizer and UndefinedBehaviorSanitizer, libFuzzer's coverage.
cflags="-O2 -g -fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
pcfile() { # NAME VERSION LIBS [REQUIRES]
  cat > "$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1, instrumented for fuzzing
Version: $2
Requires: ${4:-}
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib $3
EOF
}
# Compiles C files in parallel into one static library: lib NAME OUTDIR CFLAGS FILES...
lib() {
  local name=$1 dir=$2 flags=$3; shift 3
  mkdir -p "$dir"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c '"$1" $2 -w -c "$3" -o "$4/$(echo "$3" | tr / _ | sed "s|\.c$|.o|")"' \
    sh "$cc" "$flags" {} "$dir"
  ar rcs "$prefix/lib/lib$name.a" "$dir"/*.o
}

z=$(srcdir zlib)
files=()
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  files+=("$z/$c.c")
done
lib z "$root/build/zlib" "$cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H" "${files[@]}"
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
pcfile zlib "${version[zlib]}" -lz

s=$(srcdir libspng)
lib spng "$root/build/spng" "$cflags -I$prefix/include" "$s/spng/spng.c"
cp "$s/spng/spng.h" "$prefix/include/"
pcfile spng "${version[libspng]}" "-lspng -lz"

# libjpeg-turbo through its own CMake, without its SIMD code (assembly has no coverage).
j=$(srcdir libjpeg-turbo)
cmake -S "$j" -B "$root/build/jpeg" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=None -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DENABLE_SHARED=OFF \
  -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >"$root/jpeg.log" 2>&1 ||
  { tail -30 "$root/jpeg.log" >&2; exit 1; }
cmake --build "$root/build/jpeg" -j "$jobs" --target jpeg-static >>"$root/jpeg.log" 2>&1 ||
  { tail -30 "$root/jpeg.log" >&2; exit 1; }
cp "$root/build/jpeg/libjpeg.a" "$prefix/lib/"
cp "$j/jpeglib.h" "$j/jmorecfg.h" "$j/jerror.h" "$root/build/jpeg/jconfig.h" "$prefix/include/"
pcfile libjpeg "$(sed -n 's/.*:\([0-9.]*\)-.*/\1/p' <<<"${version[libjpeg-turbo]}")" -ljpeg

# WebP: its decoder alone, the list of sources its own makefile gives for libwebpdecoder.
w=$(srcdir libwebp)
mapfile -t files < <(make -s -C "$w" -f makefile.unix --eval 'tessavel-decoder: ; @echo $(LIBWEBPDECODER_OBJS)' tessavel-decoder |
  tr ' ' '\n' | sed -n "s|\.o$|.c|p" | sed "s|^|$w/|")
lib webp "$root/build/webp" "$cflags -I$w -I$w/src" "${files[@]}"
mkdir -p "$prefix/include/webp"
cp "$w/src/webp/decode.h" "$w/src/webp/types.h" "$prefix/include/webp/"
pcfile libwebp "${version[libwebp]}" -lwebp

# libexif, maker notes included (its reader calls them); its configure only writes these two.
x=$(srcdir libexif)
mkdir -p "$root/build/exif-config/libexif" "$prefix/include/libexif"
echo '#define GETTEXT_PACKAGE "libexif-12"' > "$root/build/exif-config/config.h"
echo '#include <stdint.h>' > "$root/build/exif-config/libexif/_stdint.h"
mapfile -t files < <(find "$x/libexif" -name '*.c')
lib exif "$root/build/exif" "$cflags -I$root/build/exif-config -I$x" "${files[@]}"
cp "$x"/libexif/*.h "$root/build/exif-config/libexif/_stdint.h" "$prefix/include/libexif/"
pcfile libexif "${version[libexif]}" -lexif

rm -rf "$root/src" "$root/build" "$apt"
touch "$root/done"
echo "fuzz decoders: built in $(( $(date +%s) - start )) s" >&2
echo "$prefix" > "$out"
